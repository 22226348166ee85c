#include <string_view>

#include "calcspec/overlay.h"
#include "calcspec/readers.h"
#include "calcspec/window/calcspec_window.h"
#include "common/records.h"
#include "platform/exit.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "plot/canvas.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/pen.h"
#include "plot/zorlim.h"

namespace vexa {

CalcSpecHooks& calcSpecHooks() {
  // Until the shell installs its own: the removal needs no routine of the shell's.
  static CalcSpecHooks h{[] {
    if (records().calcspec.ICSPTYPE != -1) return;
    deleteMenuItem(3, 21);
    deleteMenuItem(3, 20);
  }};
  return h;
}

void CSPPLOT() {
  PlotCanvas& c = plotCanvas();
  CanvasBatch batch(c);
  CspPen pen;
  pen.color = [&c](int colour) { c.setColor(colour); };
  pen.bar = [](int x, int y0, int y1) {
    MOVABS(x, y0);
    DRWABS(x, y1);
  };
  pen.polyline = [&c](std::span<const PixelPair> pts) {
    if (!pts.empty()) c.polyline(pts);
  };
  cspPlot(pen);
}

void installCalcSpectrum() {
  plotHooks().CSPPLOT = [] { CSPPLOT(); };
  CSPFUNC() = [](double x) { return CSPFUNC(x); };
  CalcSpecUi& ui = calcSpecUi();
  ui.message = [](std::string_view caption, std::string_view text) { messageBox(caption, text); };
  ui.stopping = [] { return shuttingDown(); };
}

void discardCalcSpectrum(bool redraw) {
  CALCSPEC& cs = records().calcspec;
  if (cs.ICSPTYPE == -1) return;
  cs.ICSPTYPE = -1;
  if (redraw && cs.ICSPMODE != 0) ZORHIS();
  cs.ICSPMODE = 0;
  cs.CSPX.release();
  cs.CSPI.release();
  cs.CSPCURVE.release();
  cs.NCSPPTS = 0;
  calcSpecHooks().menuItems();
}

}  // namespace vexa
