#include "input/input_hooks.h"

#include <string>

#include "common/records.h"
#include "fit/log_file.h"
#include "input/read_steps.h"
#include "input/set_store.h"
#include "output/ps_pen.h"
#include "platform/exit.h"
#include "platform/mouse.h"
#include "platform/statusbar.h"
#include "plot/hooks.h"
#include "plot/pub_layout.h"
#include "plot/ps_plot.h"
#include "plot/ps_settings.h"

namespace vexa {

namespace {

InputHooks standIns() {
  InputHooks h;
  h.ZORWSETUP = [] {};
  h.ZORAPP = [](int) {};
  h.CHILDWINTITLE = [] {};
  h.WRITESTATUSWIN = [](int flag, std::string_view text) {
    if (flag != 0) setStatusText(StatusText::Running, text);
  };
  h.CLEARVIS = [] { plotHooks().CLEARVIS(); };
  h.stop = [] { stopProgram(); };
  h.CH_MOUSE = [previous = Cursor::Arrow](int N) mutable {
    if (N >= 0) previous = setUnitCursor(0, N == 2 ? Cursor::Wait : Cursor::Cross);
    else setUnitCursor(0, previous);
  };
  h.storeSet = [] {
    switch (storeSet(records())) {
      case SetStore::Next: return true;
      case SetStore::Done: return false;
      case SetStore::Failed: break;
    }
    abandonInput();
    return false;
  };
  h.SPUBPLOT = [] { return SPUBPLOT(); };
  h.PS_DRIVE = [] { return PS_DRIVE(); };
  h.PS_PLOT = [](int pass) { return PS_PLOT(pass); };
  h.closePostScript = [] { return YRPLOT(0, 0, 999).error; };
  h.closeLog = [] { closeLogFile(); };
  h.addSeriesMenus = [] {};
  h.removeSeriesMenus = [] {};
  h.addSetMenus = [](int) {};
  return h;
}

InputHooks& storage() {
  static InputHooks h = standIns();
  return h;
}

}  // namespace

InputHooks& inputHooks() { return storage(); }
void resetInputHooks() { storage() = standIns(); }

void programStop() {
  inputHooks().stop();
  throw ProgramStop{};
}

}  // namespace vexa
