#include "plot/plot_data.h"

#include <algorithm>
#include <cmath>

#include "common/colscheme.h"
#include "common/records.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/pen.h"
#include "plot/pixel_map.h"

namespace vexa {

void ColumnDecimator::emit(int y) {
  if (!out_.empty() && out_.back().x == x_ && out_.back().y == y) return;
  out_.push_back(PixelPair{x_, y});
}

void ColumnDecimator::flush() {
  if (n_ == 0) return;
  emit(first_);
  // Between its two ends a run only needs the extremes that lie beyond them.
  if (n_ > 1 && std::min(first_, last_) != min_) emit(min_);
  if (n_ > 1 && std::max(first_, last_) != max_) emit(max_);
  if (n_ > 1) emit(last_);
  n_ = 0;
}

namespace {

constexpr double kMaxBar = 1 << 20;  // beyond any band: a longer bar draws the same

std::uint16_t lineStyleOf(int type) {
  if (type == 2) return 0xECCC;
  if (type == 3) return 0xAAAA;
  return 0xFFFF;
}

bool errorBarType(int t) { return t == 5 || t == 6 || t == 9 || t == 10 || t == 13 || t == 14; }

// Bar half-length in pixels, computed in double and kept within reach of the band.
int barLength(double e, double yscale) {
  const double l = std::trunc(e * yscale + 0.5);
  if (std::isnan(l)) return 0;
  return static_cast<int>(std::clamp(l, -kMaxBar, kMaxBar));
}

// A polyline of one pixel pair draws nothing: a set that comes to one point in the plot (a set
// of one point, or all of its points in one pixel) is drawn as a level of the symbol's width.
// The dashed types keep every point, so several pairs can name the one pixel.
void widenLonePoint(std::vector<PixelPair>& buf, int ix0, int iplotw, int s) {
  if (buf.empty()) return;
  const PixelPair p = buf.front();
  if (std::any_of(buf.begin(), buf.end(), [&](const PixelPair& q) { return q != p; })) return;
  buf = {PixelPair{std::max(ix0, p.x - s), p.y}, PixelPair{std::min(ix0 + iplotw, p.x + s), p.y}};
}

struct SetView {
  const double* x;
  const double* y;
  const double* w;
  std::ptrdiff_t stride;  // between consecutive points
  int first, last;        // 1-based
  int type;
  int off;
};

class SetDrawer {
 public:
  SetDrawer(const BandGeometry& g, const Records& r) : g_(g), r_(r) {}

  void draw(const SetView& v);

 private:
  void stroke(int x1, int y1, int x2, int y2) {
    MOVABS(x1, y1 + off_);
    DRWABS(x2, y2 + off_);
  }
  void symbol(int type, int sx, int sy, int L);

  const BandGeometry& g_;
  const Records& r_;
  int off_ = 0;
  int left_ = 0, right_ = 0;
};

void SetDrawer::symbol(int type, int sx, int sy, int L) {
  const int S = r_.plottypes.ISYMSIZE;
  const int iy0 = g_.iy0, top = g_.top();
  switch (type) {
    case 4:
      stroke(left_, sy, right_, sy);
      stroke(sx, std::max(iy0, sy - S), sx, std::min(top, sy + S));
      return;
    case 5:
      stroke(left_, sy, right_, sy);
      stroke(sx, std::max(iy0, sy - L), sx, std::min(top, sy + L));
      return;
    case 6:
      stroke(left_, sy, right_, sy);
      if (sy == iy0) {
        const int up = std::min(top, sy + L);
        stroke(sx, iy0, sx, up);
        stroke(left_, up, right_, up);
      } else if (sy == top) {
        const int down = std::max(iy0, sy - L);
        stroke(sx, top, sx, down);
        stroke(left_, down, right_, down);
      } else {
        if (sy - L >= iy0) stroke(left_, sy - L, right_, sy - L);
        stroke(sx, std::max(iy0, sy - L), sx, std::min(top, sy + L));
        if (sy + L <= top) stroke(left_, sy + L, right_, sy + L);
      }
      return;
    default:
      break;
  }
  // Circles and squares, filled for the even codes.
  const int wy = windowY(sy + off_);
  const bool filled = type % 2 == 0;
  if (type <= 10)
    plotCanvas().ellipse(filled, sx - S, wy - S, sx + S, wy + S);
  else
    plotCanvas().rectangle(filled, sx - S, wy - S, sx + S, wy + S);
  const bool bars = type == 9 || type == 10 || type == 13 || type == 14;
  if (bars && L > S && sy - S > iy0 && sy + S < top) {
    stroke(sx, sy + S, sx, std::min(top, sy + L));
    stroke(sx, sy - S, sx, std::max(iy0, sy - L));
  }
}

void SetDrawer::draw(const SetView& v) {
  off_ = v.off;
  const PLOTFRAME& f = r_.plotframe;
  const PLOTSCALE& ps = r_.plotscale;
  const bool logplot = ps.LOGPLOT;
  const bool exclout = r_.plottypes.EXCLOUT;
  const int S = r_.plottypes.ISYMSIZE;
  const bool pub = r_.publayout.IPUBSCREEN == 1;
  const int P = r_.publayout.IPUBFRAME;
  const int iy0 = g_.iy0, top = g_.top();
  const int type = v.type;
  PlotBuffer& pb = records().plotbuf;
  std::vector<PixelPair>& buf = pb.PLOTBUF.v;
  buf.clear();
  pb.NPLOTBUF = 0;
  ColumnDecimator dec(buf);
  const bool decimate = type == 0 || type == 1;
  auto append = [&](int x, int y) { buf.push_back(PixelPair{x, g_.iwinh - (y + off_)}); };
  bool firstPoint = true;
  int prevSy = 0;
  PLOTFRAME frame = f;
  frame.IX0 = g_.ix0;
  if (decimate) {
    // The line types that merge columns, in a loop of their own: a full redraw maps every point.
    const int winTop = g_.iwinh - off_;
    for (int i = v.first; i <= v.last; ++i) {
      const std::ptrdiff_t k = (i - 1) * v.stride;
      const double y = v.y[k];
      const auto sxOpt = xPixelInPlot(v.x[k], frame, ps);
      if (!sxOpt) continue;
      const int sx = *sxOpt;
      const double syD = iy0 + pixelOffset(logplot ? std::log(std::max(y, 1.0)) : y, ps.YLOW, ps.YSCALE);
      const int sy = syD <= top && syD >= iy0 ? static_cast<int>(syD) : syD > top ? top : iy0;
      if (type == 0 && !firstPoint) dec.add(sx, winTop - prevSy);
      dec.add(sx, winTop - sy);
      prevSy = sy;
      firstPoint = false;
    }
    dec.flush();
    widenLonePoint(buf, g_.ix0, g_.iplotw, S);
    pb.NPLOTBUF = static_cast<int>(buf.size());
    drawStoredPolyline(type);
    return;
  }
  for (int i = v.first; i <= v.last; ++i) {
    const std::ptrdiff_t k = (i - 1) * v.stride;
    const double x = v.x[k];
    const double y = v.y[k];
    const double Y = logplot ? std::log(std::max(y, 1.0)) : y;
    const auto sxOpt = xPixelInPlot(x, frame, ps);
    if (!sxOpt) continue;
    const int sx = *sxOpt;
    const double syD = iy0 + pixelOffset(Y, ps.YLOW, ps.YSCALE);
    int sy;
    if (!(syD <= top && syD >= iy0)) {
      if (type >= 4 && exclout) continue;
      sy = syD > top ? top : iy0;  // NaN lands on the bottom
    } else {
      sy = static_cast<int>(syD);
    }
    if (type <= 3) {
      if (type == 0 && !firstPoint) append(sx, prevSy);
      append(sx, sy);
      prevSy = sy;
      firstPoint = false;
      continue;
    }
    if (pub) {
      left_ = g_.ix0 - P;
      right_ = g_.ix0 + g_.iplotw + P;
    } else {
      left_ = std::max(g_.ix0, sx - S);
      right_ = std::min(g_.ix0 + g_.iplotw, sx + S);
    }
    int L = 0;
    if (errorBarType(type)) {
      const double w = v.w ? v.w[k] : 1.0;
      const double e = logplot ? std::sqrt(1.0 / w) / std::max(y, 1e-6) : 1.0 / std::sqrt(w);
      L = barLength(e, ps.YSCALE);
      if (type == 5 || type == 6) L = std::max(S, L);
    }
    symbol(type, sx, sy, L);
  }
  if (type > 3) return;
  widenLonePoint(buf, g_.ix0, g_.iplotw, S);
  pb.NPLOTBUF = static_cast<int>(buf.size());
  drawStoredPolyline(type);
}

}  // namespace

void drawStoredPolyline(int type) {
  const PlotBuffer& pb = records().plotbuf;
  PlotCanvas& c = plotCanvas();
  const std::uint16_t style = lineStyleOf(type);
  if (style != 0xFFFF) c.setLineStyle(style);
  c.polyline(std::span<const PixelPair>(pb.PLOTBUF.v.data(), static_cast<std::size_t>(pb.NPLOTBUF)));
  if (style != 0xFFFF) c.setLineStyle(0xFFFF);
}

void drawDataSets(const BandGeometry& g) {
  const Records& r = records();
  const SETSTATE& st = r.setstate;
  const COLSCHEME& cs = r.colscheme;
  PlotCanvas& c = plotCanvas();
  c.setColor(cs.PLOTBW ? COLORTAB(2) : cs.IHICOL);
  SetDrawer drawer(g, r);
  if (st.MULTISET) {
    const SETDATA& sd = r.setdata;
    for (int k = 1; k <= st.NSETS; ++k) {
      if (!st.ONLYACTIVE && st.NSETS >= 2 && (sd.SETFIRST(k) < 0 || sd.SETLAST(k) < 0)) continue;
      if (!cs.PLOTBW) QSETCOLOR(k, 2);
      if (sd.SETFIRST(k) < 1 || sd.SETLAST(k) > sd.SETX.n2) continue;
      SetView v{&sd.SETX(k, 1),
                &sd.SETI(k, 1),
                sd.SETW.allocated() ? &sd.SETW(k, 1) : nullptr,
                sd.SETX.n1,
                sd.SETFIRST(k),
                sd.SETLAST(k),
                r.plottypes.IPLOTTYPE(k),
                static_cast<int>(g.H * (k - 1) * st.SETOFFSET)};
      drawer.draw(v);
    }
    return;
  }
  const int set = st.ONLYACTIVE ? st.IACTSET : 1;
  if (st.ONLYACTIVE && !cs.PLOTBW) QSETCOLOR(st.IACTSET, 2);
  const DATASET& d = r.dataset;
  const int first = std::max(1, r.plotscale.IPLOT1);
  const int last = std::min(d.NDATA, r.plotscale.IPLOT2);
  if (first > last || d.XDATA.size() < last || d.IDATA.size() < last) {
    records().plotbuf.NPLOTBUF = 0;
    return;
  }
  SetView v{d.XDATA.data(), d.IDATA.data(), d.WDATA.size() >= last ? d.WDATA.data() : nullptr,
            1, first, last,
            r.plottypes.IPLOTTYPE(set), 0};
  drawer.draw(v);
}

}  // namespace vexa
