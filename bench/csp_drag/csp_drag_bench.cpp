// A calculated spectrum of 5000 lines dragged over a 100,000-point spectrum in a 1264 x 912
// graphics window: one Move step in "Normal" quality (erase, fast redraw of the data, draw at
// the new position) and one drawing in "Best" quality, each as a ratio to the fast redraw of
// the data alone (CLEAR02 -2) in the same run.

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "calcspec/window/calcspec_window.h"
#include "bench/graphics_window.h"
#include "bench/timing.h"
#include "common/records.h"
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

  const bench::Options opt(argc, argv);
  const int n = opt.quick ? 2000 : 100000, lines = opt.quick ? 100 : 5000, w = 1264, h = 912;
  Records& r = records();
  bench::sizeGraphicsWindow(w, h);
  useGraphicsWindowCanvas();
  useCurves();
  installCalcSpectrum();

  std::mt19937 rng(1);
  std::uniform_real_distribution<double> position(400.5, 439.5), strength(1.0, 100.0);
  bench::loadNoisyPeak(n, rng);
  r.plottypes.IPLOTTYPE(1) = 1;
  ZORLIM();

  CALCSPEC& cs = r.calcspec;
  std::vector<double> x(lines);
  for (double& v : x) v = position(rng);
  std::sort(x.begin(), x.end());
  cs.CSPX.v = x;
  cs.CSPI.allocate(lines);
  for (double& v : cs.CSPI.v) v = strength(rng);
  cs.NCSPPEAK = lines;
  cs.ICSPTYPE = 1;
  cs.ICSPMODE = 2;
  cs.ICSPPROF = 2;
  cs.CSPA = 0.0;
  cs.CSPB = 1.0;
  cs.CSPFWHMG = 0.05;
  cs.CSPFWHML = 0.02;
  cs.CSPDEFNORM = true;
  cs.CSPCURVE.allocate(w);
  CSPPLOT();

  auto data = [] { CLEAR02(-2); };
  double shift = 0.01;
  auto step = [&] {
    cs.ICSPQUAL = 0;
    cs.ICSPERASE = 1;
    CSPPLOT();
    CLEAR02(-2);
    cs.CSPA += shift;
    shift = -shift;
    CSPPLOT();
  };
  auto best = [&] {
    cs.ICSPQUAL = 1;
    cs.ICSPERASE = 0;
    CSPPLOT();
  };
  const std::string kase = std::to_string(lines) + " Voigt lines over " + std::to_string(n) + " points";
  bench::printRatio("csp_drag", kase, "Move step, Normal", "CLEAR02(-2)", bench::pairedMs(step, data, opt));
  bench::printRatio("csp_drag", kase, "drawing, Best", "CLEAR02(-2)", bench::pairedMs(best, data, opt));
  shutdownRuntime();
  return 0;
}
