#pragma once

// The graphics window of a w x h screen, as the start-up sizes it, and a spectrum to draw in
// it, for the plot benchmarks.

#include <cmath>
#include <random>

#include "common/records.h"
#include "platform/surface.h"
#include "plot/zorlim.h"

namespace vexa::bench {

inline void sizeGraphicsWindow(int w, int h) {
  WINMETRICS& m = records().winmetrics;
  m.IWINWPX = w;
  m.IWINHPX = h;
  m.ICHARW = 8;
  m.IROWH = 16;
  m.IROWS = h / 16;
  m.ICOLS = w / 8;
  m.PLOTLIBH = h;
  setWorkingPlotFrame();
  surface(0).resize(w, h);
}

// n points over 400..440 with one peak at 422 on a noisy background of 120, shown whole.
inline void loadNoisyPeak(int n, std::mt19937& rng) {
  Records& r = records();
  std::normal_distribution<double> noise(0.0, 30.0);
  DATASET& d = r.dataset;
  d.NDATA = n;
  d.XDATA.allocate(n);
  d.IDATA.allocate(n);
  d.WDATA.allocate(n, 1.0);
  for (int i = 1; i <= n; ++i) {
    const double x = 400.0 + 40.0 * (i - 1) / (n - 1);
    d.XDATA(i) = x;
    d.IDATA(i) = 120 + 2500 * std::exp(-0.5 * std::pow((x - 422.0) / 0.2, 2)) + noise(rng);
  }
  r.plotbuf.PLOTBUF.allocate(2 * n);
  r.plotscale.RCH1 = 1;
  r.plotscale.RCH2 = n;
  r.plotcontrol.KEEPFIT = 1;
}

}  // namespace vexa::bench
