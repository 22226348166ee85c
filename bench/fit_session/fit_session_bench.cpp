// A 200-peak fit with free widths (function 5) as the session runs it: on the command thread,
// with the total curve drawn and the result block written to the panel; as a ratio to the fit
// driver alone from the same start table, both timed in this run.

#include <QApplication>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench/graphics_window.h"
#include "bench/timing.h"
#include "common/records.h"
#include "engine/model.h"
#include "engine/tovdriv.h"
#include "fit/fit_branch.h"
#include "fit/text_panel.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/surface.h"
#include "platform/test_mode.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/pixel_map.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"

namespace {

using namespace vexa;

// The total curve over the shown range, one point per pixel column, as the curve routine draws it.
void drawTotal(int) {
  const auto a = packParameters();
  const PLOTFRAME& f = records().plotframe;
  const PLOTSCALE& s = records().plotscale;
  PlotCanvas& c = plotCanvas();
  c.setColor(COLORTAB(4));
  const int x0 = xPixel(s.XLOW, f, s), x1 = xPixel(s.XHIGH, f, s);
  for (int px = x0; px <= x1; ++px) {
    int err = 0;
    const double y = FUNCTN(xOfPixel(px, f, s), a, records().fitstate.IMODEL,
                            static_cast<int>(a.size()), err);
    const int py = records().winmetrics.PLOTLIBH - yPixel(y, f, s);
    if (px == x0) c.moveTo(px, py);
    else c.lineTo(px, py);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initGui();
  testmode::enable();  // a message box would be recorded, not waited for

  const int w = 1264, h = 912;
  Records& r = records();
  bench::sizeGraphicsWindow(w, h);
  surface(0).setCellSize(8, 16);
  surface(0).setTextGrid(w / 8, h / 16);
  useGraphicsWindowCanvas();
  useTextPanel();

  const bench::Options opt(argc, argv);
  const int kPeaks = opt.quick ? 10 : 200;
  std::mt19937 rng(20261212);
  std::uniform_real_distribution<double> u(0.0, 1.0);
  std::normal_distribution<double> noise(0.0, 1.0);
  struct Peak {
    double pos, h, w;
  };
  std::vector<Peak> truth;
  for (int k = 0; k < kPeaks; ++k)
    truth.push_back({100.0 + 5.0 * k + 0.5 * u(rng), 500.0 + 1000.0 * u(rng), 0.8 + 0.4 * u(rng)});
  const int n = 50 * kPeaks + 200;
  DATASET& d = r.dataset;
  d.NDATA = n;
  d.XDATA.allocate(n);
  d.IDATA.allocate(n);
  d.WDATA.allocate(n, 1.0);
  for (int i = 1; i <= n; ++i) {
    const double x = 95.0 + 0.1 * (i - 1);
    double v = 100.0;
    for (const auto& p : truth) {
      const double z = (x - p.pos) * 2.354820045 / p.w;
      if (std::abs(z) < 12.0) v += p.h * std::exp(-0.5 * z * z);
    }
    d.XDATA(i) = x;
    d.IDATA(i) = std::max(1.0, v + std::sqrt(v) * noise(rng));
    d.WDATA(i) = 1.0 / d.IDATA(i);
  }
  r.plotbuf.PLOTBUF.allocate(2 * n);
  r.plotscale.RCH1 = 1;
  r.plotscale.RCH2 = n;
  ZORLIM();
  ZORHIS();

  FITSTATE& st = r.fitstate;
  st.IFIRST = 1;
  st.ILAST = n;
  st.NBCG = 1;
  r.peaktab.BCGCONST = 100.0;
  r.peaktab.FWHMC = 0.9;
  r.fitcontrol.MAXITER = 30;
  for (const auto& p : truth) {
    ++st.NPEAK;
    const int i = nearestFitPoint(p.pos + 0.1);
    r.peaktab.PKPOS(st.NPEAK) = fitX(i);
    r.peaktab.PKINT(st.NPEAK) = fitY(i) - 100.0;
    r.peaktab.PKFWHM(st.NPEAK) = 0.9;
  }
  st.IMODEL = 5;
  const PEAKTAB startTable = r.peaktab;
  const FITSTATE startState = r.fitstate;
  const FIXSEP startFix = r.fixsep;
  auto restore = [&] {
    r.peaktab = startTable;
    r.fitstate = startState;
    r.fixsep = startFix;
  };

  int NITER = 0, IERR = 0;
  double CHISQR = 0.0;
  auto driver = [&] {
    FitHooks hooks;
    TOVDRIV(NITER, IERR, CHISQR, hooks);
  };
  fitBranchHooks().DRAWF2 = drawTotal;
  auto session = [&] {
    std::atomic<bool> done{false};
    submitCommand(1, [&](int) {
      CommandLock lock;
      fitBranch('K');
      done = true;
    });
    waitOnGui([&] { return done.load(); });
  };
  const bench::Paired p = bench::pairedMs(session, driver, opt, restore);
  std::printf("fit_session: %d iterations; boxes shown: %zu, panel lines: %d\n", NITER,
              testmode::records(testmode::kBox).size(), r.textpanel.TBCOUNT);
  bench::printRatio("fit_session",
                    std::to_string(kPeaks) + " peaks with free widths (function 5), " + std::to_string(n) + " points",
                    "fit command, curve and result block", "TOVDRIV alone", p);
  shutdownRuntime();
  return 0;
}
