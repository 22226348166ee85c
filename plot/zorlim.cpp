#include "plot/zorlim.h"

#include <cmath>

#include "common/records.h"
#include "plot/canvas.h"
#include "plot/dishis.h"
#include "plot/hooks.h"

namespace vexa {

void widenEqualEdges(double& low, double& high) {
  if (low != high || !std::isfinite(low)) return;
  const double x = low;
  // Whole units while the page numerals are whole numbers, up to 999999 at the edges; beyond, a
  // thousandth of the power of ten at or above the point: the unit of its third significant digit
  // (1234567: 1210000..1250000), of its fourth at a power of ten itself (1000000: 998000..1002000),
  // which the exponential numerals show with their three decimals.
  constexpr double kLargestWhole = 999999.0;
  const double unit = std::fabs(std::round(x)) + 2.0 <= kLargestWhole
                          ? 1.0
                          : std::pow(10.0, std::ceil(std::log10(std::fabs(x))) - 3.0);
  // Two units either side: the default four tick intervals fall on whole units too.
  const double centre = unit * std::round(x / unit);
  low = centre - 2.0 * unit;
  high = centre + 2.0 * unit;
  if (std::isfinite(low) && std::isfinite(high)) return;
  // At the end of the doubles the point stands at the edge that is left.
  low = x > 0.0 ? x - 4.0 * unit : x;
  high = x > 0.0 ? x : x + 4.0 * unit;
}

namespace {

// Shown channels of every set for the X range XLOW..XHIGH.
void setRanges(Records& r) {
  SETSTATE& st = r.setstate;
  SETDATA& sd = r.setdata;
  const PLOTSCALE& ps = r.plotscale;
  if (!sd.SETFIRST.allocated() || !sd.SETLAST.allocated()) return;
  for (int k = 1; k <= st.NSETS; ++k) {
    if (st.SAMEX || k == st.IACTSET) {
      sd.SETFIRST(k) = ps.IPLOT1;
      sd.SETLAST(k) = ps.IPLOT2;
      continue;
    }
    const int n = sd.SETNPTS(k);
    sd.SETFIRST(k) = -1;
    sd.SETLAST(k) = -1;
    if (n < 1 || !(sd.SETX(k, 1) < ps.XHIGH && sd.SETX(k, n) > ps.XLOW)) continue;
    int first = 1;
    while (first <= n && sd.SETX(k, first) < ps.XLOW) ++first;
    int last = n;
    for (int j = first; j <= n; ++j) {
      if (sd.SETX(k, j) > ps.XHIGH) {
        last = j - 1;
        break;
      }
    }
    sd.SETFIRST(k) = first;
    sd.SETLAST(k) = last;
  }
}

}  // namespace

void ZORLIM() {
  Records& r = records();
  PLOTSCALE& ps = r.plotscale;
  const int ndata = r.dataset.NDATA;
  if (ps.RCH1 <= 0.0) ps.RCH1 = 1.0;
  if (ps.RCH2 > ndata) ps.RCH2 = ndata;
  if (ps.RCH2 > ps.RCH1) {
    ps.IPLOT1 = static_cast<int>(ps.RCH1);
    ps.IPLOT2 = static_cast<int>(ps.RCH2);
  } else {
    ps.IPLOT1 = 1;
    ps.IPLOT2 = ndata;
  }
  if (ndata >= 1) {
    if (ps.XUNITS != 1) {
      ps.XLOW = r.dataset.XDATA(ps.IPLOT1);
      ps.XHIGH = r.dataset.XDATA(ps.IPLOT2);
    }
    widenEqualEdges(ps.XLOW, ps.XHIGH);
    ps.XSCALE = r.plotframe.IPLOTW / (ps.XHIGH - ps.XLOW);
    if (r.setstate.MULTISET || r.setstate.ONLYACTIVE) setRanges(r);
  }
  ZORHIS();
  if (r.plotcontrol.KEEPFIT == 0) plotHooks().RESET();
}

void ZORHIS() {
  Records& r = records();
  PlotHooks& h = plotHooks();
  PlotCanvas& c = plotCanvas();
  CanvasBatch batch(c);
  int& redraw = r.plotcontrol.IREDRAW;
  if (redraw >= 0) {
    c.clear();
    h.WRTB2SCREEN();
    h.WRITESTATUSWIN(0);
    h.CLEARVIS();
  } else if (redraw == -3) {
    c.clear();
    h.WRITESTATUSWIN(0);
    h.WRTB2SCREEN();
    redraw = 0;
  }
  double ymax = r.plotscale.YMAXREQ;
  double ymin = r.plotscale.YMINREQ;
  DISHIS(ymax, ymin);
}

void setWorkingPlotFrame() {
  Records& r = records();
  const WINMETRICS& w = r.winmetrics;
  PLOTFRAME& f = r.plotframe;
  f.IX0 = 27 * w.ICHARW + 18;
  f.IY0 = 4 * w.IROWH + 18;
  f.IPLOTW = w.IWINWPX - f.IX0 - 20;
  f.IPLOTH = w.IWINHPX - f.IY0 - 4 - r.boxtable.FRAMEOFF;
  f.IWINH = w.IWINHPX;
}

}  // namespace vexa
