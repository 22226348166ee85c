// The PostScript plot: frame, axes, numerals and labels; data sets, texts and curves.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "output/ps_pen.h"
#include "plot/ps_plot.h"
#include "plot/ps_settings.h"
#include "plot/zorlim.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
constexpr double kPt = 2.8346457;

struct Pen {
  bool draw;
  double x, y;  // mm
};

class PsPlot : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    dir = fs::path(VEXA_PICTURE_DIR) / "ps_plot" /
          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::create_directories(dir);
    PLOTSCALE& s = records().plotscale;
    s.XLOW = 400.0;
    s.XHIGH = 440.0;
    s.YLOW = 0.0;
    s.YHIGH = 1000.0;
    s.IPLOT1 = 1;
    s.IPLOT2 = 3;
    records().xcal.XCALDEG = -1;
    DATASET& d = records().dataset;
    d.NDATA = 3;
    d.XDATA.v = {410.0, 420.0, 430.0};
    d.IDATA.v = {100.0, 500.0, 200.0};
    d.WDATA.v = {1.0, 1.0, 1.0};
    records().pubsettings.PSFILE = (dir / "plot.ps").string();
  }
  void TearDown() override {
    YRPLOT(0, 0, 999);
    if (!::testing::Test::HasFailure()) fs::remove_all(dir);
  }

  // Writes the page and returns its lines; pass 2 lines start after `pass2`.
  std::vector<std::string> write() {
    Records& r = records();
    psArea(r.pubsettings, r.publayout, r.plotscale.YLOW, stackTop());
    EXPECT_EQ(PS_PLOT(1), "");
    PS_PLOT(2);
    EXPECT_TRUE(YRPLOT(0, 0, 999).ok());
    return lines();
  }
  std::vector<std::string> lines() {
    std::ifstream in(dir / "plot.ps", std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // Pen moves and draws in mm, in order.
  static std::vector<Pen> pens(const std::vector<std::string>& lines) {
    std::vector<Pen> out;
    for (const std::string& l : lines) {
      const bool sm = l.ends_with(" SM") && !l.ends_with(" LSM");
      if (!sm && !l.ends_with(" LSM")) continue;
      std::istringstream in(l);
      double x = 0, y = 0;
      in >> x >> y;
      out.push_back({!sm, x / kPt, y / kPt});
    }
    return out;
  }
  static bool hasDraw(const std::vector<Pen>& p, double x, double y) {
    return std::any_of(p.begin(), p.end(), [&](const Pen& q) {
      return q.draw && std::fabs(q.x - x) < 0.01 && std::fabs(q.y - y) < 0.01;
    });
  }
  static std::vector<std::string> numerals(const std::vector<std::string>& lines) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.starts_with("(") && l.find(") Lend") != std::string::npos) out.push_back(l.substr(1, l.find(") Lend") - 1));
    return out;
  }
  static int count(const std::vector<std::string>& lines, const std::string& what) {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(),
                                           [&](const std::string& l) { return l.find(what) != std::string::npos; }));
  }

  fs::path dir;
};

// Page positions of the fixture's plot with the default settings, in mm. The numeral size is
// n = 10 pt x 15.24 / 72 = 2.11667; the area is 120 - (2 x 4 + 2n) = 107.76667 high and, with a
// left axis, 160 - (2 x 4 + the widest Y numeral, "1000": 3.8n = 8.04333) = 143.95667 wide.
constexpr double kL = 16.0, kB = 21.0;  // frame lines 4 mm outside x0 = 20, y0 = 25
constexpr double kT = 136.76667;        // 25 + 107.76667 + 4
constexpr double kR = 167.95667;        // 20 + 143.95667 + 4
constexpr double kRBottomOnly = 176.0;  // without a left axis the area is 152 wide

TEST_F(PsPlot, AxesAreDrawnClockwiseFromTheBottom) {
  struct Case {
    int axes;
    bool left, top, right;
  };
  for (const Case c : {Case{1, false, false, false}, Case{2, true, false, false}, Case{3, true, true, false},
                       Case{4, true, true, true}}) {
    records().publayout.NAXES = c.axes;
    const auto all = write();
    const auto p = pens(all);
    EXPECT_TRUE(hasDraw(p, c.axes == 1 ? kRBottomOnly : kR, kB)) << c.axes;
    EXPECT_EQ(hasDraw(p, kL, kT), c.left) << c.axes;
    EXPECT_EQ(hasDraw(p, 20.0, kT - 2.0), c.top) << c.axes << ": top ticks point down";
    EXPECT_EQ(hasDraw(p, kR - 2.0, 25.0), c.right) << c.axes << ": right ticks point left";
    const auto n = numerals(all);
    EXPECT_EQ(n.size(), c.axes == 1 ? 5u : 10u) << c.axes << ": no Y numerals with one axis";
  }
}

TEST_F(PsPlot, NumeralsAtEveryThirdOfFourIntervalsSitAtTicksZeroAndThree) {
  PUBLAYOUT& l = records().publayout;
  l.NAXES = 1;
  l.NXNUMEVERY = 3;
  const auto all = write();
  const auto p = pens(all);
  EXPECT_EQ(numerals(all), (std::vector<std::string>{"400", "430"}));
  // The 152 mm wide area in four intervals of 38 mm from x0 = 20.
  const double ticks[] = {20.0, 58.0, 96.0, 134.0, 172.0};
  for (int i = 0; i <= 4; ++i) {
    EXPECT_EQ(hasDraw(p, ticks[i], kB + 2.0), i % 3 == 0) << i;
    EXPECT_EQ(hasDraw(p, ticks[i], kB + 1.0), i % 3 != 0) << i;
  }
}

TEST_F(PsPlot, IntegerYNumeralsAreCutAtTheirPointNotRounded) {
  records().plotscale.YHIGH = 2619.0;
  const auto n = numerals(write());
  ASSERT_EQ(n.size(), 10u);
  // The screen shows 655 and 1310 for the same ticks.
  EXPECT_EQ(std::vector<std::string>(n.begin(), n.begin() + 5),
            (std::vector<std::string>{"0", "654", "1309", "1964", "2619"}));
}

TEST_F(PsPlot, XNumeralsShowCalibratedValues) {
  XCalibration& c = records().xcal;
  c.XCALDEG = 1;
  c.XCAL(1) = 0.5;
  c.XCAL(2) = 1.0;
  PUBLAYOUT& l = records().publayout;
  l.NAXES = 1;
  l.NXDEC = 1;
  EXPECT_EQ(numerals(write()), (std::vector<std::string>{"400.5", "410.5", "420.5", "430.5", "440.5"}));
}

TEST_F(PsPlot, StackedSetsSpanTheYTicksOverTheWholeArea) {
  SETSTATE& s = records().setstate;
  s.MULTISET = true;
  s.NSETS = 2;
  s.SETOFFSET = 1.0;
  records().setdata.SETFIRST.v = {-1, -1};
  records().setdata.SETLAST.v = {-1, -1};
  const auto all = write();
  EXPECT_NEAR(records().pubsettings.PSAREAH, 107.76667, 1e-4);
  EXPECT_NEAR(psGeometry().h, 53.88333, 1e-4) << "one set's band";
  // Long ticks at the middle and the top of the whole area, not of one band.
  EXPECT_TRUE(hasDraw(pens(all), kL + 2.0, 25.0 + 53.88333));
  EXPECT_TRUE(hasDraw(pens(all), kL + 2.0, 25.0 + 107.76667));
  // The frame's top runs 4 mm above the whole area: the left and right sides end there.
  EXPECT_TRUE(hasDraw(pens(all), kL, kT));
  EXPECT_TRUE(hasDraw(pens(all), kR, kT));
  const auto n = numerals(all);
  EXPECT_NE(std::find(n.begin(), n.end(), "2000"), n.end());
}

// A set of one point is shown two whole units either side of it, or beyond 999999 two units of
// its third significant digit (of its fourth at a power of ten); the numerals, whole or with the
// three decimals of the exponential form that the layout proposes there, read the true values of
// the ticks.
TEST_F(PsPlot, TheNumeralsAroundALonePointReadTheTrueEdges) {
  struct Case {
    double x;
    int efmt, dec;
    std::vector<std::string> numerals;
  } cases[] = {
      {410.0, 0, 0, {"408", "409", "410", "411", "412"}},
      {410.3, 0, 0, {"408", "409", "410", "411", "412"}},
      {0.3, 0, 0, {"-2", "-1", "0", "1", "2"}},
      {1e6, 1, 3, {"9.980E+05", "9.990E+05", "1.000E+06", "1.001E+06", "1.002E+06"}},
  };
  for (const Case& c : cases) {
    DATASET& d = records().dataset;
    d.NDATA = 1;
    d.XDATA.v = {c.x};
    d.IDATA.v = {500.0};
    d.WDATA.v = {1.0};
    PLOTSCALE& ps = records().plotscale;
    ps.IPLOT1 = ps.IPLOT2 = 1;
    ps.XLOW = ps.XHIGH = c.x;
    widenEqualEdges(ps.XLOW, ps.XHIGH);
    PUBLAYOUT& l = records().publayout;
    l.NAXES = 1;
    l.IXEFMT = c.efmt;
    l.NXDEC = c.dec;
    EXPECT_EQ(numerals(write()), c.numerals) << c.x;
  }
}

TEST_F(PsPlot, TheYLabelStandsLeftOfVerticalNumerals) {
  PUBSETTINGS& s = records().pubsettings;
  s.IPSYNUMVERT = 1;
  PUBLAYOUT& l = records().publayout;
  l.NYLABEL = 1;
  const auto all = write();
  const PsGeometry g = psGeometry();
  const double x = (g.L - 1.5 * g.l - 2 * g.n) / 25.4;
  bool found = false;
  for (const std::string& line : all) {
    if (!line.ends_with(" inch translate")) continue;
    std::istringstream in(line);
    double a = 0;
    in >> a;
    found = found || std::fabs(a - x) < 1e-3;
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(count(all, "(Intensity!)"), 1);
}

TEST_F(PsPlot, AFlatYRangeGivesAFiniteScale) {
  records().plotscale.YHIGH = records().plotscale.YLOW;
  EXPECT_EQ(psGeometry().ys, 100000.0);
}

TEST_F(PsPlot, LabelsReachTheFileAsLatin1) {
  PUBLAYOUT& l = records().publayout;
  l.NXLABEL = l.NYLABEL = 1;
  l.YLABEL = "\xC3\x85 and \xE2\x82\xAC";  // UTF-8: the first in Latin-1, the second not
  const auto all = write();
  EXPECT_EQ(count(all, "(Wavelength / \xC5!)"), 1);
  EXPECT_EQ(count(all, "(\xC5 and ?!)"), 1);
}

// Pass 2 alone: no axes.
class PsData : public PsPlot {
 protected:
  void SetUp() override {
    PsPlot::SetUp();
    records().publayout.NAXES = 0;
    records().pubsettings.PSLWGRAPH = 0.123;  // marks where pass 2 begins
  }
  std::vector<std::string> pass2() {
    const auto all = write();
    const auto start = std::find(all.begin(), all.end(), " 0.123 Slw");
    EXPECT_NE(start, all.end());
    return {start, all.end()};
  }
  std::vector<Pen> dataPens() { return pens(pass2()); }
  // The centres' Y of the circles drawn, in mm.
  std::vector<double> circles() {
    std::vector<double> out;
    for (const std::string& l : pass2()) {
      if (!l.starts_with("Np ") || l.find(" C ") == std::string::npos) continue;
      std::istringstream in(l.substr(3));
      double x = 0, y = 0;
      in >> x >> y;
      out.push_back(y / kPt);
    }
    return out;
  }
};

TEST_F(PsData, AHistogramStepsAtEachNewPoint) {
  records().plottypes.IPLOTTYPE(1) = 0;
  const auto p = dataPens();
  ASSERT_EQ(p.size(), 5u) << "1 + 2 + 2";
  EXPECT_FALSE(p[0].draw);
  EXPECT_NEAR(p[1].y, p[0].y, 1e-6);
  EXPECT_NEAR(p[2].x, p[1].x, 1e-6);
}

// A set that comes to one page point is drawn in the line types as on the screen: a level of the
// symbol's width around the point, within the frame. X 408..412 on the 160 mm wide area from
// x0 = 20 puts X 410 at 100 mm; intensity 500 of 0..1000 on 120 mm from y0 = 25 is at 85 mm.
TEST_F(PsData, ASetAtOnePagePointIsALevelInTheLineTypes) {
  struct Case {
    const char* name;
    int type;
    std::vector<double> x;
    double symbol;  // mm
    std::vector<Pen> pens;
  } cases[] = {
      {"histogram of one point", 0, {410.0}, 1.0, {{false, 99.0, 85.0}, {true, 101.0, 85.0}}},
      {"line of one point", 1, {410.0}, 1.0, {{false, 99.0, 85.0}, {true, 101.0, 85.0}}},
      // Dash and gap 1 mm: the level's first millimetre drawn, then a gap to its end.
      {"long dashes of one point", 2, {410.0}, 1.0, {{false, 99.0, 85.0}, {true, 100.0, 85.0}, {false, 101.0, 85.0}}},
      {"short dashes of one point", 3, {410.0}, 1.0, {{false, 99.0, 85.0}, {true, 100.0, 85.0}, {false, 101.0, 85.0}}},
      {"histogram of three equal points", 0, {410.0, 410.0, 410.0}, 1.0, {{false, 99.0, 85.0}, {true, 101.0, 85.0}}},
      {"line of three equal points", 1, {410.0, 410.0, 410.0}, 1.0, {{false, 99.0, 85.0}, {true, 101.0, 85.0}}},
      {"dashes of three equal points", 2, {410.0, 410.0, 410.0}, 1.0,
       {{false, 99.0, 85.0}, {true, 100.0, 85.0}, {false, 101.0, 85.0}}},
      // At the left edge, x0 = 20: a 6 mm level stops at the frame line 4 mm left of it.
      {"at the edge", 1, {408.0}, 6.0, {{false, 16.0, 85.0}, {true, 26.0, 85.0}}},
      // At the right edge, 20 + 160 = 180: the level stops at the frame line 4 mm right of it.
      {"at the right edge", 1, {412.0}, 6.0, {{false, 174.0, 85.0}, {true, 184.0, 85.0}}},
      // 0.0025 X units are 0.1 mm, more than a dot: the points' own segment.
      {"line of two points 0.1 mm apart", 1, {410.0, 410.0025}, 1.0, {{false, 100.0, 85.0}, {true, 100.1, 85.0}}},
  };
  for (const Case& c : cases) {
    PLOTSCALE& ps = records().plotscale;
    ps.XLOW = 408.0;
    ps.XHIGH = 412.0;
    ps.IPLOT1 = 1;
    ps.IPLOT2 = static_cast<int>(c.x.size());
    DATASET& d = records().dataset;
    d.NDATA = ps.IPLOT2;
    d.XDATA.v = c.x;
    d.IDATA.v.assign(c.x.size(), 500.0);
    d.WDATA.v.assign(c.x.size(), 1.0);
    records().plottypes.IPLOTTYPE(1) = c.type;
    records().pubsettings.PSSYMBOL = c.symbol;
    const auto p = dataPens();
    EXPECT_EQ(p.size(), c.pens.size()) << c.name;
    for (std::size_t i = 0; i < std::min(p.size(), c.pens.size()); ++i) {
      EXPECT_EQ(p[i].draw, c.pens[i].draw) << c.name << ", pen " << i;
      EXPECT_NEAR(p[i].x, c.pens[i].x, 0.01) << c.name << ", pen " << i;
      EXPECT_NEAR(p[i].y, c.pens[i].y, 0.01) << c.name << ", pen " << i;
    }
  }
}

TEST_F(PsData, AnErrorBarClippedAtTheTopHasItsEndBarAtTheBottomOnly) {
  records().plottypes.IPLOTTYPE(1) = 6;
  records().dataset.IDATA.v = {5000.0, 5000.0, 5000.0};
  records().dataset.WDATA.v = {1e-4, 1e-4, 1e-4};  // sigma 100
  records().plottypes.EXCLOUT = false;
  const auto p = dataPens();
  // Without axes the area is the whole 160 x 120 mm: the band top at 25 + 120 and
  // 0.12 mm per unit, so sigma 100 reaches 12 mm below it.
  const double yt = 145.0, lo = 133.0;
  int atTop = 0, atBottom = 0;
  for (std::size_t i = 0; i + 1 < p.size(); i += 2) {
    const bool horizontal = std::fabs(p[i].y - p[i + 1].y) < 1e-6;
    if (!horizontal) continue;
    if (std::fabs(p[i].y - yt) < 0.01) ++atTop;
    if (std::fabs(p[i].y - lo) < 0.01) ++atBottom;
  }
  EXPECT_EQ(atTop, 3) << "only the point's own bar";
  EXPECT_EQ(atBottom, 3);
}

TEST_F(PsData, ACircleAboveTheRangeSitsOnTheEdgeOrIsLeftOut) {
  records().plottypes.IPLOTTYPE(1) = 7;
  records().dataset.IDATA.v = {100.0, 5000.0, 200.0};
  records().plottypes.EXCLOUT = false;
  const auto all = circles();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NEAR(all[1], psGeometry().yt, 0.01);
  records().plottypes.EXCLOUT = true;
  EXPECT_EQ(circles().size(), 2u);
}

TEST_F(PsData, ColoursOnlyInColour) {
  PLOTTEXTS& t = records().plottexts;
  t.NTXT = 2;
  t.TXTX(1) = t.TXTX(2) = 420.0;
  t.TXTY(1) = t.TXTY(2) = 500.0;
  t.TXTSIZE(1) = t.TXTSIZE(2) = 12;
  t.TXTSTR(1) = "white";
  t.TXTSTR(2) = "red";
  t.TXTCOL(1) = COLORTAB(1);
  t.TXTCOL(2) = 0x0000FF;
  records().plottypes.IPLOTTYPE(1) = 1;
  EXPECT_EQ(count(pass2(), " Sc"), 0);
  records().pubsettings.PSBW = false;
  const auto all = pass2();
  std::vector<std::string> sc;
  for (const auto& l : all)
    if (l.ends_with(" Sc")) sc.push_back(l);
  EXPECT_EQ(sc, (std::vector<std::string>{" 0.000 0.000 1.000 Sc", " 0.000 0.000 0.000 Sc",
                                          " 0.996 0.000 0.000 Sc", " 0.000 0.000 0.000 Sc"}));
}

TEST_F(PsData, TheFitFollowsTheShownSetsTypeForItsHalfChannelShift) {
  SETSTATE& s = records().setstate;
  s.NSETS = 2;
  s.ONLYACTIVE = true;
  s.IACTSET = 2;
  records().plottypes.IPLOTTYPE(1) = 0;
  records().plottypes.IPLOTTYPE(2) = 1;
  FITSTATE& f = records().fitstate;
  f.IFIRST = 1;
  f.ILAST = 3;
  f.IMODEL = 1;
  f.NBCG = 2;  // background 10 per X unit from 400
  f.BCG(1) = 0.0;
  f.BCG(2) = 10.0;
  f.BCGX0 = 400.0;
  records().curvevis.ICURVIS(0) = 1;
  records().pubsettings.PSFUNC = true;
  // At the first fitted point the solid set's curve has its value there; the histogram's
  // curve is drawn half a channel to the right, so shows the value half a channel before.
  const auto p = dataPens();
  const PsGeometry g = psGeometry();
  ASSERT_EQ(p.size() > 3, true);
  EXPECT_FALSE(p[3].draw);
  EXPECT_NEAR(p[3].x, g.x0 + 10 * g.xs, 0.01);
  EXPECT_NEAR(p[3].y, g.y0 + 100 * g.ys, 0.01);
  records().setstate.IACTSET = 1;
  const auto q = dataPens();
  ASSERT_EQ(q.size() > 5, true);
  EXPECT_FALSE(q[5].draw);
  EXPECT_NEAR(q[5].x, g.x0 + 10 * g.xs, 0.01);
  EXPECT_NEAR(q[5].y, g.y0 + 50 * g.ys, 0.01);
}

TEST_F(PsData, AbsorptionBarsHangFromTheTop) {
  records().plottypes.IPLOTTYPE(1) = 9;  // no line of its own
  records().dataset.IDATA.v = {-1e9, -1e9, -1e9};
  records().absorption.ABSORPTION = true;
  CALCSPEC& c = records().calcspec;
  c.ICSPMODE = 1;
  c.CSPB = 1.0;
  c.CSPX.v = {420.0};
  c.CSPI.v = {1.0};
  CSPDERIV& d = records().cspderiv;
  d.ICSPFIRST = d.ICSPLAST = 1;
  d.CSPSCALE = 300.0;
  records().pubsettings.PSCALC = true;
  const auto p = dataPens();
  ASSERT_EQ(p.size(), 2u);
  const PsGeometry g = psGeometry();
  EXPECT_NEAR(p[0].y, g.yt, 0.01);
  EXPECT_NEAR(p[1].y, g.y0 + 700 * g.ys, 0.01);
}

}  // namespace
}  // namespace vexa
