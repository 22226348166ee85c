// The shown range, the pixel mapping, the undo stack and the X calibration.

#include <cmath>
#include <limits>

#include "plot/pixel_map.h"
#include "plot/xundo.h"
#include "plot/zorce.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

std::vector<double> ramp(int n, double x0, double step) {
  std::vector<double> v(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) v[static_cast<std::size_t>(i)] = x0 + step * i;
  return v;
}

TEST(PlotFrame, WorkingLayoutFromWindowMetrics) {
  resetRecords();
  struct Case {
    int w, h, cw, rh, ix0, iy0, iplotw, iploth;
  } cases[] = {
      {1264, 912, 8, 16, 234, 82, 1010, 810},
      {1008, 644, 7, 14, 207, 74, 781, 550},
  };
  for (const Case& c : cases) {
    setWindow(c.w, c.h, c.cw, c.rh);
    const PLOTFRAME& f = records().plotframe;
    EXPECT_EQ(f.IX0, c.ix0);
    EXPECT_EQ(f.IY0, c.iy0);
    EXPECT_EQ(f.IPLOTW, c.iplotw);
    EXPECT_EQ(f.IPLOTH, c.iploth);
    EXPECT_EQ(f.IWINH, c.h);
  }
}

class RangeTest : public PlotTest {};

TEST_F(RangeTest, RequestedChannelsBecomeTheShownRange) {
  loadData(ramp(50, 1.0, 1.0), std::vector<double>(50, 5.0));
  struct Case {
    const char* name;
    double r1, r2;
    int first, last;
  } cases[] = {
      {"zero start and end beyond the data", 0, 60, 1, 50},
      {"truncation, not rounding", 10.9, 20.7, 10, 20},
      {"equal requests show all", 7, 7, 1, 50},
      {"reversed requests show all", 30, 5, 1, 50},
      {"negative start", -4, 12, 1, 12},
  };
  for (const Case& c : cases) {
    show(c.r1, c.r2);
    EXPECT_EQ(records().plotscale.IPLOT1, c.first) << c.name;
    EXPECT_EQ(records().plotscale.IPLOT2, c.last) << c.name;
    EXPECT_EQ(records().plotscale.XLOW, c.first) << c.name;
    EXPECT_EQ(records().plotscale.XHIGH, c.last) << c.name;
  }
}

TEST_F(RangeTest, XUnitsKeepTheCallersEdges) {
  loadData(ramp(50, 1.0, 1.0), std::vector<double>(50, 5.0));
  PLOTSCALE& ps = records().plotscale;
  ps.XUNITS = 1;
  ps.XLOW = 2.25;
  ps.XHIGH = 9.75;
  show(3, 9);
  EXPECT_EQ(ps.XLOW, 2.25);
  EXPECT_EQ(ps.XHIGH, 9.75);
  EXPECT_EQ(ps.IPLOT1, 3);
  EXPECT_DOUBLE_EQ(ps.XSCALE, 1010 / 7.5);
}

TEST_F(RangeTest, ResetUnlessKeepfit) {
  loadData(ramp(10, 1.0, 1.0), std::vector<double>(10, 5.0));
  int resets = 0;
  plotHooks().RESET = [&] { ++resets; };
  show(1, 10);
  EXPECT_EQ(resets, 1);
  records().plotcontrol.KEEPFIT = 1;
  show(2, 8);
  EXPECT_EQ(resets, 1);
  EXPECT_EQ(records().plotscale.IPLOT1, 2);
}

TEST_F(RangeTest, PixelOfAnXValue) {
  loadData(ramp(41, 400.0, 1.0), std::vector<double>(41, 5.0));
  show(1, 41);
  EXPECT_EQ(xPixel(410.0, records().plotframe, records().plotscale), 487);
  EXPECT_EQ(xPixelInPlot(440.0, records().plotframe, records().plotscale), 1244);
  EXPECT_FALSE(xPixelInPlot(440.1, records().plotframe, records().plotscale));
  EXPECT_FALSE(xPixelInPlot(399.9, records().plotframe, records().plotscale));
  // Far off the plot: no integer overflow, the 16-bit edge.
  EXPECT_EQ(xPixel(1e300, records().plotframe, records().plotscale), 32767);
  EXPECT_EQ(xPixel(-1e300, records().plotframe, records().plotscale), -32768);
}

// Two whole units either side of the whole number nearest the point while the edges stay within
// 999999; beyond, units of a thousandth of the power of ten at or above the point: of its third
// significant digit, of its fourth at a power of ten itself.
TEST_F(RangeTest, EqualXEdgesAreWidened) {
  struct Case {
    const char* name;
    std::vector<double> x;
    double r1, r2;
    double low, high;
  } cases[] = {
      {"one point", {5.0}, 1, 1, 3.0, 7.0},
      {"one channel inside", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}, 10.2, 10.9, 8.0, 12.0},
      {"equal X values", {3, 3, 3}, 1, 3, 1.0, 5.0},
      {"not a whole number", {410.3}, 1, 1, 408.0, 412.0},
      {"halfway rounds away from zero", {410.5}, 1, 1, 409.0, 413.0},
      {"below one", {0.3}, 1, 1, -2.0, 2.0},
      {"negative", {-410.6}, 1, 1, -413.0, -409.0},
      {"largest with whole units", {999997.0}, 1, 1, 999995.0, 999999.0},
      // Whole units would put the upper edge at 1000000.
      {"the next whole number: thousands", {999998.0}, 1, 1, 998000.0, 1002000.0},
      {"one million: its fourth digit", {1e6}, 1, 1, 998000.0, 1002000.0},
      {"above one million: its third digit", {1234567.0}, 1, 1, 1210000.0, 1250000.0},
      {"large X", {1e17, 1e17}, 1, 2, 9.98e16, 1.002e17},
      // Units of 1e306: the upper edge 1.81e308 is beyond the doubles, the point stays at the right edge.
      {"at the end of the doubles", {1.79e308}, 1, 1, 1.75e308, 1.79e308},
  };
  for (const Case& c : cases) {
    loadData(c.x, std::vector<double>(c.x.size(), 1.0));
    show(c.r1, c.r2);
    const PLOTSCALE& ps = records().plotscale;
    EXPECT_DOUBLE_EQ(ps.XLOW, c.low) << c.name;
    EXPECT_DOUBLE_EQ(ps.XHIGH, c.high) << c.name;
    EXPECT_NEAR(ps.XSCALE * (c.high - c.low), 1010.0, 1e-9) << c.name;
  }
}

TEST_F(RangeTest, OtherSetsGetTheirChannelsInTheRange) {
  loadData(ramp(11, 10.0, 1.0), std::vector<double>(11, 1.0));  // X 10..20, the active set
  SETSTATE& st = records().setstate;
  SETDATA& sd = records().setdata;
  st.NSETS = 4;
  st.MULTISET = true;
  st.IACTSET = 1;
  sd.SETX.allocate(4, 11);
  sd.SETI.allocate(4, 11, 1.0);
  sd.SETW.allocate(4, 11, 1.0);
  sd.SETNPTS.allocate(4, 11);
  sd.SETFIRST.allocate(4);
  sd.SETLAST.allocate(4);
  for (int j = 1; j <= 11; ++j) {
    sd.SETX(1, j) = 9 + j;       // 10..20
    sd.SETX(2, j) = j;           // 1..11: left of 12..
    sd.SETX(3, j) = 12.5 + j;    // 13.5..23.5, overlapping
    sd.SETX(4, j) = 30 + j;      // right of the range
  }
  show(3, 8);  // X 12..17
  EXPECT_EQ(sd.SETFIRST(1), 3);
  EXPECT_EQ(sd.SETLAST(1), 8);
  EXPECT_EQ(sd.SETFIRST(2), -1);
  EXPECT_EQ(sd.SETLAST(2), -1);
  EXPECT_EQ(sd.SETFIRST(3), 1);  // 13.5 is the first X >= 12
  EXPECT_EQ(sd.SETLAST(3), 4);   // 16.5 the last X <= 17
  EXPECT_EQ(sd.SETFIRST(4), -1);
  st.SAMEX = true;
  show(2, 5);
  for (int k = 1; k <= 4; ++k) {
    EXPECT_EQ(sd.SETFIRST(k), 2);
    EXPECT_EQ(sd.SETLAST(k), 5);
  }
}

TEST_F(RangeTest, NoDataDrawsAFrameAndNothingElse) {
  loadData({}, {});
  show(1, 10);
  EXPECT_TRUE(canvas->of("polyline").empty());
  EXPECT_EQ(canvas->of("line").size(), 4u + 44u);
}

TEST(XUndo, FullStackDropsItsOldestEntry) {
  resetRecords();
  XUNDOSTACK& u = records().xundostack;
  for (int i = 1; i <= 501; ++i) {
    records().plotscale.IPLOT1 = i;
    records().plotscale.IPLOT2 = i + 1000;
    u.NXMOVES = 3;
    pushXUndo();
  }
  EXPECT_EQ(u.NXUNDO, 500);
  EXPECT_EQ(u.IXUFIRST(1), 2);
  EXPECT_EQ(u.IXUFIRST(500), 501);
  EXPECT_EQ(u.IXULAST(500), 1501);
  EXPECT_EQ(u.NXMOVES, 0);
  u.NXMOVES = 2;
  pushXUndo(false);
  EXPECT_EQ(u.NXMOVES, 2);
}

TEST(XCalibration, PolynomialAndDerivative) {
  resetRecords();
  XCalibration& c = records().xcal;
  c.XCALDEG = -1;
  EXPECT_EQ(ZORCE(3.5), 3.5);
  EXPECT_EQ(DZORCE(3.5), 1.0);
  c.XCALDEG = 1;  // the degree does not select terms
  c.XCAL(1) = 1.0;
  c.XCAL(2) = 2.0;
  c.XCAL(3) = 0.5;
  c.XCAL(4) = 0.25;
  EXPECT_DOUBLE_EQ(ZORCE(2.0), 1.0 + 4.0 + 2.0 + 2.0);
  EXPECT_DOUBLE_EQ(DZORCE(2.0), 2.0 + 2.0 + 3.0);
}

}  // namespace
}  // namespace vexa::test
