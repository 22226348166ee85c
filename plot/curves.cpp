#include "plot/curves.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <span>

#include "common/colscheme.h"
#include "common/records.h"
#include "common/sp.h"
#include "engine/fvoigt.h"
#include "engine/model.h"
#include "engine/orthopoly.h"
#include "plot/canvas.h"
#include "plot/hooks.h"
#include "plot/zorce.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

constexpr int kMaxCurvePoints = 10001;

// PIXBUF and the marks are shared by every thread that draws curves.
std::mutex& curveMutex() {
  static std::mutex m;
  return m;
}

double background(const Records& r, double X) {
  const FITSTATE& fs = r.fitstate;
  if (fs.NBCG < 2) return r.peaktab.BCGCONST;
  double b = fs.BCG(1);
  double p = 1.0;
  for (int j = 2; j <= fs.NBCG; ++j) {
    p *= X - fs.BCGX0;
    b += fs.BCG(j) * p;
  }
  return b;
}

double peakTerm(const Records& r, double X, int k) {
  const PEAKTAB& pt = r.peaktab;
  const int model = r.fitstate.IMODEL;
  const double d = X - pt.PKPOS(k);
  if (model <= 7) {
    const double c = r.publayout.IPUBSCREEN == 1 ? 3.0 : 2.0;
    const double w = pt.PKFWHM(k);
    if (std::fabs(d) > c * w) return 0.0;
    const double t = sp(2.35482f) * d / w;
    return pt.PKINT(k) * std::exp(-0.5 * t * t);
  }
  if (model <= 9) {
    const double w2 = pt.PKFWHM(k) * pt.PKFWHM(k);
    return pt.PKINT(k) * w2 / (4.0 * d * d + w2);
  }
  if (model <= 13) {
    const bool ownG = model == 11 || model == 13;
    const bool ownL = model == 12 || model == 13;
    const double G = ownG ? pt.PKFWHM(k) : pt.FWHMC;
    const double L = ownL ? pt.PKFWHML(k) : pt.FWHMLC;
    const double u = 1.6651092 * d / G;
    const double v = 0.832554611 * L / G;
    return pt.PKINT(k) * FVOIGT(u, v) / pt.PKVOIGT0(k);
  }
  return 0.0;
}

int shownSet(const SETSTATE& st) { return st.ONLYACTIVE || st.MULTISET ? st.IACTSET : 1; }

}  // namespace

std::function<double(double)>& CSPFUNC() {
  static std::function<double(double)> f = [](double) { return 0.0; };
  return f;
}

double GFUNCS(double X, int WHICH) {
  const Records& r = records();
  if (WHICH == -2) return ORTO2(r.polyfit, X, r.polyfit.NDEG);
  if (WHICH == -100) return CSPFUNC()(X);
  if (WHICH >= MINMODEL && WHICH <= -3) {
    const FITCONTROL& fc = r.fitcontrol;
    int err = 0;
    return FUNCTN(X, std::span<const double>(fc.NSPFPAR.data(), 5), WHICH, fc.NSPFNTERMS, err);
  }
  const double b = background(r, X);
  if (WHICH == 0) return b;
  if (WHICH >= 1) return b + peakTerm(r, X, WHICH);
  double y = b;
  for (int k = 1; k <= r.fitstate.NPEAK; ++k) y += peakTerm(r, X, k);
  return y;
}

void DRAWF2(int WHICH, CurveDumpSink* sink) {
  std::lock_guard lock(curveMutex());
  Records& r = records();
  const PLOTSCALE& ps = r.plotscale;
  const PLOTFRAME& f = r.plotframe;
  const FITSTATE& fs = r.fitstate;
  const SETSTATE& st = r.setstate;
  const DATASET& d = r.dataset;
  const bool dump = r.plotcontrol.CURVEDUMP;
  if (dump && !sink) return;
  if (ps.XSCALE <= 0.0 || d.NDATA < 1) return;

  double h = 1.0 / ps.XSCALE;
  if (dump || r.publayout.IPUBSCREEN == 1) h /= 2.0;

  double s = 0.0;
  const int set = shownSet(st);
  if (r.plottypes.IPLOTTYPE(set) == 0 && fs.IFIRST >= 1 && fs.IFIRST < d.NDATA)
    s = (d.XDATA(fs.IFIRST + 1) - d.XDATA(fs.IFIRST)) / 2.0;
  const int spx = static_cast<int>(std::trunc(s * ps.XSCALE + 0.5));

  double start, end;
  if (WHICH == -2 && r.polyfit.POLYWHOLE) {
    start = ps.XLOW - s;
    end = ps.XHIGH - s;
  } else {
    const int i1 = std::clamp(std::max(fs.IFIRST, ps.IPLOT1), 1, d.NDATA);
    const int i2 = std::clamp(std::min(fs.ILAST, ps.IPLOT2), 1, d.NDATA);
    start = d.XDATA(i1) - s;
    end = d.XDATA(i2) - s;
  }

  // The band of the curve: the whole plot, or the active set's band.
  double top = f.IY0 + f.IPLOTH;
  int off = 0;
  if (st.MULTISET) {
    const int H = static_cast<int>(f.IPLOTH / ((st.NSETS - 1) * st.SETOFFSET + 1));
    top = f.IY0 + H;
    off = static_cast<int>(H * (st.IACTSET - 1) * st.SETOFFSET);
  }

  auto value = [&](double x) {
    double y = GFUNCS(x, WHICH);
    if (ps.LOGPLOT) y = std::log(std::max(y, 1.0));
    return y;
  };
  // Bounded in double before the conversion, so no value can overflow the integer.
  auto pixel = [&](double x, double y) {
    const double px = f.IX0 + spx + std::trunc((x - ps.XLOW) * ps.XSCALE + 0.5);
    double p = (y - ps.YLOW) * ps.YSCALE;
    if (std::isnan(p)) p = -100000.0;
    p = std::max(p, -100000.0);
    double py = std::max(f.IY0 + std::trunc(p + 0.5), static_cast<double>(f.IY0));
    py = std::min(py, top) + off;
    const double cx = std::clamp(px, -32768.0, 32767.0);
    return PixelPair{static_cast<std::int32_t>(cx), static_cast<std::int32_t>(f.IWINH - py)};
  };

  std::vector<PixelPair>& buf = r.pixbuf.PIXBUF.v;
  if (dump) {
    sink->header(WHICH);
    sink->point(ZORCE(start), value(start));
  } else {
    buf.clear();
    buf.push_back(pixel(start, value(start)));
  }
  for (int i = 1; i < kMaxCurvePoints; ++i) {
    const double x = start + i * h;
    if (x >= end) break;
    const double y = value(x);
    if (dump)
      sink->point(ZORCE(x), y);
    else
      buf.push_back(pixel(x, y));
  }
  if (dump) return;

  PlotCanvas& c = plotCanvas();
  c.setColor(r.colscheme.PLOTBW ? COLORTAB(2) : r.colscheme.IFGCOL);
  c.polyline(buf);
  r.curvevis.ICURVIS(std::clamp(WHICH, MINMODEL, CURVEVIS::kMaxCode)) = 1;
  r.curvevis.CURVESON = true;
}

void CLEARVIS() {
  std::lock_guard lock(curveMutex());
  CURVEVIS& cv = records().curvevis;
  cv.ICURVIS.v.fill(0);
  cv.CURVESON = false;
}

void CLEAR02(int MODE) {
  Records& r = records();
  int& redraw = r.plotcontrol.IREDRAW;
  PlotCanvas& c = plotCanvas();
  CanvasBatch batch(c);
  if (MODE == 0) {
    redraw = 0;
    ZORHIS();
    return;
  }
  if (MODE == 2) {
    redraw = -3;
    ZORHIS();
  } else if (MODE == -2 || MODE == -3) {
    redraw = -2;
    ZORHIS();
    const CALCSPEC& cs = r.calcspec;
    if (MODE == -3 && cs.ICSPTYPE != -1 && cs.ICSPMODE > 0) {
      r.calcspec.ICSPERASE = -1;
      plotHooks().CSPPLOT();
    }
  }
  const CURVEVIS& cv = r.curvevis;
  const int model = r.fitstate.IMODEL;
  if (!cv.CURVESON || model == 20) return;
  if (model <= -2) {
    if (model >= MINMODEL && cv.ICURVIS(model) == 1) DRAWF2(model);
  } else if (model >= 1) {
    for (int k = -1; k <= CURVEVIS::kMaxCode; ++k)
      if (cv.ICURVIS(k) == 1) DRAWF2(k);
  }
}

void useCurves() {
  plotHooks().CLEARVIS = CLEARVIS;
  plotHooks().CLEAR02 = CLEAR02;
}

}  // namespace vexa
