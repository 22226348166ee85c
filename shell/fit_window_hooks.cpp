#include "shell/fit_window_hooks.h"

#include "dialogs/dialog_layer.h"
#include "platform/mouse.h"
#include "platform/frame.h"
#include "shell/window_setup.h"

#include <memory>

namespace vexa {

FitHooks windowFitHooks() {
  FitHooks hooks;
  // The cursor to give back when the fit is over; the driver asks for it only
  // after it set the busy one itself.
  auto previous = std::make_shared<Cursor>(Cursor::Arrow);
  hooks.cursor = [previous](int request) {
    if (request == 2) *previous = setUnitCursor(kGraphicsUnit, Cursor::Wait);
    else if (request == -1) setUnitCursor(kGraphicsUnit, *previous);
  };
  hooks.status = [](const std::string& text, int flag) { WRITESTATUSWIN(flag, text); };
  hooks.notice = [] {
    DLGREC dlg;
    if (DLGINIT(164, dlg)) DLGMODAL(dlg);
    DLGUNINIT(dlg);
  };
  return hooks;
}

}  // namespace vexa
