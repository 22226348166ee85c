// The small XY plotter of the result window: frame, ticks, limits and the point styles, read
// back from the pixels of unit 31.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "common/records.h"
#include "platform/frame.h"
#include "platform/surface.h"
#include "platform/textgrid.h"
#include "plot/txp31.h"

namespace vexa::test {
namespace {

constexpr ColorRef kInk = rgb(0, 0, 255);

class Txp31 : public ::testing::Test {
 protected:
  // The residual window's layout: 78 x 28 cells of 8 x 16 pixels, limits 0..10 and -1..1.
  void SetUp() override {
    resetRecords();
    PLOT31& p = records().plot31;
    p.WINW31 = 624;
    p.WINH31 = 448;
    p.ROWS31 = 28;
    p.COLS31 = 78;
    p.X31ORG = 66;
    p.Y31ORG = 66;
    p.W31 = 554;
    p.H31 = 380;
    p.FMT31 = 1;
    p.X31LO = 0.0;
    p.X31HI = 10.0;
    p.Y31LO = -1.0;
    p.Y31HI = 1.0;
    Surface& s = surface(kResultUnit);
    s.resize(624, 448);
    s.setCellSize(8, 16);
    s.setTextGrid(78, 28);
    s.setBkColorRGB(rgb(192, 192, 192));
    s.setColorRGB(kInk);
    TXP31(0, 0, 0, 0, 0);
  }
  // Pixel at (x, y) counted up from the window bottom.
  static bool ink(int x, int y) { return surface(kResultUnit).getPixel(x, 448 - y) == kInk; }
  // Inked pixels of column x from y1 to y2 (rows up).
  static int columnRun(int x, int y1, int y2) {
    int n = 0;
    for (int y = y1; y <= y2; ++y) n += ink(x, y) ? 1 : 0;
    return n;
  }
  static int rowRun(int y, int x1, int x2) {
    int n = 0;
    for (int x = x1; x <= x2; ++x) n += ink(x, y) ? 1 : 0;
    return n;
  }
  static void style(int s, int errkind = 1) {
    records().plot31.STYLE31 = s;
    records().plot31.ERRKIND31 = errkind;
  }
};

TEST_F(Txp31, FrameTicksAndLimits) {
  const PLOT31& p = records().plot31;
  EXPECT_DOUBLE_EQ(p.XS31, 55.4);
  EXPECT_DOUBLE_EQ(p.YS31, 190.0);
  EXPECT_EQ(rowRun(66, 66, 620), 555) << "bottom edge";
  EXPECT_EQ(columnRun(620, 66, 446), 381) << "right edge";
  // Ticks of t = 6 pixels: the first X tick at 66 + 55 (5.54 rounded), inward from both edges.
  EXPECT_EQ(columnRun(121, 67, 80), 6);
  EXPECT_FALSE(ink(121, 73));
  EXPECT_EQ(columnRun(121, 430, 445), 6);
  EXPECT_EQ(rowRun(104, 67, 80), 6) << "first Y tick at 66 + 38";
  const std::string limits = textRow(kResultUnit, 25);
  EXPECT_EQ(limits.substr(5, 14), "  0.000000E+00");
  EXPECT_EQ(limits.substr(63, 14), "  1.000000E+01");
  EXPECT_EQ(textRow(kResultUnit, 24).substr(0, 8), "-1.0E+00");
  EXPECT_EQ(textRow(kResultUnit, 1).substr(0, 8), " 1.0E+00");
}

TEST_F(Txp31, CrossesKeepAHalfSizeOfFiveAndStayOnTheFrame) {
  style(1);
  TXP31(1, 5.0, 0.0, 0.0, 2.0 / 190.0);  // an uncertainty of 2 pixels
  const int px = 66 + 277, py = 66 + 190;
  EXPECT_EQ(columnRun(px, py - 10, py + 10), 11) << "vertical half-size 5";
  EXPECT_EQ(rowRun(py, px - 10, px + 10), 7) << "horizontal half-size c = 3";
  TXP31(1, 2.5, 1e30, 0.0, 0.0);  // far above: on the top edge, the stroke clipped there
  const int qx = 66 + 139;
  EXPECT_EQ(columnRun(qx, 430, 446), 6) << "from top - 5 to the top";
  EXPECT_TRUE(ink(qx - 3, 446));
}

TEST_F(Txp31, InfiniteUncertaintyReachesTheFrameOnly) {
  style(1);
  TXP31(1, 5.0, 0.0, 0.0, std::numeric_limits<double>::infinity());
  EXPECT_EQ(columnRun(66 + 277, 66, 446), 381);
}

TEST_F(Txp31, LinesAndStepsDrawFromTheSecondPoint) {
  struct Case {
    int style;
    const char* name;
  } cases[] = {{3, "connected line"}, {4, "steps"}};
  for (const Case& c : cases) {
    SetUp();
    style(c.style);
    TXP31(1, 2.0, 0.3, 0.0, 0.0);
    EXPECT_EQ(rowRun(313, 67, 619), 0) << c.name;
    TXP31(1, 4.0, 0.3, 0.0, 0.0);
    EXPECT_GE(rowRun(313, 66 + 111, 66 + 222), 110) << c.name;
    TXP31(-1, 0, 0, 0, 0);  // a new series starts without a line to the last point
    TXP31(1, 8.0, 0.5, 0.0, 0.0);
    EXPECT_EQ(rowRun(313, 66 + 223, 66 + 440), 0) << c.name;
  }
}

TEST_F(Txp31, EqualLimitsGiveAFiniteScale) {
  PLOT31& p = records().plot31;
  p.Y31LO = p.Y31HI = 3.0;
  p.X31LO = p.X31HI = 1e20;
  TXP31(0, 0, 0, 0, 0);
  EXPECT_DOUBLE_EQ(p.Y31LO, 2.5);
  EXPECT_DOUBLE_EQ(p.Y31HI, 3.5);
  EXPECT_TRUE(std::isfinite(p.XS31));
  EXPECT_LT(p.X31LO, p.X31HI);
}

}  // namespace
}  // namespace vexa::test
