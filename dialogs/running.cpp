#include "dialogs/dialog_layer.h"

namespace vexa {

void DLGEXIT(DLGREC& dlg) {
  if (dlg.window == 0) return;
  DlgBackend& b = dlgBackend();
  const WindowHandle w = dlg.window;
  if (b.isModalDialog(w)) {
    for (int k = 1; k <= dlg.ncontrols; ++k) DIALOG2DATA(dlg, k);
    b.endDialog(w);
  } else {
    // The window's destruction reads the values back and tells the dialog callback.
    b.destroyDialog(w);
  }
  dlg.window = 0;
}

void DLGSETRETURN(DLGREC& dlg, int value) { dlg.returnValue = value; }

}  // namespace vexa
