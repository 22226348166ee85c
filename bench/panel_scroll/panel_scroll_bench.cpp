// A held down-arrow box of the text panel scrolling through 2100 lines in a 1264 x 912 graphics
// window with the real schedule (100, 95, ... 5 ms, then 1 ms per line), as a ratio to the
// schedule's sleeps alone, both measured in this run.

#include <QApplication>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "bench/graphics_window.h"
#include "bench/timing.h"
#include "common/records.h"
#include "fit/command_door.h"
#include "fit/text_panel.h"
#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/mouse.h"
#include "platform/surface.h"
#include "plot/boxes.h"
#include "plot/panel_gestures.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"

int main(int argc, char** argv) {
  using namespace vexa;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initGui();

  const int lines = TextPanel::TBMAX, w = 1264, h = 912;
  bench::sizeGraphicsWindow(w, h);
  const WINMETRICS& m = records().winmetrics;
  Surface& s = surface(0);
  s.setCellSize(8, 16);
  s.setTextGrid(m.ICOLS, m.IROWS);
  useGraphicsWindowCanvas();
  useTextPanel();
  useFitSession();
  DEFINEBOXES();
  WR2TB(-1);
  for (int i = 1; i <= lines; ++i) WR2TB(0, "line " + std::to_string(i), 0x00FF00);
  WR2TB(1);

  const TextPanel& p = records().textpanel;
  const int steps = p.TBCOUNT - (p.TBBOT - p.TBTOP + 1);
  std::vector<int> schedule{100};
  for (int d = 95; schedule.size() < static_cast<std::size_t>(steps); d -= 5)
    schedule.push_back(std::max(1, d));

  auto toTop = [] {
    TextPanel& q = records().textpanel;
    const int n = q.TBBOT - q.TBTOP + 1;
    q.TBTOP = 1;
    q.TBBOT = n;
    WRTB2SCREEN();
    MOVESC(records().boxtable.ITRACKTOP);
  };
  auto sleeps = [&] {
    for (int d : schedule) sleepMs(d);
  };
  int endLine = 0;
  auto held = [&] {
    const Array1<int, 4>& b = records().boxtable.IBOXDOWN;
    deliverMouseEvent(0, kLeftDown, 1, (b(1) + b(3)) / 2, (b(2) + b(4)) / 2);
    waitOnGui([] { return !panelGestureLive(); });
    endLine = p.TBBOT;
  };
  bench::Options opt(argc, argv);
  if (!opt.quick) opt.pairs = 3;  // a run lasts seconds
  const bench::Paired r = bench::pairedMs(held, sleeps, opt, toTop);
  std::printf("panel_scroll: ends at line %d of %d\n", endLine, p.TBCOUNT);
  bench::printRatio("panel_scroll",
                    "held arrow box through " + std::to_string(lines) + " lines (" + std::to_string(steps) +
                        " steps), " + std::to_string(w) + " x " + std::to_string(h),
                    "held scroll to the newest line", "the schedule's sleeps alone", r);
  shutdownRuntime();
  return 0;
}
