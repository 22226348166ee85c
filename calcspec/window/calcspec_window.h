#pragma once

// The calculated spectrum on the windows: its drawing into the graphics window, the input
// command, the adjustment dialog with its two mouse modes, and the discard of a loaded list.

#include <functional>

#include "dialogs/records.h"

namespace vexa {

struct CalcSpecHooks {
  // Items 20 and 21 of "Main" as ICSPTYPE asks; the shell installs its own.
  std::function<void()> menuItems;
};
CalcSpecHooks& calcSpecHooks();

// Installs the drawing, the profile function and the readers' windows into the plot.
void installCalcSpectrum();

// Draws the overlay into the graphics window as ICSPERASE asks.
void CSPPLOT();

// Forgets a loaded list: ICSPTYPE -1, (with `redraw` and a shown overlay) the plot again
// without it, ICSPMODE 0, the arrays freed, items 21 and 20 gone.
void discardCalcSpectrum(bool redraw);

// The work of "Input Calculated Spectrum" and "Calculated Spectrum", run as one command each
// with the menus disabled.
void cspInput();
void cspManipulate();

// Control callback of the adjustment dialog.
void CKGAUS(DLGREC& dlg, int id, int cbtype);

}  // namespace vexa
