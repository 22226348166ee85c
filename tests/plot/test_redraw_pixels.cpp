// The data of a full redraw in line types 0 and 1, drawn through the column merging, lands on
// exactly the pixels of the plain way: every point mapped with trunc(... + 0.5) and every
// segment of the unmerged path drawn with Bresenham, both ends included. A lone point has no
// path: its level is stated pixel by pixel.

// Before Qt: its `emit` would clash with the decimator's.
#include "plot/plot_data.h"

#include <QImage>

#include <cmath>
#include <random>
#include <string>

#include "platform/surface.h"
#include "plot/dishis.h"
#include "plot/surface_canvas.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

void bresenham(QImage& img, int x0, int y0, int x1, int y1, QRgb c) {
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    if (x0 >= 0 && y0 >= 0 && x0 < img.width() && y0 < img.height()) img.setPixel(x0, y0, c);
    if (x0 == x1 && y0 == y1) return;
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// The picture of the data as the plain way draws it.
QImage plainPicture(const QImage& background, int type, QRgb c) {
  const Records& r = records();
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  const DATASET& d = r.dataset;
  const int top = f.IY0 + f.IPLOTH;
  std::vector<QPoint> path;
  bool first = true;
  int prev = 0;
  for (int i = std::max(1, ps.IPLOT1); i <= std::min(d.NDATA, ps.IPLOT2); ++i) {
    const double off = std::trunc((d.XDATA(i) - ps.XLOW) * ps.XSCALE + 0.5);
    if (!(off >= 0.0 && off <= f.IPLOTW)) continue;
    const int sx = f.IX0 + static_cast<int>(off);
    const double Y = ps.LOGPLOT ? std::log(std::max(d.IDATA(i), 1.0)) : d.IDATA(i);
    const double syD = f.IY0 + std::trunc((Y - ps.YLOW) * ps.YSCALE + 0.5);
    const int sy = syD <= top && syD >= f.IY0 ? static_cast<int>(syD) : syD > top ? top : f.IY0;
    if (type == 0 && !first) path.emplace_back(sx, f.IWINH - prev);
    path.emplace_back(sx, f.IWINH - sy);
    prev = sy;
    first = false;
  }
  QImage img = background;
  for (std::size_t k = 1; k < path.size(); ++k)
    bresenham(img, path[k - 1].x(), path[k - 1].y(), path[k].x(), path[k].y(), c);
  return img;
}

struct Case {
  int n;
  bool log;
  int type;
};

class RedrawPixels : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    resetRecords();
    resetPlotHooks();
    useGraphicsSurface();
  }
  void TearDown() override {
    setPlotCanvas(nullptr);
    resetPlotHooks();
  }
};

TEST_P(RedrawPixels, MergedColumnsDrawThePixelsOfThePlainPath) {
  const Case c = GetParam();
  std::mt19937 rng(static_cast<unsigned>(c.n));
  std::normal_distribution<double> noise(0.0, 30.0);
  std::vector<double> x(static_cast<std::size_t>(c.n)), y(x.size());
  for (int i = 0; i < c.n; ++i) {
    x[static_cast<std::size_t>(i)] = 400.0 + 40.0 * i / std::max(1, c.n - 1);
    y[static_cast<std::size_t>(i)] =
        120 + 2500 * std::exp(-0.5 * std::pow((x[static_cast<std::size_t>(i)] - 422.0) / 0.2, 2)) + noise(rng);
  }
  loadData(x, y);
  Records& r = records();
  r.plotscale.LOGPLOT = c.log;
  r.plottypes.IPLOTTYPE(1) = c.type;
  r.plotscale.RCH1 = 1;
  r.plotscale.RCH2 = c.n;
  ZORLIM();
  r.plotcontrol.IREDRAW = 0;
  ZORHIS();  // the limits and scales of a full redraw

  surface(0).clear();
  const QImage background = surface(0).snapshot();
  BandGeometry g{r.plotframe.IX0, r.plotframe.IY0, r.plotframe.IPLOTW, r.plotframe.IPLOTH, r.plotframe.IWINH,
                 r.plotframe.IPLOTH};
  drawDataSets(g);
  const QImage merged = surface(0).snapshot();
  if (c.n == 1) {
    // X 400 alone, in the middle of its range 398..402: column 234 + 505 = 739, 10 pixels below
    // the band top in row 30; drawn as a level 3 pixels either side.
    int differ = 0;
    for (int j = 0; j < merged.height(); ++j)
      for (int i = 0; i < merged.width(); ++i)
        differ += (merged.pixel(i, j) != background.pixel(i, j)) != (j == 30 && i >= 736 && i <= 742);
    EXPECT_EQ(differ, 0);
    return;
  }
  const QImage plain = plainPicture(background, c.type, toQColor(static_cast<ColorRef>(r.colscheme.IHICOL)).rgb());

  ASSERT_EQ(merged.size(), plain.size());
  int drawn = 0, differ = 0;
  for (int j = 0; j < plain.height(); ++j)
    for (int i = 0; i < plain.width(); ++i) {
      drawn += plain.pixel(i, j) != background.pixel(i, j);
      differ += merged.pixel(i, j) != plain.pixel(i, j);
    }
  EXPECT_EQ(differ, 0);
  EXPECT_GT(drawn, r.plotframe.IPLOTW / 2);  // the path crosses the plot
}

INSTANTIATE_TEST_SUITE_P(Spectra, RedrawPixels,
                         ::testing::Values(Case{1, false, 0}, Case{1, false, 1}, Case{2, false, 0}, Case{2, true, 1},
                                           Case{1263, false, 0}, Case{1263, true, 1}, Case{1264, false, 1},
                                           Case{1264, true, 0}, Case{1265, false, 0}, Case{1265, true, 1},
                                           Case{100000, false, 0}, Case{100000, false, 1}, Case{100000, true, 0},
                                           Case{100000, true, 1}),
                         [](const auto& info) {
                           return std::to_string(info.param.n) + (info.param.log ? "_log" : "_linear") + "_type" +
                                  std::to_string(info.param.type);
                         });

}  // namespace
}  // namespace vexa::test
