#include "shell/program_wiring.h"

#include "fit/command_door.h"
#include "fit/fit_session.h"
#include "fit/text_panel.h"
#include "input/input_hooks.h"
#include "input/set_menu_routines.h"
#include "plot/hooks.h"
#include "plot/surface_canvas.h"
#include "shell/series_menus.h"
#include "shell/window_setup.h"

namespace vexa {

void wireProgram() {
  useGraphicsWindowCanvas();
  useTextPanel();
  useFitSession();
  plotHooks().WRITESTATUSWIN = [](int flag) { WRITESTATUSWIN(flag); };

  InputHooks& input = inputHooks();
  input.ZORWSETUP = [] {
    if (!ZORWSETUP()) programStop();
  };
  input.ZORAPP = [](int mode) { ZORAPP(mode); };
  input.CHILDWINTITLE = [] { CHILDWINTITLE(); };
  input.WRITESTATUSWIN = [](int flag, std::string_view text) { WRITESTATUSWIN(flag, text); };
  setSetMenuRoutines({SUBACTSHOW, SUBACT, SUBACTN, SUBACTP, SUBOFF, SUBARIO, SUBSHIFTSET});
}

}  // namespace vexa
