// The redraw of a fit of 150 Voigt peaks in a 1264 x 912 graphics window: CLEAR02(2) drawing
// the 152 marked curves again (total, background, 150 peaks), as a ratio to CLEAR02(-2) on the
// same plot with no curve marked, in the same run.

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <vector>

#include "bench/graphics_window.h"
#include "bench/timing.h"
#include "common/records.h"
#include "engine/fvoigt.h"
#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/surface.h"
#include "plot/curves.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"

int main(int argc, char** argv) {
  using namespace vexa;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initGui();

  const int n = 4001, w = 1264, h = 912, peaks = 150;
  Records& r = records();
  bench::sizeGraphicsWindow(w, h);
  useGraphicsWindowCanvas();
  useCurves();

  DATASET& d = r.dataset;
  d.NDATA = n;
  d.XDATA.allocate(n);
  d.IDATA.allocate(n);
  d.WDATA.allocate(n, 1.0);
  PEAKTAB& pt = r.peaktab;
  const double G = 0.15, L = 0.05, v = 0.832554611 * L / G;
  for (int k = 1; k <= peaks; ++k) {
    pt.PKPOS(k) = 400.5 + 0.26 * k;
    pt.PKINT(k) = 200.0 + 10.0 * (k % 13);
    pt.PKFWHM(k) = G;
    pt.PKFWHML(k) = L;
    pt.PKVOIGT0(k) = FVOIGT(0.0, v);
  }
  pt.BCGCONST = 100.0;
  r.fitstate.IMODEL = 13;
  r.fitstate.NPEAK = peaks;
  for (int i = 1; i <= n; ++i) {
    d.XDATA(i) = 400.0 + 40.0 * (i - 1) / (n - 1);
    d.IDATA(i) = GFUNCS(d.XDATA(i), -1);
  }
  r.plotbuf.PLOTBUF.allocate(2 * n);
  r.pixbuf.PIXBUF.allocate(2 * w);
  r.plottypes.IPLOTTYPE(1) = 1;
  r.plotscale.RCH1 = 1;
  r.plotscale.RCH2 = n;
  r.plotcontrol.KEEPFIT = 1;
  ZORLIM();
  r.fitstate.IFIRST = 1;
  r.fitstate.ILAST = n;

  for (int k = -1; k <= peaks; ++k) DRAWF2(k);
  // The reference: the same redraw with the curves switched off for its length.
  auto plain = [&r] {
    r.curvevis.CURVESON = false;
    CLEAR02(-2);
    r.curvevis.CURVESON = true;
  };
  bench::printRatio("curves", std::to_string(peaks) + " Voigt peaks, " + std::to_string(n) + " points",
                    "CLEAR02(2), 152 curves", "CLEAR02(-2), no curve",
                    bench::pairedMs([] { CLEAR02(2); }, plain, bench::Options(argc, argv)));
  shutdownRuntime();
  return 0;
}
