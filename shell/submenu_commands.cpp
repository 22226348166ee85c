#include "shell/submenu_commands.h"

#include "common/records.h"
#include "fit/smoothing.h"
#include "formats/history.h"
#include "formats/transform/transform_dialogs.h"
#include "platform/menus.h"
#include "plot/xundo.h"
#include "plot/zorce.h"
#include "plot/zorlim.h"
#include "shell/menu_command.h"
#include "shell/menu_state.h"

#include <cmath>

namespace vexa {

namespace {

// The fit function codes of the submenus of "Fit F&unc", by id from 50010.
constexpr int kFitCodes[] = {'F', 'L', 'I', 12, 'K', 'H', 'Z', 'z', 31, 32, 33, 34};
constexpr int kFirstFitId = 50010;
constexpr int kMoveRight = 77;
constexpr int kMoveLeft = 177;

double linearY(double y) { return records().plotscale.LOGPLOT ? std::exp(y) : y; }

void move(int code) {
  records().cmdword.ICMD = code;
  pushXUndo(true);
  sessionCodes({13});
}

// What the transform dialogs call of the plot and the fit session, inside this command; their
// messages go through formatsUi(), which the session routine wired at start.
TransformServices transformServices() {
  TransformServices s;
  s.GRAYMENUS = [] { GRAYMENUS(); };
  s.ENABLEMENUS = [] { ENABLEMENUS(); };
  s.CLEAR02 = [](int mode) { menuHooks().CLEAR02(mode); };
  s.RESET = [] { menuHooks().RESET(); };
  s.ZORLIM = [] { ZORLIM(); };
  s.ZORCE = [](double x) { return ZORCE(x); };
  s.ZORAPP4 = [](int code) { menuHooks().fitCommand(code); };
  s.UNSMOOTHED = [](std::span<double> I) { unsmoothedView(I); };
  return s;
}

}  // namespace

int hookproc(HookMessage message, int id) {
  if (message == HookMessage::Close) {
    HISTOWRITE();
    return 0;
  }
  if (id >= kFirstPopupId && id <= kLastPopupId) runMenuCommand(id, [id] { FIT_THREAD_SUB(id); });
  return 1;
}

void FIT_THREAD_SUB(int ID) {
  const int id = ID;
  if (id >= kFirstFitId && id < kFirstFitId + 12) {
    fitCode(kFitCodes[id - kFirstFitId]);
    return;
  }
  switch (id) {
    case 50001: SUBCHA(false); break;
    case 50002: SUBXRG(false); break;
    case 50003: SUBFULL(false); break;
    case 50004: SUBMOVE(false); break;
    case 50005: SUBMOVEL(false); break;
    case 50006: SUBYMA(false); break;
    case 50007: SUBZORAPPG(false); break;
    case 50008: SUBZORAPPA(false); break;
    case 50009: SUBYMI(false); break;
    case 50022: TRANSFORM_Y(false); break;
    case 50023: TRANSFORM_X(false); break;
    case 50024: SUBCHANGE_W(false); break;
    default: break;
  }
}

void TRANSFORM_Y(bool checked) { TRANSFORM_Y(checked, transformServices()); }
void TRANSFORM_X(bool checked) { TRANSFORM_X(checked, transformServices()); }

void SUBFULL(bool) {
  pushXUndo(true);
  sessionCodes({12});
}

void SUBMOVE(bool) { move(kMoveRight); }
void SUBMOVEL(bool) { move(kMoveLeft); }

void SUBZORAPPG(bool) {
  auto& s = records().plotscale;
  const double half = 0.5 * linearY(s.YHIGH);
  if (half <= linearY(s.YLOW)) return;
  s.YMAXREQ = half;
  menuHooks().CLEAR02(2);
}

void SUBZORAPPA(bool) {
  auto& s = records().plotscale;
  s.YMAXREQ = 2.0 * linearY(s.YHIGH);
  menuHooks().CLEAR02(2);
}

}  // namespace vexa
