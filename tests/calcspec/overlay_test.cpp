#include "calcspec/overlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/records.h"
#include "test_plot.h"

// The overlay's drawing read back from a recording pen: which lines are drawn where, and the
// profile's points against the profile sum.

namespace vexa {
namespace {

struct Bar {
  int x, base, top;
  bool operator==(const Bar&) const = default;
};

class Overlay : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    test::setTestPlot();
    CALCSPEC& cs = records().calcspec;
    cs.ICSPTYPE = 1;
    cs.ICSPMODE = 1;
    cs.CSPA = 0;
    cs.CSPB = 1;
    cs.CSPNORM = 500;
    pen.color = [this](int c) { colours.push_back(c); };
    pen.bar = [this](int x, int b, int t) { bars.push_back({x, b, t}); };
    pen.polyline = [this](std::span<const PixelPair> p) { lines.emplace_back(p.begin(), p.end()); };
  }
  void lines_(std::vector<double> x, std::vector<double> i) {
    CALCSPEC& cs = records().calcspec;
    cs.CSPX.v = std::move(x);
    cs.CSPI.v = std::move(i);
    cs.NCSPPEAK = cs.CSPX.size();
  }
  void plot() {
    bars.clear();
    lines.clear();
    cspPlot(pen);
  }
  // Window y of a value on the linear test plot.
  static int y(double v) { return 50 + static_cast<int>(v * 0.8 + 0.5); }

  CspPen pen;
  std::vector<int> colours;
  std::vector<Bar> bars;
  std::vector<std::vector<PixelPair>> lines;
};

TEST_F(Overlay, OffRangeDrawsNothing) {
  for (double p : {-5.0, 105.0}) {
    lines_({p}, {1});
    records().calcspec.ICSPERASE = 1;
    plot();
    EXPECT_EQ(records().cspderiv.ICSPFIRST, -1) << p;
    EXPECT_TRUE(bars.empty()) << p;
    EXPECT_EQ(records().calcspec.ICSPERASE, 0) << p;
  }
}

TEST_F(Overlay, LinesInRangeAndTheirBars) {
  struct Case {
    const char* name;
    std::vector<double> x, i;
    int first, last;
    std::vector<Bar> bars;
  };
  const Case cases[] = {
      {"one line", {50}, {2}, 1, 1, {{600, 50, y(500)}}},
      {"strongest at half height", {-3, 20, 40, 60, 120}, {9, 1, 4, 2, 9}, 2, 4,
       {{300, 50, y(125)}, {500, 50, y(500)}, {700, 50, y(250)}}},
      // The first line at or beyond the range lies beyond it: still taken, right of the frame.
      {"gap", {-10, 150}, {1, 3}, 2, 2, {{1600, 50, y(500)}}},
  };
  for (const Case& c : cases) {
    lines_(c.x, c.i);
    records().calcspec.CSPDEFNORM = true;
    plot();
    EXPECT_EQ(records().calcspec.CSPNORM, 500) << c.name;
    EXPECT_EQ(records().cspderiv.ICSPFIRST, c.first) << c.name;
    EXPECT_EQ(records().cspderiv.ICSPLAST, c.last) << c.name;
    EXPECT_EQ(bars, c.bars) << c.name;
  }
}

TEST_F(Overlay, HistogramShiftsByHalfAChannel) {
  Records& r = records();
  r.plottypes.IPLOTTYPE(1) = 0;
  r.dataset.XDATA.v = {0, 1, 2};
  r.dataset.NDATA = 3;
  lines_({50, 99.7}, {1, 1});
  plot();
  EXPECT_EQ(r.cspderiv.CSPHALF, 0.5);
  // The shown window is [XLOW - h, XHIGH - h): 99.7 lies beyond it.
  EXPECT_EQ(bars, (std::vector<Bar>{{605, 50, y(500)}}));
}

TEST_F(Overlay, AbsorptionLogAndBands) {
  Records& r = records();
  lines_({50}, {1});
  r.absorption.ABSORPTION = true;
  plot();
  EXPECT_EQ(bars, (std::vector<Bar>{{600, 850, y(500)}})) << "hanging from the top";

  r.absorption.ABSORPTION = false;
  r.plotscale.LOGPLOT = true;
  r.plotscale.YHIGH = std::log(1000.0);
  r.plotscale.YSCALE = 800 / r.plotscale.YHIGH;
  r.calcspec.CSPNORM = 0.5;
  plot();
  EXPECT_EQ(bars, (std::vector<Bar>{{600, 50, 50}})) << "below 1 at ln 1";

  r.plotscale.LOGPLOT = false;
  r.plotscale.YHIGH = 1000;
  r.plotscale.YSCALE = 0.8;
  r.calcspec.CSPNORM = 1000;
  r.setstate = SETSTATE{};
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 3;
  r.setstate.SETOFFSET = 1;
  r.setstate.IACTSET = 2;
  plot();
  // Set 2 of three: a band of 266 pixels over the first one.
  EXPECT_EQ(bars, (std::vector<Bar>{{600, 50 + 266, 50 + 266 + 266}}));
}

TEST_F(Overlay, ZeroIntensitiesDrawAFlatSpectrum) {
  lines_({40, 60}, {0, 0});
  records().calcspec.ICSPMODE = 3;
  records().calcspec.CSPBCG = 100;
  plot();
  EXPECT_EQ(records().cspderiv.CSPSCALE, 0.0);
  EXPECT_EQ(bars, (std::vector<Bar>{{500, 50, 50}, {700, 50, 50}}));
  ASSERT_EQ(lines.size(), 1u);
  for (const PixelPair& p : lines[0]) EXPECT_EQ(p.y, 900 - y(100));
}

TEST_F(Overlay, AHugeNormStopsAtThePlotTop) {
  lines_({50}, {1});
  records().calcspec.ICSPMODE = 3;
  records().calcspec.CSPNORM = 1e15;
  plot();
  EXPECT_EQ(bars, (std::vector<Bar>{{600, 50, 850}}));
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0][lines[0].size() / 2].y, 900 - 850);
}

TEST_F(Overlay, ProfileShapes) {
  CALCSPEC& cs = records().calcspec;
  lines_({50}, {1});
  cs.ICSPMODE = 2;
  cs.ICSPPROF = 1;
  cs.CSPFWHML = 2;
  plot();
  EXPECT_DOUBLE_EQ(CSPFUNC(51), 250);

  cs.ICSPPROF = 0;
  cs.CSPFWHMG = 2;
  plot();
  std::vector<double> gauss;
  for (double d : {0.0, 0.5, 1.0, 2.0}) gauss.push_back(CSPFUNC(50 + d));
  EXPECT_NEAR(gauss[2], 250, 1e-6);  // 4 ln 2 to ten digits
  cs.ICSPPROF = 2;
  cs.CSPFWHML = 1e-4;
  plot();
  int k = 0;
  for (double d : {0.0, 0.5, 1.0, 2.0}) EXPECT_NEAR(CSPFUNC(50 + d), gauss[k++], 0.5) << d;
}

TEST_F(Overlay, NormalPointsFollowTheProfileSum) {
  CALCSPEC& cs = records().calcspec;
  lines_({50}, {1});
  cs.ICSPMODE = 2;
  cs.CSPNORM = 120;
  cs.CSPFWHMG = 30;
  cs.CSPFWHML = 20;
  cs.CSPBCG = 10;
  for (int prof : {0, 1, 2}) {
    cs.ICSPPROF = prof;
    plot();
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_GT(lines[0].size(), 100u) << prof;
    EXPECT_EQ(cs.NCSPPTS, static_cast<int>(lines[0].size()));
    for (const PixelPair& p : lines[0]) {
      const double x = (p.x - 100) / 10.0;
      EXPECT_NEAR(p.y, 900 - y(CSPFUNC(x)), 1.0) << prof << " at " << x;
    }
  }
}

TEST_F(Overlay, EraseAndRedrawReuseTheKeptProfile) {
  CALCSPEC& cs = records().calcspec;
  lines_({50}, {1});
  cs.ICSPMODE = 2;
  cs.CSPFWHMG = 5;
  plot();
  const std::vector<PixelPair> drawn = lines.at(0);
  cs.CSPFWHMG = 50;  // not looked at again
  for (int request : {1, -1}) {
    cs.ICSPERASE = request;
    colours.clear();
    plot();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], drawn);
    EXPECT_EQ(colours, (std::vector<int>{request == 1 ? records().colscheme.IBKCOL : COLORTAB(4)}));
    EXPECT_EQ(cs.ICSPERASE, 0);
  }
}

}  // namespace
}  // namespace vexa
