// The plot routine: Y limits, frame and ticks, clickable boxes, plot types.

#include <algorithm>
#include <cmath>
#include <random>
#include <set>

#include "common/colscheme.h"
#include "plot/dishis.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

std::vector<double> ramp(int n, double x0, double step) {
  std::vector<double> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = x0 + step * i;
  return v;
}

bool hasLine(const FakeCanvas& c, int x1, int y1, int x2, int y2) {
  for (const Op& o : c.of("line"))
    if ((o.pts[0].x == x1 && o.pts[0].y == y1 && o.pts[1].x == x2 && o.pts[1].y == y2) ||
        (o.pts[0].x == x2 && o.pts[0].y == y2 && o.pts[1].x == x1 && o.pts[1].y == y1))
      return true;
  return false;
}

class PlotRoutine : public PlotTest {};

TEST_F(PlotRoutine, RedrawModesClearWhatTheySay) {
  loadData(ramp(10, 1, 1), ramp(10, 1, 1));
  records().plottypes.IPLOTTYPE(1) = 4;  // symbols: no fast path
  std::vector<std::string> calls;
  PlotHooks& h = plotHooks();
  h.WRTB2SCREEN = [&] { calls.push_back("panel"); };
  h.WRITESTATUSWIN = [&](int f) { calls.push_back("status" + std::to_string(f)); };
  h.CLEARVIS = [&] { calls.push_back("curves"); };
  h.limitTexts = [&] { calls.push_back("texts"); };
  struct Case {
    int redraw;
    std::vector<std::string> calls;
    bool cleared;
  } cases[] = {
      {0, {"panel", "status0", "curves", "texts"}, true},
      {-3, {"status0", "panel", "texts"}, true},
      {-2, {}, false},
  };
  for (const Case& c : cases) {
    show(1, 10);
    calls.clear();
    canvas->ops.clear();
    records().plotcontrol.IREDRAW = c.redraw;
    ZORHIS();
    EXPECT_EQ(calls, c.calls) << c.redraw;
    EXPECT_EQ(!canvas->of("clear").empty(), c.cleared) << c.redraw;
    EXPECT_EQ(records().plotcontrol.IREDRAW, 0) << c.redraw;
  }
}

TEST_F(PlotRoutine, FrameAndTicksOfTheWorkingLayout) {
  loadData(ramp(100, 1, 1), std::vector<double>(100, 10.0));
  show(1, 100);
  const int white = COLORTAB(1);
  // Frame sides at window x 218, 1260 and y 4, 846.
  EXPECT_TRUE(hasLine(*canvas, 218, 846, 218, 4));
  EXPECT_TRUE(hasLine(*canvas, 218, 4, 1260, 4));
  EXPECT_TRUE(hasLine(*canvas, 1260, 4, 1260, 846));
  EXPECT_TRUE(hasLine(*canvas, 218, 846, 1260, 846));
  EXPECT_EQ(canvas->pixel(700, 846), white);
  for (int i = 0; i <= 10; ++i) {
    const int x = 234 + 101 * i, y = 830 - 81 * i;
    EXPECT_TRUE(hasLine(*canvas, x, 846, x, 836)) << i;   // bottom
    EXPECT_TRUE(hasLine(*canvas, x, 4, x, 14)) << i;      // top
    EXPECT_TRUE(hasLine(*canvas, 218, y, 228, y)) << i;   // left
    EXPECT_TRUE(hasLine(*canvas, 1260, y, 1250, y)) << i; // right
  }
}

TEST_F(PlotRoutine, TickHalvesRoundAwayFromZero) {
  canvas = std::make_unique<FakeCanvas>(1008, 644);
  setPlotCanvas(canvas.get());
  setWindow(1008, 644, 7, 14);
  loadData(ramp(10, 1, 1), std::vector<double>(10, 10.0));
  show(1, 10);
  EXPECT_EQ(records().plotframe.IPLOTW, 781);
  const int y0 = 644 - (74 - 16);
  EXPECT_TRUE(hasLine(*canvas, 598, y0, 598, y0 - 10));  // 207 + nint(390.5)
}

TEST_F(PlotRoutine, YLimits) {
  std::vector<double> y = ramp(10, 100, 100);  // 100..1000
  struct Case {
    const char* name;
    double ymaxreq, yminreq;
    bool absorption;
    double ylow, yhigh;
  } cases[] = {
      {"defaults: margin above, zero below", 0, 0, false, 0, 1000 + 1000 * 10.0 / 810},
      {"automatic minimum", 0, -9, false, 100, 1000 + 900 * 10.0 / 810},
      {"absorption: margin below only", 0, -9, true, 100 - 900 * 10.0 / 810, 1000},
      {"requested maximum without margin", 500, 0, false, 0, 500},
      {"requested limits in absorption", 500, 50, true, 50, 500},
  };
  for (const Case& c : cases) {
    loadData(ramp(10, 1, 1), y);
    records().plotscale.YMAXREQ = c.ymaxreq;
    records().plotscale.YMINREQ = c.yminreq;
    records().absorption.ABSORPTION = c.absorption;
    show(1, 10);
    const PLOTSCALE& ps = records().plotscale;
    EXPECT_DOUBLE_EQ(ps.YLOW, c.ylow) << c.name;
    EXPECT_DOUBLE_EQ(ps.YHIGH, c.yhigh) << c.name;
    EXPECT_DOUBLE_EQ(ps.YSCALE, 810 / (c.yhigh - c.ylow)) << c.name;
    EXPECT_EQ(ps.YMAXREQ, c.ymaxreq) << "requests stay";
  }
}

TEST_F(PlotRoutine, TopPointSitsTenPixelsBelowTheBandTop) {
  loadData(ramp(10, 1, 1), ramp(10, 100, 100));
  records().plottypes.IPLOTTYPE(1) = 1;
  show(1, 10);
  const auto lines = canvas->of("polyline");
  ASSERT_EQ(lines.size(), 1u);
  int top = 10000;
  for (const PixelPair& p : lines[0].pts) top = std::min(top, p.y);
  EXPECT_EQ(top, 30);
  EXPECT_EQ(lines[0].colour, COLORTAB(6));  // yellow
  EXPECT_EQ(912 - (records().plotframe.IY0 + records().plotframe.IPLOTH), 20);
}

TEST_F(PlotRoutine, FlatDataGetTheFixedScale) {
  loadData(ramp(10, 1, 1), std::vector<double>(10, 42.0));
  records().plotscale.YMINREQ = -9;
  show(1, 10);
  EXPECT_EQ(records().plotscale.YSCALE, 100000.0);
  EXPECT_EQ(records().plotscale.YHIGH, 42.0);
}

TEST_F(PlotRoutine, LogPlotFloorsAtOne) {
  loadData(ramp(4, 1, 1), {0.5, std::exp(2.0), std::exp(4.0), 3});
  records().plotscale.LOGPLOT = true;
  records().plotscale.YMAXREQ = std::exp(4.0);
  show(1, 4);
  EXPECT_DOUBLE_EQ(records().plotscale.YLOW, 0.0);
  EXPECT_DOUBLE_EQ(records().plotscale.YHIGH, 4.0);
}

TEST_F(PlotRoutine, HistogramStepsThroughThePoints) {
  loadData({1, 2, 3}, {0, 10, 5});
  records().plotscale.YMAXREQ = 10;
  show(1, 3);
  const auto lines = canvas->of("polyline");
  ASSERT_EQ(lines.size(), 1u);
  // x: 234, 739, 1244; y up: 82, 892, 487 -> window 830, 20, 425.
  const std::vector<std::pair<int, int>> want = {{234, 830}, {739, 830}, {739, 20},
                                                 {1244, 20}, {1244, 425}};
  ASSERT_EQ(lines[0].pts.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(lines[0].pts[i].x, want[i].first) << i;
    EXPECT_EQ(lines[0].pts[i].y, want[i].second) << i;
  }
}

TEST_F(PlotRoutine, ClickableBoxesByTheirRules) {
  loadData(ramp(20, 1, 1), std::vector<double>(20, 10.0));
  BOXTABLE& bt = records().boxtable;
  bt.IBOXE(1) = 725;
  bt.IBOXE(2) = 832;
  bt.IBOXE(3) = 737;
  bt.IBOXE(4) = 844;
  show(1, 20);
  EXPECT_TRUE(bt.BOXESSHOWN);
  EXPECT_FALSE(bt.BOXCSHOWN);
  EXPECT_FALSE(bt.BOXDSHOWN);
  EXPECT_FALSE(bt.BOXESHOWN);
  EXPECT_EQ(canvas->of("polygon").size(), 2u);
  EXPECT_TRUE(canvas->of("rect").empty());

  records().xundostack.NXUNDO = 1;
  show(5, 10);
  EXPECT_TRUE(bt.BOXCSHOWN);
  EXPECT_TRUE(bt.BOXDSHOWN);
  EXPECT_TRUE(bt.BOXESHOWN);
  const auto tri = canvas->of("polygon");
  ASSERT_EQ(tri.size(), 4u);
  // A and B dark yellow, C and D dark red, E blue.
  EXPECT_EQ(tri[0].colour, COLORTAB(12));
  EXPECT_EQ(tri[1].colour, COLORTAB(12));
  EXPECT_EQ(tri[2].colour, COLORTAB(10));
  EXPECT_EQ(tri[3].colour, COLORTAB(10));
  // Box A: base at window y 4 + 2 + 12, apex at 6; C's apex on the left at x 220.
  EXPECT_EQ(tri[0].pts[0].x, 220);
  EXPECT_EQ(tri[0].pts[0].y, 18);
  EXPECT_EQ(tri[0].pts[2].y, 6);
  EXPECT_EQ(tri[2].pts[0].x, 220);
  EXPECT_EQ(tri[2].pts[0].y, 846 - 2 - 6);
  EXPECT_EQ(tri[3].pts[0].x, 1258);
  const auto e = canvas->of("rect");
  ASSERT_EQ(e.size(), 1u);
  EXPECT_TRUE(e[0].filled);
  EXPECT_EQ(e[0].colour, COLORTAB(3));
  EXPECT_EQ(e[0].pts[0].x, 725);

  records().colscheme.PLOTBW = true;
  show(5, 10);
  for (const Op& o : canvas->of("polygon")) EXPECT_EQ(o.colour, COLORTAB(2));
  EXPECT_EQ(canvas->of("rect")[0].colour, COLORTAB(2));
}

TEST_F(PlotRoutine, OutsidePointsSkippedOrMarkedAtTheLimit) {
  loadData({1, 2, 3}, {5, 50, 5});
  records().plotscale.YMAXREQ = 10;
  records().plottypes.IPLOTTYPE(1) = 4;  // + sign
  show(1, 3);
  // Two points inside: two strokes each.
  EXPECT_EQ(canvas->of("line").size() - 4 - 44, 4u);
  records().plottypes.EXCLOUT = false;
  show(1, 3);
  EXPECT_EQ(canvas->of("line").size() - 4 - 44, 6u);
  // The mark on the band top: its horizontal stroke at window y 20.
  EXPECT_TRUE(hasLine(*canvas, 739 - 3, 20, 739 + 3, 20));
}

TEST_F(PlotRoutine, ErrorBarsWithEndStrokesAtTheBandEdges) {
  // y 0 at the bottom, 10 at the top; error 1/sqrt(w) = 1 -> 81 pixels.
  loadData({1, 2, 3}, {0, 10, 5}, {1, 1, 1});
  records().plotscale.YMAXREQ = 10;
  records().plottypes.IPLOTTYPE(1) = 6;
  show(1, 3);
  const int bottom = 830, top = 20;
  // Bottom point: bar up and an end stroke at its upper end only.
  EXPECT_TRUE(hasLine(*canvas, 234, bottom, 234, bottom - 81));
  EXPECT_TRUE(hasLine(*canvas, 234, bottom - 81, 237, bottom - 81));
  // Top point: bar down with the end stroke at its lower end.
  EXPECT_TRUE(hasLine(*canvas, 739, top, 739, top + 81));
  EXPECT_TRUE(hasLine(*canvas, 736, top + 81, 742, top + 81));
  EXPECT_FALSE(hasLine(*canvas, 736, top, 742, top - 81));
  // Middle point: both end strokes.
  EXPECT_TRUE(hasLine(*canvas, 1241, 425 - 81, 1244, 425 - 81));
  EXPECT_TRUE(hasLine(*canvas, 1241, 425 + 81, 1244, 425 + 81));
}

TEST_F(PlotRoutine, HugeErrorsAndTinyRangesStayInTheBand) {
  loadData({1, 2, 3}, {5, 6, 7}, {0, 1e-300, 1});
  records().plotscale.YMAXREQ = 6.0 + 1e-9;
  records().plotscale.YMINREQ = 6.0;
  records().plottypes.IPLOTTYPE(1) = 5;
  show(1, 3);
  for (const Op& o : canvas->of("line"))
    for (const PixelPair& p : o.pts) {
      EXPECT_GE(p.y, 0);
      EXPECT_LE(p.y, 912);
    }
  records().plottypes.IPLOTTYPE(1) = 1;
  show(1, 3);
  const auto pl = canvas->of("polyline");
  ASSERT_EQ(pl.size(), 1u);
  EXPECT_EQ(pl[0].pts.front().y, 830);  // far below: the band bottom
  EXPECT_EQ(pl[0].pts.back().y, 20);    // far above: the band top
}

TEST_F(PlotRoutine, SymbolsWithBarsOnlyInsideTheBand) {
  loadData({1, 2}, {10, 5}, {0.01, 0.01});
  records().plotscale.YMAXREQ = 10;
  records().plottypes.IPLOTTYPE(1) = 10;
  show(1, 2);
  const auto e = canvas->of("ellipse");
  ASSERT_EQ(e.size(), 2u);
  EXPECT_TRUE(e[0].filled);
  EXPECT_EQ(e[1].pts[0].x, 1244 - 3);
  EXPECT_EQ(e[1].pts[0].y, 425 - 3);
  // The top point touches the edge: no bars; the middle one has two.
  EXPECT_EQ(canvas->of("line").size() - 4 - 44, 2u);
}

TEST_F(PlotRoutine, FastRedrawRepeatsTheStoredPolyline) {
  loadData(ramp(200, 1, 1), ramp(200, 1, 3));
  records().plottypes.IPLOTTYPE(1) = 2;
  show(1, 200);
  const std::vector<int> full = canvas->pixels();
  const auto first = canvas->of("polyline");
  canvas->clear();
  records().plotcontrol.IREDRAW = -2;
  ZORHIS();
  EXPECT_EQ(records().plotcontrol.IREDRAW, 0);
  const auto again = canvas->of("polyline");
  ASSERT_EQ(again.size(), 1u);
  EXPECT_EQ(again[0].pts.size(), first[0].pts.size());
  // Same dashes: every data pixel of the full drawing comes back.
  const std::vector<int>& fast = canvas->pixels();
  int same = 0, data = 0;
  for (std::size_t i = 0; i < full.size(); ++i)
    if (full[i] == COLORTAB(6)) {
      ++data;
      same += fast[i] == COLORTAB(6);
    }
  EXPECT_GT(data, 100);
  EXPECT_EQ(same, data);
}

TEST_F(PlotRoutine, StackedSetsAreRaisedAndLoseSideTicks) {
  loadData(ramp(10, 1, 1), ramp(10, 0, 1));
  SETSTATE& st = records().setstate;
  SETDATA& sd = records().setdata;
  st.NSETS = 3;
  st.MULTISET = true;
  st.SETOFFSET = 0.5;
  st.SAMEX = true;
  sd.SETX.allocate(3, 10);
  sd.SETI.allocate(3, 10);
  sd.SETW.allocate(3, 10, 1.0);
  sd.SETNPTS.allocate(3, 10);
  sd.SETFIRST.allocate(3);
  sd.SETLAST.allocate(3);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= 10; ++j) {
      sd.SETX(k, j) = j;
      sd.SETI(k, j) = 0;
    }
  records().plottypes.IPLOTTYPE.fill(1);
  records().plotscale.YMAXREQ = 10;
  show(1, 10);
  const auto lines = canvas->of("polyline");
  ASSERT_EQ(lines.size(), 3u);
  const int H = 810 / 2;  // (3 - 1) * 0.5 + 1 = 2
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(lines[static_cast<std::size_t>(k)].pts[0].y, 830 - static_cast<int>(H * k * 0.5));
    EXPECT_EQ(lines[static_cast<std::size_t>(k)].colour, COLORTAB(k == 0 ? 6 : k == 1 ? 5 : 8));
  }
  EXPECT_FALSE(hasLine(*canvas, 218, 830, 228, 830));
  EXPECT_TRUE(hasLine(*canvas, 234, 846, 234, 836));
  EXPECT_DOUBLE_EQ(plotYTop(), 0 + 2 * 10.0);
}

// A million-point redraw draws at most four points per pixel column and the same pixels.
TEST_F(PlotRoutine, DecimationLeavesThePictureUnchanged) {
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0.0, 30.0);
  const int n = 100000;
  std::vector<double> x = ramp(n, 0, 1), y(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    double v = 500 + noise(rng);
    if (i % 9973 == 0) v = 5000;                      // spikes, clamped at the top
    if (i > 40000 && i < 45000) v = 300;              // a flat run
    if (i > 60000 && i < 61000) v = -100;             // clamped at the bottom
    y[static_cast<std::size_t>(i)] = v;
  }
  for (int type : {0, 1}) {
    loadData(x, y);
    records().plottypes.IPLOTTYPE(1) = type;
    records().plotscale.YMAXREQ = 1000;
    show(1, n);
    const auto pl = canvas->of("polyline");
    ASSERT_EQ(pl.size(), 1u);
    EXPECT_LE(pl[0].pts.size(), 4u * 1011u) << type;
    const std::vector<int> decimated = canvas->pixels();

    // The same points without merging, drawn on a fresh canvas.
    FakeCanvas plain(1264, 912);
    std::vector<PixelPair> all;
    const PLOTSCALE& ps = records().plotscale;
    int prev = 0;
    for (int i = 0; i < n; ++i) {
      const int sx = 234 + static_cast<int>(std::trunc((x[static_cast<std::size_t>(i)] - ps.XLOW) * ps.XSCALE + 0.5));
      double sy = 82 + std::trunc((y[static_cast<std::size_t>(i)] - ps.YLOW) * ps.YSCALE + 0.5);
      sy = std::clamp(sy, 82.0, 892.0);
      const int wy = 912 - static_cast<int>(sy);
      if (type == 0 && i > 0) all.push_back({sx, prev});
      all.push_back({sx, wy});
      prev = wy;
    }
    plain.setColor(COLORTAB(6));
    plain.polyline(all);
    int diff = 0;
    for (std::size_t i = 0; i < decimated.size(); ++i) {
      const bool a = decimated[i] == COLORTAB(6), b = plain.pixels()[i] == COLORTAB(6);
      diff += a != b;
    }
    EXPECT_EQ(diff, 0) << "type " << type;
  }
}

}  // namespace
}  // namespace vexa::test
