#include "shell/program_wiring.h"

#include "fit/text_panel.h"
#include "plot/hooks.h"
#include "plot/surface_canvas.h"
#include "shell/window_setup.h"
#include "shell/menu_wiring.h"

namespace vexa {

void wireProgram() {
  wireMenus();
  useGraphicsWindowCanvas();
  useTextPanel();
  plotHooks().WRITESTATUSWIN = [](int flag) { WRITESTATUSWIN(flag); };
}

}  // namespace vexa
