#include "shell/fit_window_hooks.h"

#include "dialogs/dialog_layer.h"
#include "platform/frame.h"
#include "shell/editor_sessions.h"
#include "shell/window_setup.h"

namespace vexa {

FitHooks windowFitHooks() {
  FitHooks hooks;
  // Through CH_MOUSE, so that its memory knows the busy cursor too.
  hooks.cursor = [](int request) { CH_MOUSE(request); };
  hooks.status = [](const std::string& text, int flag) { WRITESTATUSWIN(flag, text); };
  hooks.notice = [] {
    DLGREC dlg;
    if (DLGINIT(164, dlg)) DLGMODAL(dlg);
    DLGUNINIT(dlg);
  };
  return hooks;
}

}  // namespace vexa
