#pragma once

// The image window: the image as a grey picture in the graphics window under the dialog
// "Image" (linear or logarithmic scale, Save, Info, Binning, Close).

#include "dialogs/records.h"

namespace vexa {

// Dialog-init callbacks of the image dialogs, installed by the shell.
struct ImageDialogHooks {
  DlgCallback CBINIT;
  DlgCallback CBTITLE;
  DlgCallback CBTITLE3D;
};
ImageDialogHooks& imageDialogHooks();

// Shows IMGDATA until the user closes the window; the band chosen with Binning is left in
// IROW1 and IROW2. False when a mouse wait failed (the program is stopping).
bool imageWindow();

}  // namespace vexa
