#pragma once

// Keeping the bar in step with the program: long commands disable it and give it back, and
// the editors swap in their own bars and rebuild the main bar when they end. Every routine
// may be called from any thread; each change of the bar is one call on the GUI thread.

#include <functional>

namespace vexa {

void GRAYMENUS();
void ENABLEMENUS();
// Menus 3 and 4 of the peak-list editor bar and, with several sets, 5; MENUSBUSY unchanged.
void GRAYEDIT();
void ENABLEEDIT();
// By IEDITMODE: 1, 2, 3 put up an editor bar; 0, -1, -3 leave it and rebuild the main bar.
void SHOWEDITMENUS();

// Menus before "Help": 15 with several sets, 14 with a file series, else 13.
int menusBeforeHelp();

// The main bar from the flags, into an empty bar that holds "Help" only; the rebuild of
// SHOWEDITMENUS. False after the error box, when a submenu could not be built (the program
// then stops).
bool rebuildMainBar();

// The parts of the bar that belong to the input's commands: the file-series items with
// their "Next", and "Multip&le Sets" with its "Next". The input installs them.
struct BarPartHooks {
  std::function<void()> addSeriesMenus;
  std::function<void(int MULTISETITEMS)> addSetMenus;
};
BarPartHooks& barPartHooks();
void resetBarPartHooks();

// The optional parts of the main bar that follow a flag; the rebuild uses each, and so
// does whoever changes the flag.
void peakFileItem();       // item 4 of "Fi&le" by PEAKFILEOPEN
void checkMarks();         // LOGON, LOGPLOT, SMOOTHED, ABSORPTION
void publicationItems();   // the three indented items of "Main" by IPUBSCREEN
void calcSpectrumItems();  // items 20 and 21 of "Main" while a calculated spectrum is in

// The editor bars' routines: hand the command to the running editor through IEDITCMD.
void EDITCB_SAVE(bool checked);
void EDITCB_CANCEL(bool checked);
void EDITCB_REF(bool checked);
void EDITCB_SORT(bool checked);
// "Exit" of the "Total Fit Result" bar: closes that window and rebuilds the main bar.
void EXITTOTFIL(bool checked);
void W2LOGCB(bool checked);
void PRINTTOT(bool checked);

}  // namespace vexa
