#include "plot/ps_plot.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "common/blanks.h"
#include "common/records.h"
#include "output/ps_dash.h"
#include "output/ps_number.h"
#include "output/ps_pen.h"
#include "output/ps_text.h"
#include "plot/axis_format.h"
#include "plot/colors.h"
#include "plot/curves.h"
#include "plot/ps_settings.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

constexpr double kPointsPerMm = 2.8346457;

PsGeometry& geometry() {
  static PsGeometry g;
  return g;
}

void move(double x, double y) { YRPLOT(static_cast<float>(x), static_cast<float>(y), 3); }
void draw(double x, double y) { YRPLOT(static_cast<float>(x), static_cast<float>(y), 2); }
void bar(double x1, double y1, double x2, double y2) {
  move(x1, y1);
  draw(x2, y2);
}

// A calculated-spectrum value as plotted: on a log axis, or hanging from top in absorption.
double calculatedValue(double v, double top, bool logPlot, bool absorption) {
  if (absorption && logPlot) return std::log(std::max(std::exp(top) - v, 1.0));
  if (logPlot) v = std::log(std::max(v, 1.0));
  return absorption ? top - v : v;
}

int sets() {
  const SETSTATE& s = records().setstate;
  return s.MULTISET ? s.NSETS : 1;
}

double bandCount() {
  const SETSTATE& s = records().setstate;
  return s.MULTISET ? (s.NSETS - 1) * s.SETOFFSET + 1.0 : 1.0;
}

// A numeral at (x, y): integer form for 0 decimals, E-form when asked.
void numeral(double x, double y, double n, double value, double angle, int dec, int efmt, int just) {
  const int ndec = dec == 0 ? -1 : dec;
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y), fn = static_cast<float>(n);
  const auto fv = static_cast<float>(value), fa = static_cast<float>(angle);
  if (efmt == 0) QUVNUM(fx, fy, fn, fv, fa, ndec, just);
  else if (efmt == 1) QUVEXP(fx, fy, fn, fv, fa, ndec, just);
}

int numeralLength(double value, int dec, int efmt) {
  std::string t;
  int first = 0, length = 0;
  TNUMERAL(t, first, length, value, dec, efmt);
  return length;
}

void pass1Axes(const PsGeometry& g) {
  const Records& r = records();
  const PUBLAYOUT& p = r.publayout;
  const PUBSETTINGS& s = r.pubsettings;
  const PLOTSCALE& ps = r.plotscale;
  move(g.L, g.B);
  SETLW(static_cast<float>(s.PSLWFRAME));
  const bool xNum = p.NXNUMEVERY >= 1, yNum = p.NAXES >= 2 && p.NYNUMEVERY >= 1;
  if (xNum || yNum) SETFNT(s.IPSNUMFONT);
  const double ystep = p.NYTICKS >= 1 ? (g.ytop - g.ylo) / p.NYTICKS : 0.0;
  const double xstep = p.NXTICKS >= 1 ? (ps.XHIGH - ps.XLOW) / p.NXTICKS : 0.0;
  const double t = p.NYTICKS >= 1 ? (r.setstate.MULTISET ? s.PSAREAH : g.h) / p.NYTICKS : 0.0;
  auto yMajor = [&](int i) { return p.NYNUMEVERY >= 1 && i % p.NYNUMEVERY == 0; };
  auto xMajor = [&](int i) { return p.NXNUMEVERY >= 1 && i % p.NXNUMEVERY == 0; };
  double widest = 0.0;
  if (p.NAXES != 1) {
    for (int i = 0; p.NYTICKS >= 1 && i <= p.NYTICKS; ++i) {
      const double y = g.y0 + i * t;
      draw(g.L, y);
      if (yMajor(i)) {
        draw(g.L + s.PSLONGTIC, y);
        const double v = g.ylo + i * ystep;
        if (s.IPSYNUMVERT != 1) {
          numeral(g.L - 0.5 * g.n, y - 0.5 * g.n, g.n, v, 0.0, p.NYDEC, p.IYEFMT, 2);
          widest = std::max(widest, numeralWidth(numeralLength(v, p.NYDEC, p.IYEFMT), g.n));
        } else {
          numeral(g.L - g.n, y, g.n, v, 90.0, p.NYDEC, p.IYEFMT, 1);
        }
      } else {
        draw(g.L + s.PSSHORTTIC, y);
      }
      move(g.L, y);
    }
    draw(g.L, g.T);
    if (p.NAXES >= 3) {
      for (int i = 0; p.NXTICKS >= 1 && i <= p.NXTICKS; ++i) {
        const double x = g.x0 + i * g.w / p.NXTICKS;
        draw(x, g.T);
        draw(x, g.T - (xMajor(i) ? s.PSLONGTIC : s.PSSHORTTIC));
        move(x, g.T);
      }
      draw(g.R, g.T);
    }
    if (p.NAXES >= 4) {
      if (p.NYTICKS >= 1) {
        move(g.R, g.B);
        for (int i = 0; i <= p.NYTICKS; ++i) {
          const double y = g.y0 + i * t;
          draw(g.R, y);
          draw(g.R - (yMajor(i) ? s.PSLONGTIC : s.PSSHORTTIC), y);
          move(g.R, y);
        }
        draw(g.R, g.T);
      } else {
        draw(g.R, g.B);
      }
    }
  }
  move(g.L, g.B);
  for (int i = 0; p.NXTICKS >= 1 && i <= p.NXTICKS; ++i) {
    const double x = g.x0 + i * g.w / p.NXTICKS;
    draw(x, g.B);
    if (xMajor(i)) {
      draw(x, g.B + s.PSLONGTIC);
      numeral(x, g.B - 2.0 * g.n, g.n, ZORCE(ps.XLOW + i * xstep), 0.0, p.NXDEC, p.IXEFMT, 1);
    } else {
      draw(x, g.B + s.PSSHORTTIC);
    }
    move(x, g.B);
  }
  draw(g.R, g.B);

  const bool xLabel = p.NXLABEL != 0, yLabel = p.NAXES != 1 && p.NYLABEL != 0;
  if (!xLabel && !yLabel) return;
  SETFNT(s.IPSLABFONT);
  if (xLabel)
    PS_TITLE(trimRight(p.XLABEL), s.IPSLABSIZE, g.x0 + g.w / 2, g.B - 2 * g.l - (xNum ? 2 * g.n : 0.0), 0.0, 0.5);
  if (yLabel) {
    double x = g.L - 1.5 * g.l;
    if (p.NYNUMEVERY >= 1) x -= s.IPSYNUMVERT == 1 ? 2 * g.n : widest;
    PS_TITLE(trimRight(p.YLABEL), s.IPSLABSIZE, x, g.y0 + s.PSAREAH / 2, 90.0, 0.5);
  }
}

// The shown points of set k (1 for the working data): X, intensity, weight.
struct SetPoints {
  std::vector<double> x, y, w;
};

SetPoints setPoints(int k) {
  const Records& r = records();
  SetPoints pts;
  if (r.setstate.MULTISET) {
    const SETDATA& d = r.setdata;
    const int first = d.SETFIRST(k), last = d.SETLAST(k);
    if (first < 0 || last < 0) return pts;
    for (int i = first; i <= last; ++i) {
      pts.x.push_back(d.SETX(k, i));
      pts.y.push_back(d.SETI(k, i));
      pts.w.push_back(d.SETW(k, i));
    }
    return pts;
  }
  const DATASET& d = r.dataset;
  for (int i = std::max(r.plotscale.IPLOT1, 1); i <= std::min(r.plotscale.IPLOT2, d.NDATA); ++i) {
    pts.x.push_back(d.XDATA(i));
    pts.y.push_back(d.IDATA(i));
    pts.w.push_back(d.WDATA(i));
  }
  return pts;
}

bool errorBars(int t) { return t == 5 || t == 6 || t == 9 || t == 10 || t == 13 || t == 14; }

struct PagePoint {
  double x, y;
};

// The path of a line type (0 to 3) at the set's end. A path that comes to one page point, within
// a dot of 1/600 inch, would show nothing: it is drawn as the screen draws it, a level of the
// symbol's width around the point, within the frame.
void drawLine(const PsGeometry& g, int type, std::vector<PagePoint> path, double dash, double space) {
  if (path.empty()) return;
  const PUBSETTINGS& s = records().pubsettings;
  constexpr double kDot = 25.4 / 600;
  const PagePoint p = path.front();
  const bool onePoint = std::all_of(path.begin(), path.end(), [&](const PagePoint& q) {
    return std::fabs(q.x - p.x) < kDot && std::fabs(q.y - p.y) < kDot;
  });
  if (onePoint) path = {{std::max(g.L, p.x - s.PSSYMBOL), p.y}, {std::min(g.R, p.x + s.PSSYMBOL), p.y}};
  if (type == 2 || type == 3) {
    std::vector<float> dx, dy;
    for (const PagePoint& q : path) {
      dx.push_back(static_cast<float>(q.x));
      dy.push_back(static_cast<float>(q.y));
    }
    DSHCRV(dx, dy, dash, space, static_cast<float>(s.PSLWGRAPH));
    return;
  }
  move(path.front().x, path.front().y);
  for (std::size_t i = 1; i < path.size(); ++i) draw(path[i].x, path[i].y);
}

void drawSet(const PsGeometry& g, int k) {
  Records& r = records();
  const SETSTATE& st = r.setstate;
  const PUBSETTINGS& s = r.pubsettings;
  const PLOTSCALE& ps = r.plotscale;
  const int who = st.MULTISET ? k : st.ONLYACTIVE ? st.IACTSET : 1;
  const int T = r.plottypes.IPLOTTYPE(who);
  const bool exclude = r.plottypes.EXCLOUT;
  if (!s.PSBW) {
    int& scheme = r.colscheme.ISCHEME;
    const int saved = scheme;
    scheme = 2;
    if (st.MULTISET || st.ONLYACTIVE) QSETCOLOR(who, 3);
    else SETCOLR(0.0f, 0.0f, 1.0f);
    scheme = saved;
  }
  const double off = st.MULTISET ? (k - 1) * st.SETOFFSET * g.h : 0.0;
  const double sz = s.PSSYMBOL;
  const SetPoints pts = setPoints(k);
  std::vector<PagePoint> path;  // of the line types
  double prevY = 0.0;
  bool first = true;
  for (std::size_t j = 0; j < pts.x.size(); ++j) {
    double Y = pts.y[j];
    if (ps.LOGPLOT) Y = std::log(std::max(Y, 1.0));
    double sigma = 0.0;
    if (errorBars(T)) {
      sigma = 1.0 / std::sqrt(pts.w[j]);
      if (ps.LOGPLOT) sigma /= std::max(pts.y[j], st.MULTISET ? 1.0 : 1e-6);
    }
    const double px = g.x0 + (pts.x[j] - ps.XLOW) * g.xs;
    double py = g.y0 + (Y - g.ylo) * g.ys;
    if (py > g.yt) {
      if (T >= 4 && exclude) continue;
      py = g.yt;
    } else if (py < g.y0) {
      if (T >= 4 && exclude) continue;
      py = g.y0;
    }
    const double xl = std::max(g.x0 - s.PSFRAME, px - sz), xr = std::min(g.x0 + g.w + 2 * s.PSFRAME, px + sz);
    double e = 0.0;
    if (T == 5 || T == 6) e = std::max(sigma * g.ys, sz);
    else if (errorBars(T)) e = sigma * g.ys;
    const double lo = std::max(py - e, g.y0), hi = std::min(py + e, g.yt);
    auto vbars = [&] {
      if (e > sz && py - sz > g.y0 && py + sz < g.yt) {
        bar(px, py + sz + off, px, hi + off);
        bar(px, py - sz + off, px, lo + off);
      }
    };
    switch (T) {
      case 0:
        if (!first) path.push_back({px, prevY + off});
        path.push_back({px, py + off});
        break;
      case 1:
      case 2:
      case 3:
        path.push_back({px, py + off});
        break;
      case 4:
        bar(xl, py + off, xr, py + off);
        bar(px, std::max(py - sz, g.y0) + off, px, std::min(py + sz, g.yt) + off);
        break;
      case 5:
        bar(xl, py + off, xr, py + off);
        bar(px, lo + off, px, hi + off);
        break;
      case 6:
        bar(xl, py + off, xr, py + off);
        if (py == g.y0) {
          bar(px, g.y0 + off, px, hi + off);
          bar(xl, hi + off, xr, hi + off);
        } else if (py == g.yt) {
          bar(px, g.yt + off, px, lo + off);
          bar(xl, lo + off, xr, lo + off);
        } else {
          if (py - e >= g.y0) bar(xl, lo + off, xr, lo + off);
          bar(px, lo + off, px, hi + off);
          if (py + e <= g.yt) bar(xl, hi + off, xr, hi + off);
        }
        break;
      case 7:
      case 8:
      case 9:
      case 10:
        CIRCLE(static_cast<float>(px), static_cast<float>(py + off), static_cast<float>(sz), T == 8 || T == 10);
        if (T >= 9) vbars();
        break;
      case 11:
      case 12:
      case 13:
      case 14: {
        const auto x1 = static_cast<float>(px - sz), y1 = static_cast<float>(py - sz + off);
        const auto x2 = static_cast<float>(px + sz), side = static_cast<float>(2 * sz);
        if (T == 11 || T == 13) RECT(x1, y1, x2, y1, side);
        else YR_RECTFILC(x1, y1, x2, y1, side);
        if (T >= 13) vbars();
        break;
      }
      default: break;
    }
    prevY = py;
    first = false;
  }
  if (T >= 0 && T <= 3) drawLine(g, T, std::move(path), s.DASHLEN(who), s.SPACELEN(who));
}

void drawTexts(const PsGeometry& g) {
  const Records& r = records();
  const PLOTTEXTS& t = r.plottexts;
  const PUBSETTINGS& s = r.pubsettings;
  const PLOTSCALE& ps = r.plotscale;
  if (t.NTXT < 1) return;
  SETFNT(s.IPSTXTFONT);
  for (int i = 1; i <= std::min(t.NTXT, PLOTTEXTS::kMaxTexts); ++i) {
    const double px = g.x0 + (t.TXTX(i) - ps.XLOW) * g.xs, py = g.y0 + (t.TXTY(i) - g.ylo) * g.ys;
    if (py < g.y0 || py > g.y0 + s.PSAREAH) continue;
    const int just = t.TXTJUST(i);
    const double frac = just == 0 ? 0.5 : just == 1 ? 1.0 : 0.0;
    if (!s.PSBW) {
      const int c = t.TXTCOL(i) == COLORTAB(1) ? COLORTAB(2) : t.TXTCOL(i);
      SETCOLR(static_cast<float>(c & 0xFF) / 256.0f, static_cast<float>((c >> 8) & 0xFF) / 256.0f,
              static_cast<float>((c >> 16) & 0xFF) / 256.0f);
    }
    PS_TITLE(trimRight(t.TXTSTR(i)), t.TXTSIZE(i), px, py, just == 2 ? 90.0 : 0.0, frac);
  }
}

void drawFunctions() {
  const Records& r = records();
  const int model = r.fitstate.IMODEL;
  if (model >= -10 && model <= -2) {
    if (r.curvevis.ICURVIS(model) != 0) DRAWF2_PS(model);
  } else if (model >= 1) {
    for (int code = -1; code <= 100; ++code)
      if (r.curvevis.ICURVIS(code) != 0) DRAWF2_PS(code);
  }
}

void drawCalculated(const PsGeometry& g) {
  const Records& r = records();
  const PUBSETTINGS& s = r.pubsettings;
  const SETSTATE& st = r.setstate;
  const PLOTSCALE& ps = r.plotscale;
  const CALCSPEC& c = r.calcspec;
  const CSPDERIV& d = r.cspderiv;
  const bool absorption = r.absorption.ABSORPTION;
  SETLW(static_cast<float>(s.PSLWCALC));
  if (!s.PSBW) {
    if (st.IACTSET == 2 && (st.MULTISET || st.ONLYACTIVE)) SETCOLR(0.0f, 0.6875f, 0.0f);
    else SETCOLR(0.6875f, 0.0f, 0.0f);
  }
  if (c.ICSPMODE == 1 || c.ICSPMODE == 3) {
    double top = 0.0, lift = 0.0;
    if (st.MULTISET) {
      const double hb = s.PSAREAH / bandCount();
      lift = hb * (st.IACTSET - 1) * st.SETOFFSET;
      top = g.y0 + hb;
    } else {
      top = g.yt;
    }
    auto height = [&](double v) { return std::min(std::max(g.y0 + (v - ps.YLOW) * s.PSYSCALE, g.y0), top) + lift; };
    const double b0 = height(absorption ? g.ytop : ps.YLOW);
    const double xo = s.PSX0 + d.CSPHALF * s.PSXSCALE;
    for (int j = d.ICSPFIRST; j >= 1 && j <= d.ICSPLAST; ++j) {
      const double px = xo + (c.CSPB * c.CSPX(j) + c.CSPA - ps.XLOW) * s.PSXSCALE;
      move(px, b0);
      draw(px, height(calculatedValue(d.CSPSCALE * c.CSPI(j), g.ytop, ps.LOGPLOT, absorption)));
    }
  }
  if (c.ICSPMODE == 2 || c.ICSPMODE == 3) DRAWF2_PS(-100);
}

}  // namespace

PsGeometry psGeometry() {
  const Records& r = records();
  const PUBSETTINGS& s = r.pubsettings;
  const PLOTSCALE& ps = r.plotscale;
  PsGeometry g;
  g.x0 = s.PSX0;
  g.y0 = s.PSY0;
  g.w = s.PSAREAW;
  g.h = s.PSAREAH / bandCount();
  g.ylo = ps.YLOW;
  g.ys = std::fabs(ps.YHIGH - ps.YLOW) < 1e-20 ? 100000.0 : g.h / (ps.YHIGH - ps.YLOW);
  g.ytop = stackTop();
  g.yt = g.y0 + g.h;
  g.xs = g.w / (ps.XHIGH - ps.XLOW);
  g.L = g.x0 - s.PSFRAME;
  g.B = g.y0 - s.PSFRAME;
  g.R = g.x0 + g.w + s.PSFRAME;
  g.T = g.y0 + s.PSAREAH + s.PSFRAME;
  g.n = s.IPSNUMSIZE * 0.6 / kPointsPerMm;
  g.l = s.IPSLABSIZE * 0.6 / kPointsPerMm;
  return g;
}

std::string PS_PLOT(int ipass) {
  Records& r = records();
  PUBSETTINGS& s = r.pubsettings;
  if (ipass != 2) {
    PsGeometry& g = geometry();
    g = psGeometry();
    s.PSXSCALE = g.xs;
    s.PSYSCALE = g.ys;
    NEWDEV(trimRight(s.PSFILE));
    const PsStatus opened = P_PSINIT(!s.PSLANDSCAPE);
    if (!opened.ok()) return opened.error;
    if (r.publayout.NAXES != 0) pass1Axes(g);
    return {};
  }
  const PsGeometry& g = geometry();
  SETLW(static_cast<float>(s.PSLWGRAPH));
  for (int k = 1; k <= sets(); ++k) drawSet(g, k);
  drawTexts(g);
  if (!s.PSBW) SETCOLR(0.0f, 0.0f, 0.0f);
  if (s.PSFUNC) drawFunctions();
  if (s.PSCALC) drawCalculated(g);
  return {};
}

void PS_TITLE(std::string_view text, int size, double x, double y, double angle, double frac) {
  SRENDER(static_cast<float>(x / 25.4), static_cast<float>(y / 25.4), static_cast<float>(size * 0.6 / kPointsPerMm),
          text, static_cast<float>(angle), static_cast<int>(text.size()), static_cast<float>(frac));
}

void DRAWF2_PS(int which) {
  const Records& r = records();
  const PUBSETTINGS& s = r.pubsettings;
  const SETSTATE& st = r.setstate;
  const PLOTSCALE& ps = r.plotscale;
  const DATASET& d = r.dataset;
  const FITSTATE& f = r.fitstate;
  const bool absorption = r.absorption.ABSORPTION;
  const double step = 0.04233333 / s.PSXSCALE;
  const int who = st.MULTISET || st.ONLYACTIVE ? st.IACTSET : 1;
  double shift = 0.0;
  if (r.plottypes.IPLOTTYPE(who) == 0 && f.IFIRST >= 1 && f.IFIRST + 1 <= d.NDATA)
    shift = (d.XDATA(f.IFIRST + 1) - d.XDATA(f.IFIRST)) / 2;
  const double xo = s.PSX0 + shift * s.PSXSCALE;
  double start = 0.0, end = 0.0;
  if (which == -100 || (f.IMODEL == -2 && r.polyfit.POLYWHOLE)) {
    start = ps.XLOW - shift;
    end = ps.XHIGH - shift;
  } else {
    const int a = std::max(f.IFIRST, ps.IPLOT1), b = std::min(f.ILAST, ps.IPLOT2);
    if (a < 1 || b > d.NDATA || a > b) return;
    start = d.XDATA(a) - shift;
    end = d.XDATA(b) - shift;
  }
  const bool dashed = which != -100 ? s.PSFUNCDASH : s.PSCALCDASH;
  const double top = st.MULTISET ? s.PSY0 + s.PSAREAH / bandCount() : s.PSY0 + s.PSAREAH;
  const double lift = st.MULTISET ? (top - s.PSY0) * (st.IACTSET - 1) * st.SETOFFSET : 0.0;
  auto point = [&](double x, double& px, double& py) {
    double v = GFUNCS(x, which);
    if (which != -100) v = ps.LOGPLOT ? std::log(std::max(v, 1.0)) : v;
    else v = calculatedValue(v, ps.YHIGH, ps.LOGPLOT, absorption);
    px = xo + (x - ps.XLOW) * s.PSXSCALE;
    py = std::min(std::max(s.PSY0 + (v - ps.YLOW) * s.PSYSCALE, s.PSY0), top) + lift;
  };
  std::vector<float> bx, by;
  double px = 0.0, py = 0.0;
  point(start, px, py);
  if (dashed) bx.push_back(static_cast<float>(px)), by.push_back(static_cast<float>(py));
  else move(px, py);
  const double width = which == -100 ? s.PSLWCALC : s.PSLWFUNC;
  SETLW(static_cast<float>(width));
  for (int u = 1; u <= 100000; ++u) {
    const double x = start + u * step;
    if (x >= end) break;
    point(x, px, py);
    if (dashed) bx.push_back(static_cast<float>(px)), by.push_back(static_cast<float>(py));
    else draw(px, py);
  }
  if (dashed) {
    const int e = which == -100 ? 152 : 151;
    DSHCRV(bx, by, s.DASHLEN(e), s.SPACELEN(e), static_cast<float>(width));
  }
}

}  // namespace vexa
