#include "fit/text_panel.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/colscheme.h"
#include "common/records.h"
#include "common/text_code.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/textgrid.h"
#include "plot/boxes.h"
#include "plot/hooks.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

using Lock = std::unique_lock<std::recursive_mutex>;
constexpr int kTBMAX = TextPanel::TBMAX;
constexpr int kWidth = TextPanel::kLineLength;

struct PanelLine {
  std::string text;
  int colour = 0;
};

// Writers waiting for a gesture to end.
std::condition_variable_any& gateOpen() {
  static std::condition_variable_any cv;
  return cv;
}

// Lines and blocks the GUI thread wrote while a gesture held the panel, in call order.
std::vector<std::vector<PanelLine>>& heldForGesture() {
  static std::vector<std::vector<PanelLine>> held;
  return held;
}

// The block this thread is building (MODE -1, 0, 1); no other thread sees it.
thread_local std::deque<PanelLine> tBlock;

std::atomic<bool> gFocusPosted{false};

// A line fills its cells exactly: a wide letter takes two, and none is cut in half.
std::string exactWidth(std::string_view s) { return paddedCells(s, static_cast<std::size_t>(kWidth)); }

bool publicationShown() { return records().publayout.IPUBSCREEN != 0; }

// Text output goes to the graphics window; bringing it forward must not wait on the GUI.
void focusGraphicsWindow() {
  if (gFocusPosted.exchange(true)) return;
  postToGui([] {
    gFocusPosted = false;
    focusUnit(kGraphicsUnit);
  });
}

void drawRowsLocked() {
  const Records& r = records();
  const TextPanel& p = r.textpanel;
  if (publicationShown() || p.TBCOUNT == 0 || p.TBBOT < p.TBTOP) return;
  focusGraphicsWindow();
  const bool bw = r.colscheme.PLOTBW;
  for (int k = 1; k <= p.TBBOT - p.TBTOP + 1; ++k) {
    const int line = p.TBTOP + k - 1;
    if (line < 1 || line > kTBMAX) break;  // a view outside the panel ends the redraw
    setTextPosition(kGraphicsUnit, k, 1);
    setTextColor(kGraphicsUnit, static_cast<ColorRef>(bw ? COLORTAB(2) : p.TBCOLOR(line)));
    outText(kGraphicsUnit, p.TBLINE(line));
  }
}

// Appends lines after the newest; what does not fit pushes the oldest out.
void appendLocked(TextPanel& p, std::span<const PanelLine> lines) {
  const int n = static_cast<int>(lines.size());
  if (n == 0) return;
  const int s = p.TBCOUNT + n - kTBMAX;
  if (s > 0) {
    for (int i = s + 1; i <= p.TBCOUNT; ++i) {
      p.TBLINE(i - s) = std::move(p.TBLINE(i));
      p.TBCOLOR(i - s) = p.TBCOLOR(i);
    }
    p.TBCOUNT -= s;
  }
  for (const PanelLine& l : lines) {
    ++p.TBCOUNT;
    p.TBLINE(p.TBCOUNT) = l.text;
    p.TBCOLOR(p.TBCOUNT) = l.colour;
  }
}

void showNewestLocked() {
  Records& r = records();
  TextPanel& p = r.textpanel;
  BOXTABLE& bt = r.boxtable;
  const int rows = r.winmetrics.IROWS;
  p.TBTOP = std::max(1, p.TBCOUNT - rows + 2);
  p.TBBOT = p.TBCOUNT;
  drawRowsLocked();
  if (p.TBCOUNT < rows) return;
  bt.TRACKPERLINE = static_cast<double>(bt.ITRACKBOT - bt.ITRACKTOP) / (p.TBCOUNT - rows + 1);
  if (r.publayout.IPUBSCREEN != 1 && !bt.SCBARSHOWN) {
    bt.SCBARSHOWN = true;
    DRAWSCBOXES();
  } else if (bt.IBOXTHUMB(2) != bt.ITRACKBOT) {
    MOVESC(bt.ITRACKBOT);
  }
}

void appendHeldLocked(TextPanel& p) {
  auto& held = heldForGesture();
  for (const auto& lines : held) appendLocked(p, lines);
  held.clear();
}

void clearLocked(TextPanel& p) {
  Records& r = records();
  BOXTABLE& bt = r.boxtable;
  p.TBBUSY = true;
  heldForGesture().clear();  // written before the clear, so cleared with the rest
  const std::string blank(kWidth, ' ');
  for (int i = 1; i <= p.TBCOUNT; ++i) p.TBLINE(i) = blank;
  p.TBTOP = 1;
  p.TBBOT = r.winmetrics.IROWS;
  if (!publicationShown()) {
    for (int row = 1; row <= r.winmetrics.IROWS; ++row) {
      setTextPosition(kGraphicsUnit, row, 1);
      outText(kGraphicsUnit, blank);
    }
  }
  p.TBCOUNT = 0;
  if (bt.SCBARSHOWN) {
    ZORHIS();
    p.TBLOCK = false;
    gateOpen().notify_all();
    bt.SCBARSHOWN = false;
  }
  p.TBBUSY = false;
}

}  // namespace

void WR2TB(int mode, std::string_view line, int color) {
  if (mode == -1) {
    tBlock.clear();
    return;
  }
  if (mode == 0) {
    tBlock.push_back({exactWidth(line), color});
    if (static_cast<int>(tBlock.size()) > kTBMAX) tBlock.pop_front();  // keep the newest
    return;
  }
  Lock lock(textPanelMutex());
  TextPanel& p = records().textpanel;
  if (mode == -3) {
    clearLocked(p);
    return;
  }
  std::vector<PanelLine> lines;
  if (mode == -2) lines.push_back({exactWidth(line), color});
  if (mode == 1) lines.assign(tBlock.begin(), tBlock.end());  // the block stays for a repeat
  if ((mode == -2 || mode == 1) && p.TBLOCK.load()) {
    // The GUI thread must not wait: a gesture may end only on its next event.
    if (isGuiThread()) {
      heldForGesture().push_back(std::move(lines));
      return;
    }
    while (p.TBLOCK.load()) gateOpen().wait_for(lock, std::chrono::milliseconds(10));
  }
  p.TBBUSY = true;
  if (!p.TBLOCK.load()) appendHeldLocked(p);  // GUI lines held by a gate lowered elsewhere
  appendLocked(p, lines);
  showNewestLocked();
  p.TBBUSY = false;
}

void WRTB2SCREEN() {
  Lock lock(textPanelMutex());
  drawRowsLocked();
}

bool panelGestureBegin() {
  Lock lock(textPanelMutex());  // appends run under the lock: holding it means none runs
  TextPanel& p = records().textpanel;
  if (p.TBLOCK.load()) return false;
  p.TBLOCK = true;
  return true;
}

PanelGate panelGestureTryBegin() {
  Lock lock(textPanelMutex(), std::try_to_lock);
  TextPanel& p = records().textpanel;
  if (!lock.owns_lock() || p.TBBUSY.load()) return PanelGate::Busy;
  if (p.TBLOCK.load()) return PanelGate::Held;
  p.TBLOCK = true;
  return PanelGate::Taken;
}

void panelGestureEnd() {
  Lock lock(textPanelMutex());
  TextPanel& p = records().textpanel;
  p.TBLOCK = false;
  if (!heldForGesture().empty()) {
    p.TBBUSY = true;
    appendHeldLocked(p);
    showNewestLocked();
    p.TBBUSY = false;
  }
  gateOpen().notify_all();
}

void useTextPanel() {
  plotHooks().WRTB2SCREEN = WRTB2SCREEN;
}

}  // namespace vexa
