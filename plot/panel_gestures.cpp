#include "plot/panel_gestures.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "common/colscheme.h"
#include "common/edit_format.h"
#include "common/records.h"
#include "platform/clipboard.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/mouse.h"
#include "platform/textgrid.h"
#include "plot/boxes.h"
#include "plot/hooks.h"
#include "plot/mouse_callback.h"

namespace vexa {

namespace {

using PanelLock = std::lock_guard<std::recursive_mutex>;
constexpr int kStatusWidth = 127;

// Set by the gesture's mouse routine on the GUI thread, polled by its worker.
struct ScrollFlags {
  std::atomic<bool> SCROLLSTOP{false};
};
struct DragFlags {
  std::atomic<bool> DRAGSTOP{false};
  std::atomic<bool> DRAGMOVED{false};
  std::atomic<int> DRAGY{0};
};
struct SelFlags {
  std::atomic<bool> SELSTOP{false};
  std::atomic<bool> SELMOVED{false};
  std::atomic<int> SELROW{0};
  std::atomic<int> SELNEWROW{0};
};

// The one gesture that may live: armed at the press, ended by its worker.
struct Armed {
  std::mutex m;
  std::condition_variable ended;
  std::atomic<bool> live{false};
  int events = 0;  // its routine's event set in unit 0
  std::shared_ptr<ScrollFlags> scroll;
  std::shared_ptr<DragFlags> drag;
  std::shared_ptr<SelFlags> sel;
};

Armed& armed() {
  static Armed a;
  return a;
}

std::function<bool(int)>& sleeper() {
  static std::function<bool(int)> s;
  return s;
}

bool pause(int ms) { return sleeper() ? sleeper()(ms) : sleepMs(ms); }

void UPMUS(ScrollFlags& f, int EVENT) {
  if (EVENT == kLeftUp) f.SCROLLSTOP = true;
}

void UPMOVEMUS(DragFlags& f, int EVENT, int Y) {
  if (EVENT == kLeftUp) f.DRAGSTOP = true;
  if (EVENT == kMove) {
    f.DRAGY = Y;
    f.DRAGMOVED = true;
  }
}

void MUS_SELCOP(SelFlags& f, int EVENT, int Y) {
  if (EVENT == kLeftUp) f.SELSTOP = true;
  if (EVENT != kMove) return;
  const int row = Y / records().winmetrics.IROWH + 1;
  if (row != f.SELROW.load()) {
    f.SELNEWROW = row;
    f.SELMOVED = true;
  }
}

// The worker's end: only this gesture's routine goes, then the next press counts.
void endArmed() {
  Armed& a = armed();
  std::lock_guard lock(a.m);
  unregisterMouseEvent(kGraphicsUnit, a.events);
  a.events = 0;
  a.scroll.reset();
  a.drag.reset();
  a.sel.reset();
  a.live = false;
  a.ended.notify_all();
  wakeGui();
}

// The armed gesture's flags when it is of that kind.
template <class Flags>
std::shared_ptr<Flags> armedFlags(std::shared_ptr<Flags> Armed::*kind) {
  std::lock_guard lock(armed().m);
  return armed().*kind;
}

bool start(std::function<void()> work) {
  if (startWorker([work = std::move(work)] {
        try {
          work();
        } catch (...) {
          mouseHooks().panelEnd();
          endArmed();
          throw;
        }
        endArmed();
      }))
    return true;
  endArmed();
  return false;
}

void stopLive() {
  Armed& a = armed();
  std::lock_guard lock(a.m);
  if (a.scroll) a.scroll->SCROLLSTOP = true;
  if (a.drag) a.drag->DRAGSTOP = true;
  if (a.sel) a.sel->SELSTOP = true;
}

void thumbToView() {
  const Records& r = records();
  const BOXTABLE& bt = r.boxtable;
  MOVESC(bt.ITRACKTOP + static_cast<int>(std::trunc((r.textpanel.TBTOP - 1) * bt.TRACKPERLINE)));
}

std::string padded(std::string s) {
  s.resize(kStatusWidth, ' ');
  return s;
}

void status(const std::string& text) {
  plotHooks().WRITESTATUSWIN(0);
  plotHooks().showStatus(padded(text));
}

void scrollWorker(const std::shared_ptr<ScrollFlags>& f, bool up) {
  TextPanel& p = records().textpanel;
  const int step = up ? -1 : 1;
  const int box = up ? 1 : 2;
  auto moveOne = [&] {
    PanelLock lock(textPanelMutex());
    p.TBTOP += step;
    p.TBBOT += step;
    plotHooks().WRTB2SCREEN();
    thumbToView();
  };
  {
    PanelLock lock(textPanelMutex());
    BOX3D(0, box);
  }
  moveOne();
  bool going = pause(100);
  for (int delay = 100; going && !f->SCROLLSTOP;) {
    {
      PanelLock lock(textPanelMutex());
      if (up ? p.TBTOP <= 1 : p.TBBOT >= p.TBCOUNT) break;
    }
    delay = std::max(1, delay - 5);
    moveOne();
    going = pause(delay);
  }
  unregisterMouseEvent(kGraphicsUnit, kLeftUp);
  mouseHooks().panelEnd();
  PanelLock lock(textPanelMutex());
  BOX3D(1, box);
}

void dragWorker(const std::shared_ptr<DragFlags>& f, int grabY) {
  Records& r = records();
  TextPanel& p = r.textpanel;
  const BOXTABLE& bt = r.boxtable;
  int n = 0, offset = 0;
  {
    PanelLock lock(textPanelMutex());
    n = p.TBBOT - p.TBTOP + 1;
    offset = grabY - bt.IBOXTHUMB(2);
  }
  while (!f->DRAGSTOP && pause(5)) {
    if (!f->DRAGMOVED.exchange(false)) continue;
    PanelLock lock(textPanelMutex());
    const int top = std::clamp(f->DRAGY - offset, bt.ITRACKTOP, bt.ITRACKBOT);
    MOVESC(top);
    int line = static_cast<int>(std::trunc((top - bt.ITRACKTOP) / bt.TRACKPERLINE)) + 1;
    line = std::clamp(line, 1, std::max(1, p.TBCOUNT - n + 1));  // rounding at the track's end
    if (line != p.TBTOP) {
      p.TBTOP = line;
      p.TBBOT = line + n - 1;
      plotHooks().WRTB2SCREEN();
    }
  }
  unregisterMouseEvent(kGraphicsUnit, kLeftUp | kMove);
  mouseHooks().panelEnd();
}

// Row `row` of the panel in inverse video or as written; the window's colours stay.
void drawSelRow(int row, bool lit) {
  const Records& r = records();
  const TextPanel& p = r.textpanel;
  const COLSCHEME& cs = r.colscheme;
  const int line = p.TBTOP + row - 1;
  if (line < 1 || line > p.TBCOUNT) return;
  const int white = COLORTAB(1), black = COLORTAB(2);
  const int bk = lit ? (cs.PLOTBW ? black : cs.IFGCOL) : (cs.PLOTBW ? white : cs.IBKCOL);
  const int fg = lit ? (cs.PLOTBW ? white : cs.IBKCOL) : (cs.PLOTBW ? black : p.TBCOLOR(line));
  setTextPosition(kGraphicsUnit, row, 1);
  const ColorRef oldBk = setTextBkColor(kGraphicsUnit, static_cast<ColorRef>(bk));
  const ColorRef oldFg = setTextColor(kGraphicsUnit, static_cast<ColorRef>(fg));
  outText(kGraphicsUnit, p.TBLINE(line));
  setTextBkColor(kGraphicsUnit, oldBk);
  setTextColor(kGraphicsUnit, oldFg);
}

void selectWorker(const std::shared_ptr<SelFlags>& f, int LINE) {
  Records& r = records();
  TextPanel& p = r.textpanel;
  const int lastRow = r.winmetrics.IROWS - 1;
  status("Select and Copy. Move mouse vertically to select lines. Release mouse to copy");
  int LMIN = LINE, LMAX = LINE, usable = 0;
  std::vector<char> lit(static_cast<std::size_t>(lastRow + 1), 0);
  // Rows whose line lies in LMIN..LMAX lit, the others as written; all of them after a scroll.
  auto redraw = [&](bool all) {
    for (int row = 1; row <= lastRow; ++row) {
      const int line = p.TBTOP + row - 1;
      const char want = LMIN <= line && line <= LMAX;
      if (all || lit[static_cast<std::size_t>(row)] != want) drawSelRow(row, want);
      lit[static_cast<std::size_t>(row)] = want;
    }
  };
  {
    PanelLock lock(textPanelMutex());
    usable = std::min(p.TBCOUNT, lastRow);
    redraw(false);
  }
  while (!f->SELSTOP && pause(5)) {
    const int row = f->SELNEWROW;
    const bool moved = f->SELMOVED.exchange(false);
    if (row < 1 || row > usable || !(moved || row == 1 || row == lastRow)) continue;
    PanelLock lock(textPanelMutex());
    const int line = p.TBTOP + row - 1;
    LMIN = std::min(line, LINE);
    LMAX = std::max(line, LINE);
    int next = row;
    if (row == lastRow && LMAX < p.TBCOUNT) {
      ++p.TBTOP;
      ++p.TBBOT;
      redraw(true);
      thumbToView();
      next = row - 1;
    } else if (row == 1 && LMIN > 1) {
      --p.TBTOP;
      --p.TBBOT;
      redraw(true);
      thumbToView();
      next = row + 1;
    } else {
      redraw(false);
    }
    f->SELROW = next;
    int expected = row;
    if (LMIN == 1 && row == 1) f->SELNEWROW.compare_exchange_strong(expected, 0);
    if (LMAX == p.TBCOUNT && row == lastRow) f->SELNEWROW.compare_exchange_strong(expected, -1);
  }
  COPYSCREEN2CB(LMIN, LMAX);
  {
    PanelLock lock(textPanelMutex());
    for (int row = 1; row <= lastRow; ++row)
      if (lit[static_cast<std::size_t>(row)]) drawSelRow(row, false);
  }
  const int count = LMAX - LMIN + 1;
  status(count == 1 ? std::string("One Line Copied to Clipboard")
                    : editWrite("(I3,' Lines Copied to Clipboard')", count));
  mouseHooks().panelEnd();
  unregisterMouseEvent(kGraphicsUnit, kLeftUp | kMove);
}

}  // namespace

void setGestureSleep(std::function<bool(int ms)> sleep) { sleeper() = std::move(sleep); }

bool panelGestureLive() { return armed().live.load(); }

bool armPanelGesture(PanelGesture kind, int row) {
  Armed& a = armed();
  std::lock_guard lock(a.m);
  if (a.live) return false;
  a.live = true;
  switch (kind) {
    case PanelGesture::Scroll: {
      auto f = a.scroll = std::make_shared<ScrollFlags>();
      a.events = kLeftUp;
      registerMouseEvent(kGraphicsUnit, a.events, [f](int, int e, int, int, int) { UPMUS(*f, e); });
      break;
    }
    case PanelGesture::Thumb: {
      auto f = a.drag = std::make_shared<DragFlags>();
      a.events = kLeftUp | kMove;
      registerMouseEvent(kGraphicsUnit, a.events,
                         [f](int, int e, int, int, int y) { UPMOVEMUS(*f, e, y); });
      break;
    }
    case PanelGesture::SelectCopy: {
      auto f = a.sel = std::make_shared<SelFlags>();
      f->SELROW = row;
      f->SELNEWROW = row;
      a.events = kLeftUp | kMove;
      registerMouseEvent(kGraphicsUnit, a.events,
                         [f](int, int e, int, int, int y) { MUS_SELCOP(*f, e, y); });
      break;
    }
  }
  return true;
}

void disarmPanelGesture() { endArmed(); }

bool IFUNC_SCROLL(bool up) {
  auto f = armedFlags(&Armed::scroll);
  return f && start([f, up] { scrollWorker(f, up); });
}

bool IFUNC_SCMOVE(int grabY) {
  auto f = armedFlags(&Armed::drag);
  return f && start([f, grabY] { dragWorker(f, grabY); });
}

bool IFUNC_SELCOP(int line) {
  auto f = armedFlags(&Armed::sel);
  return f && start([f, line] { selectWorker(f, line); });
}

bool COPYSCREEN2CB(int first, int last) {
  std::vector<std::string> lines;
  {
    PanelLock lock(textPanelMutex());
    const TextPanel& p = records().textpanel;
    for (int i = std::max(1, first); i <= std::min(last, p.TBCOUNT); ++i) lines.push_back(p.TBLINE(i));
  }
  return copyLinesToClipboard(lines);
}

void usePanelGestures() {
  addExitHook([] {
    stopLive();
    Armed& a = armed();
    if (isGuiThread()) {
      waitOnGui([&a] { return !a.live.load(); }, 10000);
      return;
    }
    std::unique_lock lock(a.m);
    a.ended.wait_for(lock, std::chrono::seconds(10), [&a] { return !a.live.load(); });
  });
}

}  // namespace vexa
