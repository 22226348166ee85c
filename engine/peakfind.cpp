#include "engine/peakfind.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/sp.h"

namespace vexa {
namespace {

const double kTiny = sp(1e-20f);
const double kFloor = sp(1e-6f);
constexpr double kFwhmPerSigma = 2.35482;
constexpr int kWideRegion = 492;

// The most recent points of the search, point p (1 at IFIRST) at slot (p - 1) mod size.
// The size keeps a region of up to kWideRegion points, the point before it and the
// derivative window of K points after it.
class Ring {
 public:
  explicit Ring(int K) : size_(std::max(500, kWideRegion + 2 + K)), slots_(static_cast<std::size_t>(size_)) {}
  struct Point {
    double x = 0.0, n = 0.0, d1 = 0.0, d2 = 0.0;
  };
  Point& operator()(int p) { return slots_[static_cast<std::size_t>((p - 1) % size_)]; }

 private:
  int size_;
  std::vector<Point> slots_;
};

class Search {
 public:
  Search(Records& r, const std::array<double, 5>& P) : r_(r), P_(P) {}
  PeakFindResult run(PeakFindHooks& hooks);

 private:
  double net(int i) const {
    const double y = r_.dataset.IDATA(i);
    const double b = r_.peaktab.BCGCONST;
    return r_.absorption.ABSORPTION ? b - y : y - b;
  }
  void read(int p);
  void evaluate(int S, int E, PeakFindHooks& hooks);
  // The point before S: from the ring, or at the start of the search from the data.
  Ring::Point before(int S);

  Records& r_;
  const std::array<double, 5>& P_;
  int first_ = 0, K_ = 1, NMIN_ = 1;
  bool fixedWidth_ = false;
  double XA_ = 0.0, XB_ = 0.0, HMIN_ = 0.0;
  Ring ring_{1};
  bool xIncreased_ = true;
  double runMax_ = 0.0, runMaxX_ = 0.0, startX_ = 0.0;
  bool stop_ = false;
  PeakFindResult res_;
};

void Search::read(int p) {
  const int i = first_ + p - 1;
  Ring::Point& pt = ring_(p);
  pt.x = r_.dataset.XDATA(i);
  pt.n = net(i);
  if (p > 1) xIncreased_ = pt.x > ring_(p - 1).x;
}

Ring::Point Search::before(int S) {
  if (S > 1) return ring_(S - 1);
  Ring::Point pt;
  if (first_ > 1) {
    pt.x = r_.dataset.XDATA(first_ - 1);
    pt.n = net(first_ - 1);
  } else {
    // No point before the data: the step ahead and the point's own level.
    pt.x = ring_(1).x - (ring_(2).x - ring_(1).x);
    pt.n = ring_(1).n;
  }
  return pt;
}

void Search::evaluate(int S, int E, PeakFindHooks& hooks) {
  const PEAKTAB& pt = r_.peaktab;
  double position = 0.0, hmax = 0.0, width = 0.0;
  bool estimated = false;
  if (E - S >= kWideRegion) {
    position = runMaxX_;
    hmax = runMax_;
    ++res_.found;
    width = (ring_(E).x - startX_) / 2.0;
    estimated = !fixedWidth_;
  } else {
    hmax = ring_(S).n;
    for (int j = S + 1; j <= E; ++j) hmax = std::max(hmax, ring_(j).n);
    const int NW = E - S + 1;
    if (hmax < HMIN_) {
      ++res_.rejectedIntensity;
      return;
    }
    int NPOS = 0;
    for (int j = S; j <= E; ++j) NPOS += ring_(j).n >= 0.0 ? 1 : 0;
    if (NW < NMIN_ || NPOS < NMIN_) {
      ++res_.rejectedWidth;
      return;
    }
    ++res_.found;
    const double R = ring_(E).d1 / ring_(S).d1;
    const double bad = P_[2];
    if (std::fabs(R) <= bad || std::fabs(R) >= 1.0 / bad) {
      const Ring::Point &s0 = ring_(S), &s1 = ring_(S + 1), &e0 = ring_(E - 1), &e1 = ring_(E);
      const double XL = s0.x - (s1.x - s0.x) * s0.d2 / (s1.d2 - s0.d2);
      const double XR = e0.x + (e1.x - e0.x) * e0.d2 / (e0.d2 - e1.d2);
      position = (XL + XR) / 2.0;
      width = (e1.x - s0.x) / 2.0;
      estimated = true;
    } else {
      const int ND = std::max(1, static_cast<int>(static_cast<float>(NMIN_) * 0.25f + 0.6f));
      if (std::fabs(R) > 2.0) {
        S += ND;
        if (E - S + 1 < 4) S -= 1;
      }
      if (std::fabs(R) < 0.5) {
        E -= ND;
        if (E - S + 1 < 4) E += 1;
      }
      const int N = E - S + 1;
      const Ring::Point prev = before(S);
      const double h = ring_(S).x - prev.x;
      auto L = [&](int j) {
        const double below = j == S ? prev.n : ring_(j - 1).n;
        const double ratio = ring_(j + 1).n / std::max(below, kFloor);
        return ratio >= kTiny ? std::log(ratio) : 0.0;
      };
      if (fixedWidth_) {
        const double sigma = pt.FWHMC / kFwhmPerSigma;
        double sum = 0.0;
        for (int j = S; j <= E; ++j) sum += ring_(j).x + sigma * sigma * L(j) / (2.0 * h);
        position = sum / N;
      } else {
        const double xref = ring_((S + E) / 2).x;
        double sd = 0.0, sl = 0.0, sdl = 0.0, sdd = 0.0;
        for (int j = S; j <= E; ++j) {
          const double d = ring_(j).x - xref, l = L(j);
          sd += d;
          sl += l;
          sdl += d * l;
          sdd += d * d;
        }
        double B = (N * sdl - sd * sl) / (N * sdd - sd * sd);
        if (!xIncreased_) B = -B;
        if (B > 0.0) {
          res_.found = std::max(0, res_.found - 1);
          return;
        }
        if (B == 0.0) {
          res_.found = std::max(0, res_.found - 1);
          return;
        }
        position = xref + (sd - sl / B) / N;
        width = kFwhmPerSigma * std::sqrt(2.0 * std::fabs(h / B));
        estimated = true;
      }
    }
  }
  const double checkWidth = estimated ? width : pt.FWHMC;
  if (!(hmax > 0.0) || !(XA_ < position && position < XB_) || !(checkWidth < 2.0 * (XB_ - XA_))) {
    res_.found = std::max(0, res_.found - 1);
    return;
  }
  const int k = res_.found;
  PEAKTAB& t = r_.peaktab;
  t.PKPOS(k) = position;
  t.PKINT(k) = r_.absorption.ABSORPTION ? -hmax : hmax;
  t.PKFWHM(k) = fixedWidth_ ? t.FWHMC : width;
  if (k >= kMaxPeaks) {
    stop_ = true;
    if (hooks.tooManyPeaks) hooks.tooManyPeaks();
    else hooks.calls.push_back(kTooManyPeaksCaption);
  }
}

PeakFindResult Search::run(PeakFindHooks& hooks) {
  FITSTATE& fs = r_.fitstate;
  first_ = fs.IFIRST;
  const int last = fs.ILAST;
  const int count = last - first_ + 1;
  const bool absorption = r_.absorption.ABSORPTION;
  // Typed reals: a huge one must not overflow the rounding.
  const double most = std::max(1, count);
  K_ = static_cast<int>(std::lround(std::clamp(P_[3], 1.0, most)));
  NMIN_ = static_cast<int>(std::lround(std::clamp(P_[1], 1.0, most)));
  fixedWidth_ = std::fabs(P_[4]) <= sp(0.1f);
  ring_ = Ring(K_);
  const int fill = K_ == 1 ? 3 : 2 * K_;
  const bool enough = first_ >= 1 && count >= fill && last <= r_.dataset.NDATA;
  if (enough) {
    XA_ = r_.dataset.XDATA(first_ + 1);
    XB_ = r_.dataset.XDATA(last - 1);
    HMIN_ = absorption ? r_.peaktab.BCGCONST - P_[0] : P_[0] - r_.peaktab.BCGCONST;
    for (int p = 1; p <= fill; ++p) {
      read(p);
      ring_(p).d1 = ring_(p).d2 = kTiny;
    }
    bool inside = false;
    int S = 0;
    for (int p = fill + 1; first_ + p - 1 <= last && !stop_; ++p) {
      read(p);
      const int c = p - K_;
      if (ring_(c).n >= runMax_) {
        runMax_ = ring_(c).n;
        runMaxX_ = ring_(c).x;
      }
      double d1 = 0.0;
      for (int i = 1; i <= K_; ++i)
        d1 += (ring_(c + i).n - ring_(c - i).n) / (ring_(c + i).x - ring_(c - i).x);
      d1 /= K_;
      ring_(c).d1 = std::fabs(d1) <= kTiny ? kTiny : d1;
      double d2 = (ring_(c).d1 - ring_(c - 2).d1) / (ring_(c).x - ring_(c - 2).x);
      ring_(c - 1).d2 = std::fabs(d2) < kTiny ? kTiny : d2;
      if ((ring_(c - 1).d2 < 0.0) == (ring_(c - 2).d2 < 0.0)) continue;
      if (ring_(c - 1).d2 < 0.0) {
        S = c - 2;
        inside = true;
        startX_ = ring_(S).x;
        runMax_ = ring_(S).n;
        runMaxX_ = ring_(S).x;
        for (int j = S + 1; j <= c + 1; ++j)
          if (ring_(j).n >= runMax_) {
            runMax_ = ring_(j).n;
            runMaxX_ = ring_(j).x;
          }
      } else if (inside) {
        evaluate(S, c - 1, hooks);
        inside = false;
        runMax_ = 0.0;
      }
    }
  }
  if (res_.found == 0) {
    if (hooks.noPeaksDialog) hooks.noPeaksDialog(res_.rejectedIntensity, res_.rejectedWidth);
    else hooks.calls.push_back("146 " + std::to_string(res_.rejectedIntensity) + " " +
                               std::to_string(res_.rejectedWidth));
    return res_;
  }
  fs.NPEAK = res_.found;
  fs.IMODEL = kFoundPeaksModel;
  r_.peaktab.PKRESULTS = true;
  if (hooks.drawMarkers) hooks.drawMarkers(peakMarkers(r_));
  else hooks.calls.push_back("markers " + std::to_string(res_.found));
  if (hooks.enableRepeat) hooks.enableRepeat();
  else hooks.calls.push_back("repeat");
  r_.cmdword.FITREADY = true;
  return res_;
}

}  // namespace

PeakFindResult PEAKFIND(Records& r, const std::array<double, 5>& P, PeakFindHooks& hooks) {
  Search s(r, P);
  return s.run(hooks);
}

std::vector<PeakMarker> peakMarkers(const Records& r) {
  std::vector<PeakMarker> out;
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  const SETSTATE& st = r.setstate;
  const DATASET& d = r.dataset;
  const int first = r.fitstate.IFIRST;
  const int set = st.MULTISET || st.ONLYACTIVE ? st.IACTSET : 1;
  double dx = 0.0;
  if (r.plottypes.IPLOTTYPE(set) == 0 && first >= 1 && first + 1 <= d.NDATA)
    dx = (d.XDATA(first + 1) - d.XDATA(first)) / 2.0;
  auto pixel = [](double v) { return static_cast<int>(std::clamp(std::trunc(v), -32768.0, 32767.0)); };
  const int plotTop = f.IY0 + f.IPLOTH;
  for (int k = 1; k <= r.fitstate.NPEAK; ++k) {
    const double column = f.IX0 + std::trunc((r.peaktab.PKPOS(k) + dx - ps.XLOW) * ps.XSCALE + 0.5);
    if (!(column > 0.0 && column < r.winmetrics.IWINWPX)) continue;
    double y = r.peaktab.BCGCONST + r.peaktab.PKINT(k);
    if (ps.LOGPLOT) y = std::log(std::max(y, sp(1e-6f)));
    const double row = f.IY0 + std::trunc((y - ps.YLOW) * ps.YSCALE + 0.5);
    PeakMarker m;
    m.column = pixel(column);
    if (!st.MULTISET) {
      m.top = pixel(row + 20);
      m.length = 40;
      if (row + 20 >= plotTop) {
        m.top = plotTop;
        m.length = 20;
      }
    } else {
      const int H = static_cast<int>(f.IPLOTH / ((st.NSETS - 1) * st.SETOFFSET + 1));
      const int off = static_cast<int>(H * (st.IACTSET - 1) * st.SETOFFSET);
      double top = row + 10;
      m.length = 20;
      if (top >= f.IY0 + H) {
        top = f.IY0 + H;
        m.length = 10;
      }
      m.top = pixel(top + off);
    }
    out.push_back(m);
  }
  return out;
}

}  // namespace vexa
