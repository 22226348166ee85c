#include "plot/mouse_callback.h"

#include <QTimer>

#include <cmath>
#include <mutex>
#include <string>

#include "common/edit_format.h"
#include "common/records.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/test_mode.h"
#include "plot/boxes.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/panel_gestures.h"
#include "plot/pub_frame.h"
#include "plot/xundo.h"

namespace vexa {

namespace {

MouseHooks standIns() {
  MouseHooks h;
  h.session = [](int, int) { return false; };
  h.action = [](std::function<void()>) { return false; };
  h.ZORNIK = [](int) {};
  h.WR2TB = [](int, std::string_view, int) {};
  h.panelTryBegin = [] { return 0; };
  h.panelEnd = [] {};
  h.resumeEditor = [](int) {};
  return h;
}

MouseHooks& holder() {
  static MouseHooks h = standIns();
  return h;
}

bool inBox(const Array1<int, 4>& b, int x, int y) {
  return b(1) <= x && x <= b(3) && b(2) <= y && y <= b(4);
}

bool inPlot(const PLOTFRAME& f, int x, int y) {
  const int yy = f.IWINH - y;
  return f.IX0 <= x && x <= f.IX0 + f.IPLOTW && f.IY0 <= yy && yy <= f.IY0 + f.IPLOTH;
}

// Plot y of window y, less the active set's offset when several sets are shown.
double plotY(const Records& r, int y) {
  const PLOTFRAME& f = r.plotframe;
  const SETSTATE& st = r.setstate;
  int yy = f.IWINH - y;
  if (st.MULTISET) {
    const int k = static_cast<int>(f.IPLOTH / ((st.NSETS - 1) * st.SETOFFSET + 1));
    yy -= static_cast<int>(k * (st.IACTSET - 1) * st.SETOFFSET);
  }
  return (yy - f.IY0) / r.plotscale.YSCALE + r.plotscale.YLOW;
}

double plotX(const Records& r, int x) {
  return (x - r.plotframe.IX0) / r.plotscale.XSCALE + r.plotscale.XLOW;
}

// A command runs: the mouse starts nothing of its own.
bool commandRuns() { return executorBusy(); }

// The menus are busy (a long command or an editor bar): only the quick fit waits for them.
bool menusBusy() { return records().menustate.MENUSBUSY.load(); }

// An open Set/Fix session owns the fit range until it is saved or cancelled.
bool setFixOpen() { return records().editorwords.IEDACTIVE == 2; }

// Runs a panel gesture once no writer is busy; the test is repeated on a 10-ms timer so the
// GUI thread never blocks. A gesture already holding the panel wins: `dropped` runs instead.
void withPanel(std::function<void()> gesture, std::function<void()> dropped = {}) {
  switch (mouseHooks().panelTryBegin()) {
    case 0:
      gesture();
      return;
    case 1:
      QTimer::singleShot(10, [gesture = std::move(gesture), dropped = std::move(dropped)]() mutable {
        withPanel(std::move(gesture), std::move(dropped));
      });
      return;
    default:
      if (dropped) dropped();
      return;
  }
}

void endGesture() { mouseHooks().panelEnd(); }

void showPanelLines(TextPanel& p, int top, int n) {
  p.TBTOP = top;
  p.TBBOT = top + n - 1;
  plotHooks().WRTB2SCREEN();
}

bool beginsBlock(const TextPanel& p, int i) {
  const std::string_view s = p.TBLINE(i);
  return s.substr(0, 4) == "Func" || s.substr(0, 4) == "Poly";
}

void thumbToTop(const Records& r) {
  const BOXTABLE& bt = r.boxtable;
  MOVESC(bt.ITRACKTOP + static_cast<int>(std::trunc((r.textpanel.TBTOP - 1) * bt.TRACKPERLINE)));
}

// A press that found nothing to do, or whose held scroll could not start.
void dropGesture(bool armed) {
  if (armed) disarmPanelGesture();
  endGesture();
}

// Box 1 (up) or 2 (down); with Ctrl a jump to the first or newest lines, else a held scroll.
void arrow(bool up, bool ctrl) {
  const bool held = !ctrl;
  if (held && !armPanelGesture(PanelGesture::Scroll)) return;
  withPanel(
      [up, held] {
        Records& r = records();
        std::lock_guard lock(textPanelMutex());
        TextPanel& p = r.textpanel;
        if (up ? p.TBTOP == 1 : p.TBBOT == p.TBCOUNT) return dropGesture(held);
        const int box = up ? 1 : 2;
        BOX3D(0, box);
        const int n = p.TBBOT - p.TBTOP + 1;
        if (!held) {
          showPanelLines(p, up ? 1 : p.TBCOUNT - n + 1, n);
          BOX3D(1, box);
          MOVESC(up ? r.boxtable.ITRACKTOP : r.boxtable.ITRACKBOT);
          return endGesture();
        }
        if (!IFUNC_SCROLL(up)) {
          BOX3D(1, box);
          endGesture();
        }
      },
      [held] {
        if (held) disarmPanelGesture();
      });
}

void pageUp() {
  withPanel([] {
    Records& r = records();
    std::lock_guard lock(textPanelMutex());
    TextPanel& p = r.textpanel;
    if (p.TBTOP > 1) {
      const int n = p.TBBOT - p.TBTOP + 1;
      for (int i = p.TBTOP - 1; i >= 1; --i) {
        if (!beginsBlock(p, i)) continue;
        showPanelLines(p, i, n);
        thumbToTop(r);
        break;
      }
    }
    endGesture();
  });
}

void pageDown() {
  withPanel([] {
    Records& r = records();
    std::lock_guard lock(textPanelMutex());
    TextPanel& p = r.textpanel;
    if (p.TBBOT < p.TBCOUNT) {
      const int n = p.TBBOT - p.TBTOP + 1;
      int bottom = p.TBCOUNT;
      for (int i = p.TBBOT + 2; i <= p.TBCOUNT; ++i) {
        if (beginsBlock(p, i)) {
          bottom = i - 1;
          break;
        }
      }
      showPanelLines(p, bottom - n + 1, n);
      thumbToTop(r);
    }
    endGesture();
  });
}

// Rule 6: the scroll column; false when the click goes on to the boxes.
bool scrollColumn(const Records& r, int keystate, int x, int y) {
  const BOXTABLE& bt = r.boxtable;
  if (!bt.SCBARSHOWN || x < bt.IBOXUP(1) || x > bt.IBOXUP(3) || x <= 3 * r.winmetrics.ICHARW)
    return false;
  const bool ctrl = keystate == 9;
  // One panel gesture at a time: a press in the scroll bar while one lives is ignored.
  if (panelGestureLive()) return bt.IBOXUP(2) <= y && y <= bt.IBOXDOWN(4);
  if (bt.IBOXUP(2) <= y && y <= bt.IBOXUP(4)) {
    if (r.textpanel.TBTOP != 1) arrow(true, ctrl);
  } else if (bt.IBOXDOWN(2) <= y && y <= bt.IBOXDOWN(4)) {
    if (r.textpanel.TBBOT != r.textpanel.TBCOUNT) arrow(false, ctrl);
  } else if (bt.IBOXUP(4) < y && y < bt.IBOXTHUMB(2)) {
    if (r.textpanel.TBTOP != 1) pageUp();
  } else if (bt.IBOXTHUMB(4) < y && y < bt.IBOXDOWN(2)) {
    if (r.textpanel.TBBOT != r.textpanel.TBCOUNT) pageDown();
  } else if (bt.IBOXTHUMB(2) <= y && y <= bt.IBOXTHUMB(4)) {
    if (!armPanelGesture(PanelGesture::Thumb)) return true;
    withPanel([y] {
      if (!IFUNC_SCMOVE(y)) endGesture();
    }, disarmPanelGesture);
  } else {
    return false;
  }
  return true;
}

// Rule 4: the return-to-editor button.
bool editorButton(Records& r, int x, int y) {
  EditorWords& e = r.editorwords;
  const Array1<int, 4>& b = e.IBTNRECT;
  if (!e.BTNSHOWN.load() || !(b(1) <= x && x <= b(3) && b(2) <= y && y <= b(4))) return false;
  eraseEditorButton();
  focusUnit(e.IEDUNIT);
  activateUnit(e.IEDUNIT);
  e.BTNRESUME = 1;
  e.BTNSHOWN = false;
  mouseHooks().resumeEditor(e.IEDACTIVE);
  modifyMenuState(1, 0, MenuState::Enabled);
  modifyMenuState(2, 0, MenuState::Enabled);
  return true;
}

void setYMax(double v) {
  mouseHooks().action([v] {
    records().plotscale.YMAXREQ = v;
    CLEAR02(2);
  });
}

// Rule 7: the boxes of the plot; false when no box was hit.
bool plotBoxes(Records& r, int keystate, int x, int y) {
  const BOXTABLE& bt = r.boxtable;
  if (!bt.BOXESSHOWN) return false;
  const PLOTSCALE& ps = r.plotscale;
  const bool shiftOrCtrl = keystate == 5 || keystate == 9;
  // Halved and doubled in data units, as the Y-range commands do, also on a log plot.
  const double top = ps.LOGPLOT ? std::exp(ps.YHIGH) : ps.YHIGH;
  const double bottom = ps.LOGPLOT ? std::exp(ps.YLOW) : ps.YLOW;
  if (inBox(bt.IBOXA, x, y)) {
    if (commandRuns()) return true;
    if (shiftOrCtrl)
      setYMax(0.0);
    else if (0.5 * top > bottom)
      setYMax(0.5 * top);
    return true;
  }
  if (inBox(bt.IBOXB, x, y)) {
    if (commandRuns()) return true;
    setYMax(shiftOrCtrl ? 0.0 : 2.0 * top);
    return true;
  }
  const bool left = bt.BOXCSHOWN && inBox(bt.IBOXC, x, y);
  const bool right = bt.BOXDSHOWN && inBox(bt.IBOXD, x, y);
  if (left || right) {
    if (commandRuns() || setFixOpen()) return true;
    const int icmd = left ? (keystate == 5 ? 178 : 177) : (keystate == 5 ? 179 : 77);
    pushXUndo();
    mouseHooks().session(13, icmd);
    return true;
  }
  if (bt.BOXESHOWN && inBox(bt.IBOXE, x, y)) {
    if (!commandRuns() && !setFixOpen()) mouseHooks().session(36, 0);
    return true;
  }
  return false;
}

void showClick(const Records& r, double xclick, int y) {
  const int colour = QSETCOLOR2();
  auto& write = mouseHooks().WR2TB;
  write(-1, {}, colour);
  write(0, "X(plot):" + editWrite("(F13.4)", xclick), colour);
  write(0, "Y(plot):" + editWrite("(F13.4)", plotY(r, y)), colour);
  write(0, "", colour);
  write(1, {}, colour);
}

}  // namespace

MouseHooks& mouseHooks() { return holder(); }
void resetMouseHooks() { holder() = standIns(); }

void MOUSECB1(int /*UNIT*/, int EVENT, int KEYSTATE, int X, int Y) {
  Records& r = records();
  const PLOTFRAME& f = r.plotframe;
  const int charw = r.winmetrics.ICHARW;

  if (EVENT == 4) {
    if (KEYSTATE == 9 || KEYSTATE == 5 || commandRuns() || menusBusy() || !inPlot(f, X, Y)) return;
    PlotControl& pc = r.plotcontrol;
    pc.XDCLICK = plotX(r, X);
    pc.IXDCLICK = X;
    pc.IYDCLICK = Y;
    mouseHooks().session(50, 0);
    return;
  }
  if (EVENT != 1) return;

  if (KEYSTATE == 9 && 2 * charw < X && X < 22 * charw) {
    if (r.publayout.IPUBSCREEN != 1 && r.textpanel.TBCOUNT > 0) mouseHooks().WR2TB(-3, {}, 0);
    return;
  }
  if (editorButton(r, X, Y)) return;

  const bool pub = r.publayout.IPUBSCREEN == 1;
  if (X <= 3 * charw && !pub) {
    const TextPanel& p = r.textpanel;
    if (p.TBCOUNT == 0) return;
    const int row = Y / r.winmetrics.IROWH + 1;
    if (row >= r.winmetrics.IROWS || row > p.TBCOUNT) return;
    if (!armPanelGesture(PanelGesture::SelectCopy, row)) return;
    const int line = p.TBTOP + row - 1;
    withPanel([line] {
      if (!IFUNC_SELCOP(line)) endGesture();
    }, disarmPanelGesture);
    return;
  }
  if (!pub || X > 3 * charw) {
    if (scrollColumn(r, KEYSTATE, X, Y)) return;
  }
  if (plotBoxes(r, KEYSTATE, X, Y)) return;

  if (!inPlot(f, X, Y)) return;
  if ((KEYSTATE == 9 || KEYSTATE == 5) && commandRuns()) return;
  r.plotcontrol.XCLICK = plotX(r, X);
  if (KEYSTATE == 9)
    mouseHooks().session(39, 0);
  else if (KEYSTATE == 5)
    showClick(r, r.plotcontrol.XCLICK, Y);
}

void registerMOUSECB1() { registerMouseEvent(0, kLeftDown | kLeftDouble, MOUSECB1); }

void ZORMUS(int& MODE, double& X, double& Y) {
  Records& r = records();
  const int entry = MODE;
  const bool restricted = entry != -3;
  unregisterMouseEvent(0, kLeftDown | kLeftDouble);
  captureMouse(0);
  const int events = entry == 1 ? kLeftDown : entry == 2 ? kRightDown : kLeftDown | kRightDown;
  for (;;) {
    const MouseHit hit = waitMouseEvent(events, 0);
    if (!hit.ok()) {
      // At shutdown (and in a test without scripted clicks) no click comes: give up.
      if (shuttingDown() || testmode::active()) {
        MODE = 0;
        break;
      }
      continue;
    }
    const int ks = hit.keystate;
    MODE = entry;
    if (entry == 1) {
      MODE = ks == 5 ? 11 : ks == 9 ? 111 : 1;
    } else if (entry == 2) {
      MODE = ks == 6 ? 12 : ks == 10 ? 112 : 2;
    } else {
      const BOXTABLE& bt = r.boxtable;
      const bool shiftOrCtrl = (ks & (kKeyShift | kKeyCtrl)) != 0;
      if (bt.BOXESSHOWN && inBox(bt.IBOXA, hit.x, hit.y)) {
        mouseHooks().ZORNIK(shiftOrCtrl ? 44 : 46);
        continue;
      }
      if (bt.BOXESSHOWN && inBox(bt.IBOXB, hit.x, hit.y)) {
        mouseHooks().ZORNIK(shiftOrCtrl ? 44 : 45);
        continue;
      }
      switch (ks) {
        case 1: MODE = 1; break;
        case 5: MODE = 11; break;
        case 9: MODE = 111; break;
        case 2: MODE = 2; break;
        case 6: MODE = 12; break;
        case 10: MODE = 112; break;
        default: break;
      }
    }
    if (restricted && !inPlot(r.plotframe, hit.x, hit.y)) {
      MODE = entry;
      continue;
    }
    X = plotX(r, hit.x);
    Y = plotY(r, hit.y);
    break;
  }
  releaseMouseCapture();
  registerMOUSECB1();
}

}  // namespace vexa
