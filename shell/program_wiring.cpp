#include "shell/program_wiring.h"

#include "calcspec/window/calcspec_window.h"
#include "engine/tovdriv.h"
#include "fit/command_door.h"
#include "fit/fit_branch.h"
#include "fit/fit_session.h"
#include "fit/reset.h"
#include "fit/text_panel.h"
#include "input/image_window.h"
#include "input/input_hooks.h"
#include "input/session_end.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/panel_gestures.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"
#include "shell/dialog_titles.h"
#include "shell/editor_sessions.h"
#include "shell/fit_window_hooks.h"
#include "shell/menu_state.h"
#include "shell/menu_wiring.h"
#include "shell/window_setup.h"

namespace vexa {

void wireProgram() {
  wireMenus();
  useGraphicsWindowCanvas();
  useTextPanel();
  useFitSession();
  plotHooks().WRITESTATUSWIN = [](int flag) { WRITESTATUSWIN(flag); };
  plotHooks().showStatus = [](std::string_view text) { WRITESTATUSWIN(1, text); };
  usePanelGestures();

  fitSessionHooks().fit = [](int code) { fitBranch(code); };
  fitSessionHooks().quickFit = [] { fitFromDriver(); };
  fitSessionHooks().CH_MOUSE = [](int N) { CH_MOUSE(N); };
  inputHooks().CH_MOUSE = [](int N) { CH_MOUSE(N); };
  FitBranchHooks& fit = fitBranchHooks();
  fit.TOVDRIV = [](int& NITER, int& IERR, double& CHISQR) {
    FitHooks hooks = windowFitHooks();
    TOVDRIV(NITER, IERR, CHISQR, hooks);
  };
  fit.RESET = [] { RESET(); };
  fit.AREA = [](int K, double& A, double& DA) { AREA(K, A, DA); };
  fit.CLEARVIS = [] { CLEARVIS(); };
  fit.DRAWF2 = [](int which) { DRAWF2(which); };
  fit.ZORHIS = [] { ZORHIS(); };
  fit.dispatchAgain = [] { dispatchFitCommand(5); };
  fit.GRAYMENUS = [] { GRAYMENUS(); };
  fit.ENABLEMENUS = [] { ENABLEMENUS(); };

  InputHooks& input = inputHooks();
  input.ZORWSETUP = [] {
    if (!ZORWSETUP()) programStop();
  };
  input.ZORAPP = [](int mode) { ZORAPP(mode); };
  input.CHILDWINTITLE = [] { CHILDWINTITLE(); };
  input.WRITESTATUSWIN = [](int flag, std::string_view text) { WRITESTATUSWIN(flag, text); };
  installSessionEndHooks();
  installEditorSessions();
  installCalcSpectrum();
  calcSpecHooks().menuItems = [] { calcSpectrumItems(); };
  imageDialogHooks() = {CBINIT, CBTITLE, CBTITLE3D};
}

}  // namespace vexa
