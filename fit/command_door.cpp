#include "fit/command_door.h"

#include "common/records.h"
#include "fit/fit_session.h"
#include "fit/reset.h"
#include "fit/text_panel.h"
#include "input/zornik.h"
#include "platform/executor.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/mouse_callback.h"

namespace vexa {

namespace {

// What a command may change, for the mouse's door while the Set/Fix editor is open.
enum class Reach { FitState, PlotOnly };

bool submit(int id, CommandOrigin origin, Reach reach, std::function<void()> body) {
  // An open Set/Fix session owns the peak table and the fit range until it is saved or
  // cancelled; the plot's Y range and the readouts stay the user's.
  const bool setFixOpen = records().editorwords.IEDACTIVE == 2;
  if (origin == CommandOrigin::Mouse &&
      (executorBusy() || (setFixOpen && reach == Reach::FitState)))
    return false;
  return submitCommand(id, [body = std::move(body)](int) {
    CommandLock lock;
    body();
  });
}

}  // namespace

bool runFitCommand(int code, CommandOrigin origin) {
  return submit(code, origin, Reach::FitState, [code] {
    records().cmdword.ICMD = code;
    ZORAPP(4);
  });
}

bool runSessionCommand(int code, CommandOrigin origin, int icmd) {
  // The closest data point only reads.
  const Reach reach = code == 39 ? Reach::PlotOnly : Reach::FitState;
  return submit(code, origin, reach, [code, icmd] {
    if (icmd != 0) records().cmdword.ICMD = icmd;
    ZORNIK(code);
  });
}

bool runPlotAction(std::function<void()> action, CommandOrigin origin) {
  return submit(-1, origin, Reach::PlotOnly, std::move(action));
}

void useFitSession() {
  PlotHooks& p = plotHooks();
  p.RESET = RESET;
  useCurves();
  MouseHooks& m = mouseHooks();
  m.session = [](int code, int icmd) { return runSessionCommand(code, CommandOrigin::Mouse, icmd); };
  m.action = [](std::function<void()> a) { return runPlotAction(std::move(a), CommandOrigin::Mouse); };
  m.ZORNIK = [](int code) { ZORNIK(code); };
  m.WR2TB = [](int mode, std::string_view line, int colour) { WR2TB(mode, line, colour); };
  m.panelTryBegin = [] {
    switch (panelGestureTryBegin()) {
      case PanelGate::Taken: return 0;
      case PanelGate::Busy: return 1;
      default: return 2;
    }
  };
  m.panelEnd = panelGestureEnd;
  registerMOUSECB1();
}

}  // namespace vexa
