#pragma once

// The plot of the calculated-spectrum tests: X 0..100 over pixels 100..1100, Y 0..1000 over
// 800 pixels from y 50 up, in a window 900 pixels high; set 1 drawn as a line.

#include "common/records.h"

namespace vexa::test {

inline void setTestPlot() {
  Records& r = records();
  r.plotframe = {100, 50, 1000, 800, 900};
  r.winmetrics.IWINWPX = 1264;
  r.winmetrics.PLOTLIBH = 900;
  PLOTSCALE& s = r.plotscale;
  s.XLOW = 0;
  s.XHIGH = 100;
  s.XSCALE = 10;
  s.YLOW = 0;
  s.YHIGH = 1000;
  s.YSCALE = 0.8;
  s.IPLOT1 = 1;
  r.plottypes.IPLOTTYPE(1) = 1;
}

}  // namespace vexa::test
