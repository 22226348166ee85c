#include "calcspec/overlay.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "common/colscheme.h"
#include "common/records.h"
#include "engine/fvoigt.h"

namespace vexa {

namespace {

constexpr double kGaussExp = 2.772588722;   // 4 ln 2
constexpr double kVoigtX = 1.6651092;       // 2 sqrt(ln 2)
constexpr double kVoigtY = 0.832554611;     // sqrt(ln 2)
constexpr double kPixelLimit = 1.0e6;        // far beyond any window, well inside int

// Pixel conversions in double, clamped before they become integers: a large Norm must not
// overflow them.
int toPixel(double v) { return static_cast<int>(std::clamp(v, -kPixelLimit, kPixelLimit)); }

struct Frame {
  const Records& r;
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& s = r.plotscale;
  const SETSTATE& st = r.setstate;
  bool absorption = r.absorption.ABSORPTION;
  int hpix = 0;

  int xpix(double x) const {
    return toPixel((x - s.XLOW) * s.XSCALE + 0.5) + f.IX0 + hpix;
  }
  int limitY(int y) const {
    if (st.MULTISET) {
      const CspBand b = cspBand(r);
      return std::min(y, f.IY0 + b.height) + b.offset;
    }
    return std::min(y, f.IY0 + f.IPLOTH);
  }
  int yOf(double v) const {
    return std::max(f.IY0, f.IY0 + toPixel((v - s.YLOW) * s.YSCALE + 0.5));
  }
  int ypix(double v) const {
    double w;
    if (absorption && s.LOGPLOT) {
      w = std::log(std::max(std::exp(s.YHIGH) - v, 1.0));
    } else {
      w = s.LOGPLOT ? std::log(std::max(v, 1.0)) : v;
      if (absorption) w = s.YHIGH - w;
    }
    return limitY(yOf(w));
  }
  PixelPair point(double x, double v) const { return {xpix(x), f.IWINH - ypix(v)}; }
};

std::optional<int> overlayColour(const Records& r, bool erase) {
  const COLSCHEME& c = r.colscheme;
  if (erase) return c.PLOTBW ? COLORTAB(1) : c.IBKCOL;
  if (c.PLOTBW) return COLORTAB(2);
  const SETSTATE& st = r.setstate;
  const bool several = st.MULTISET || st.ONLYACTIVE;
  if (c.ISCHEME == 1) return several && st.IACTSET == 5 ? COLORTAB(5) : COLORTAB(4);
  if (c.ISCHEME == 2) return several && st.IACTSET == 2 ? COLORTAB(11) : COLORTAB(10);
  return std::nullopt;  // another scheme keeps the colour in force
}

double halfChannel(const Records& r) {
  const SETSTATE& st = r.setstate;
  const int set = st.MULTISET || st.ONLYACTIVE ? st.IACTSET : 1;
  if (r.plottypes.IPLOTTYPE(set) != 0) return 0.0;
  const int i = r.plotscale.IPLOT1;
  const auto& X = r.dataset.XDATA;
  if (i < 1 || i + 1 > X.size()) return 0.0;
  return 0.5 * (X(i + 1) - X(i));
}

void linesInRange(const CALCSPEC& cs, CSPDERIV& cd, const PLOTSCALE& s, double h) {
  auto p = [&](int i) { return cs.CSPA + cs.CSPB * cs.CSPX(i); };
  if (cs.NCSPPEAK == 1) {
    cd.ICSPFIRST = cd.ICSPLAST = 1;
    cd.CSPIMAX = cs.CSPI(1);
    return;
  }
  int first = 1;
  while (first < cs.NCSPPEAK && p(first) < s.XLOW - h) ++first;
  cd.ICSPFIRST = cd.ICSPLAST = first;
  cd.CSPIMAX = cs.CSPI(first);
  for (int i = first + 1; i <= cs.NCSPPEAK && p(i) <= s.XHIGH - h; ++i) {
    cd.ICSPLAST = i;
    cd.CSPIMAX = std::max(cd.CSPIMAX, cs.CSPI(i));
  }
}

double gaussSp(double A, double d, double fwhm) {
  const float e = static_cast<float>(-kGaussExp * (d / fwhm) * (d / fwhm));
  return A * std::exp(static_cast<double>(e));
}

// The profile polyline in "Best" quality: every line at every pixel.
std::vector<PixelPair> bestProfile(const CSPDERIV& cd, const Frame& fr) {
  const PLOTSCALE& s = fr.s;
  const double h = cd.CSPHALF;
  std::vector<PixelPair> pts;
  for (int k = 0; k < kMaxCspPoints; ++k) {
    const double x = s.XLOW - h + k / s.XSCALE;
    if (x >= s.XHIGH - h || fr.xpix(x) >= fr.f.IX0 + fr.f.IPLOTW - 1) break;
    pts.push_back(fr.point(x, CSPFUNC(x)));
  }
  return pts;
}

// "Normal" quality: a line only within the reach where it can move a pixel.
std::vector<PixelPair> normalProfile(CALCSPEC& cs, CSPDERIV& cd, const Frame& fr) {
  const PLOTSCALE& s = fr.s;
  const double h = cd.CSPHALF;
  double w = cs.CSPFWHMG;
  if (cs.ICSPPROF == 1) w = cs.CSPFWHML;
  if (cs.ICSPPROF == 2) w = cs.CSPFWHMG / 2 <= cs.CSPFWHML ? cs.CSPFWHML : cs.CSPFWHMG;
  const double g = s.LOGPLOT ? (std::exp(s.YHIGH) - std::exp(s.YLOW)) / fr.f.IPLOTH : 1.0 / s.YSCALE;
  const int first = cd.ICSPFIRST, last = cd.ICSPLAST;
  std::vector<double> reach(static_cast<std::size_t>(last - first + 1), 0.0);
  double R = 0.0;
  if (cs.ICSPPROF != 0) cd.CSPLORW = w * w;
  for (int i = first; i <= last; ++i) {
    const double A = cd.CSPSCALE * cs.CSPI(i);
    double ri = 0.0;
    if (A >= g) {
      ri = cs.ICSPPROF == 0 ? w * std::sqrt(std::log(A / g) / kGaussExp)
                            : std::sqrt((A / g - 1.0) * w * w / 4.0);
    }
    reach[static_cast<std::size_t>(i - first)] = ri;
    R = std::max(R, ri);
  }
  auto p = [&](int i) { return cs.CSPA + cs.CSPB * cs.CSPX(i); };
  auto r = [&](int i) { return reach[static_cast<std::size_t>(i - first)]; };
  auto term = [&](int i, double x) {
    const double A = cd.CSPSCALE * cs.CSPI(i);
    const double d = x - p(i);
    return cs.ICSPPROF == 0 ? gaussSp(A, d, cs.CSPFWHMG) : cspProfile(cs, cd, A, d);
  };
  const double x0 = std::max(s.XLOW - h, p(first) - R - h);
  const double x1 = std::min(s.XHIGH - h, p(last) + R - h);
  std::vector<PixelPair> pts;
  double S = cs.CSPBCG;
  for (int j = first; j <= last && p(j) - R <= x0; ++j)
    if (r(j) >= 1e-10 && p(j) - r(j) <= x0) S += term(j, x0);
  pts.push_back(fr.point(x0, S));
  int passed = 0;
  for (int k = 1; k < kMaxCspPoints; ++k) {
    const double x = x0 + k / s.XSCALE;
    if (x >= x1 || fr.xpix(x) >= fr.f.IX0 + fr.f.IPLOTW - 1) break;
    S = cs.CSPBCG;
    for (int j = first + passed; j <= last && p(j) - R <= x; ++j) {
      if (p(j) + R < x) {
        ++passed;
        continue;
      }
      if (r(j) >= 1e-10 && p(j) - r(j) <= x && x <= p(j) + r(j)) S += term(j, x);
    }
    pts.push_back(fr.point(x, S));
  }
  return pts;
}

}  // namespace

double cspProfile(const CALCSPEC& cs, const CSPDERIV& cd, double A, double d) {
  switch (cs.ICSPPROF) {
    case 1: return A * cd.CSPLORW / (4.0 * d * d + cd.CSPLORW);
    case 2: return A * FVOIGT(d * kVoigtX / cs.CSPFWHMG, cd.CSPVRATIO) / cd.CSPVOIGT0;
    default: return A * std::exp(-kGaussExp * (d / cs.CSPFWHMG) * (d / cs.CSPFWHMG));
  }
}

double CSPFUNC(double X) {
  const Records& r = records();
  const CALCSPEC& cs = r.calcspec;
  const CSPDERIV& cd = r.cspderiv;
  double S = cs.CSPBCG;
  if (cd.ICSPFIRST < 1) return S;
  const int last = std::min(cd.ICSPLAST, cs.CSPX.size());
  for (int i = cd.ICSPFIRST; i <= last; ++i)
    S += cspProfile(cs, cd, cd.CSPSCALE * cs.CSPI(i), X - (cs.CSPA + cs.CSPB * cs.CSPX(i)));
  return S;
}

CspBand cspBand(const Records& r) {
  const SETSTATE& st = r.setstate;
  CspBand b;
  b.height = static_cast<int>(r.plotframe.IPLOTH / ((st.NSETS - 1) * st.SETOFFSET + 1.0));
  b.offset = static_cast<int>((st.IACTSET - 1) * st.SETOFFSET * b.height);
  return b;
}

double cspDefaultNorm(const PLOTSCALE& s, bool absorption) {
  if (absorption)
    return s.LOGPLOT ? (std::exp(s.YHIGH) - std::exp(s.YLOW)) / 2.0 : (s.YHIGH - s.YLOW) / 2.0;
  return s.LOGPLOT ? std::exp((s.YHIGH + s.YLOW) / 2.0) : (s.YHIGH + s.YLOW) / 2.0;
}

void cspPlot(const CspPen& pen) {
  Records& r = records();
  CALCSPEC& cs = r.calcspec;
  CSPDERIV& cd = r.cspderiv;
  const int request = cs.ICSPERASE;
  cs.ICSPERASE = 0;
  if (cs.ICSPTYPE == -1 || cs.ICSPMODE == 0 || cs.NCSPPEAK < 1 || cs.CSPX.size() < cs.NCSPPEAK)
    return;
  const PLOTSCALE& s = r.plotscale;
  if (cs.CSPA + cs.CSPB * cs.CSPX(1) > s.XHIGH || cs.CSPA + cs.CSPB * cs.CSPX(cs.NCSPPEAK) < s.XLOW) {
    cd.ICSPFIRST = -1;
    return;
  }
  if (const std::optional<int> c = overlayColour(r, request == 1)) pen.color(*c);
  auto kept = [&] {
    const int n = std::min(cs.NCSPPTS, cs.CSPCURVE.size());
    pen.polyline(std::span<const PixelPair>(cs.CSPCURVE.v.data(), static_cast<std::size_t>(std::max(n, 0))));
  };
  if (cs.ICSPMODE == 2 && request != 0) return kept();

  cd.CSPHALF = halfChannel(r);
  const double h = cd.CSPHALF;
  linesInRange(cs, cd, s, h);
  if (cs.CSPDEFNORM) cs.CSPNORM = cspDefaultNorm(s, r.absorption.ABSORPTION);
  // Every line in range of intensity 0: a flat spectrum rather than a division by zero.
  cd.CSPSCALE = cd.CSPIMAX != 0.0 ? cs.CSPNORM / cd.CSPIMAX : 0.0;

  Frame fr{r};
  fr.hpix = toPixel(s.XSCALE * h + 0.5);
  if (cs.ICSPMODE == 1 || cs.ICSPMODE == 3) {
    const double t = fr.absorption ? s.YHIGH : s.YLOW;
    const int y0 = fr.limitY(fr.yOf(t));
    for (int i = cd.ICSPFIRST; i <= cd.ICSPLAST; ++i)
      pen.bar(fr.xpix(cs.CSPA + cs.CSPB * cs.CSPX(i)), y0, fr.ypix(cd.CSPSCALE * cs.CSPI(i)));
    if (cs.ICSPMODE == 1) return;
  }
  if (request != 0) return kept();

  if (cs.ICSPPROF == 2) {
    cd.CSPVRATIO = cs.CSPFWHML / cs.CSPFWHMG * kVoigtY;
    cd.CSPVOIGT0 = FVOIGT(0.0, cd.CSPVRATIO);
  }
  if (cs.ICSPPROF == 1) cd.CSPLORW = cs.CSPFWHML * cs.CSPFWHML;
  std::vector<PixelPair> pts = cs.ICSPQUAL == 1 ? bestProfile(cd, fr) : normalProfile(cs, cd, fr);
  if (cs.CSPCURVE.size() < static_cast<int>(pts.size())) cs.CSPCURVE.v.resize(pts.size());
  std::copy(pts.begin(), pts.end(), cs.CSPCURVE.v.begin());
  cs.NCSPPTS = static_cast<int>(pts.size());
  pen.polyline(pts);
}

}  // namespace vexa
