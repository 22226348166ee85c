#include "engine/peakfind.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace vexa {
namespace {

constexpr double kBcg = 10.0;

// Points X = 1, 2, ..., n with intensities y(x); fit range over all.
Records& setUp(int n, const std::function<double(double)>& y) {
  resetRecords();
  Records& r = records();
  r.dataset.NDATA = n;
  r.dataset.XDATA.allocate(n);
  r.dataset.IDATA.allocate(n);
  r.dataset.WDATA.allocate(n, 1.0);
  for (int i = 1; i <= n; ++i) {
    r.dataset.XDATA(i) = i;
    r.dataset.IDATA(i) = y(i);
  }
  r.fitstate.IFIRST = 1;
  r.fitstate.ILAST = n;
  r.peaktab.BCGCONST = kBcg;
  return r;
}

// A plot area of 800 x 600 pixels at (100, 50): X 0 at its left edge, 8 pixels a unit; Y 0 at
// its bottom, 2 pixels a unit.
void layOutPlot(Records& r) {
  r.plotframe = {100, 50, 800, 600, 700};
  r.plotscale.XLOW = 0.0;
  r.plotscale.XSCALE = 8.0;
  r.plotscale.YLOW = 0.0;
  r.plotscale.YSCALE = 2.0;
  r.winmetrics.IWINWPX = 1000;
}

std::function<double(double)> gauss(double centre, double sigma, double height = 100.0) {
  return [=](double x) { return kBcg + height * std::exp(-(x - centre) * (x - centre) / (2 * sigma * sigma)); };
}

// Level 20, NMIN 4, bad-peak 0.1, K 1, widths estimated.
std::array<double, 5> params(double level = 20.0, double nmin = 4.0, double K = 1.0, double mode = 1.0) {
  return {level, nmin, 0.1, K, mode};
}

TEST(PeakFind, SampledGaussianGivesItsCentreWidthAndTopSample) {
  for (double centre : {50.0, 50.3, 50.5}) {
    Records& r = setUp(100, gauss(centre, 3.0));
    PeakFindHooks hooks;
    const PeakFindResult res = PEAKFIND(r, params(), hooks);
    ASSERT_EQ(res.found, 1) << centre;
    EXPECT_EQ(r.fitstate.NPEAK, 1);
    EXPECT_EQ(r.fitstate.IMODEL, -1);
    EXPECT_TRUE(r.peaktab.PKRESULTS);
    EXPECT_TRUE(r.cmdword.FITREADY);
    EXPECT_NEAR(r.peaktab.PKPOS(1), centre, 1e-9) << centre;
    EXPECT_NEAR(r.peaktab.PKFWHM(1), 2.35482 * 3.0, 1e-6) << centre;
    const double top = 100.0 * std::exp(-std::pow(std::round(centre) - centre, 2) / 18.0);
    EXPECT_NEAR(r.peaktab.PKINT(1), top, 1e-9) << centre;
    EXPECT_EQ(hooks.calls, (std::vector<std::string>{"markers 1", "repeat"}));
  }
  EXPECT_NEAR(100.0 * std::exp(-0.09 / 18.0), 99.5012, 1e-4);
}

TEST(PeakFind, RejectionsAreCountedAndReportedWhenNothingIsFound) {
  struct Case {
    const char* name;
    std::function<double(double)> y;
    std::array<double, 5> P;
    std::string call;
  } cases[] = {
      {"level above the top", gauss(50.0, 3.0), params(200.0), "146 1 0"},
      {"three points of a spike", [](double x) { return x == 20.0 ? 110.0 : kBcg; }, params(), "146 0 1"},
      {"too few points for the window", gauss(50.0, 3.0), params(20.0, 4.0, 60.0), "146 0 0"},
  };
  for (const Case& c : cases) {
    Records& r = setUp(100, c.y);
    r.fitstate.NPEAK = 3;
    r.fitstate.IMODEL = 5;
    PeakFindHooks hooks;
    EXPECT_EQ(PEAKFIND(r, c.P, hooks).found, 0) << c.name;
    EXPECT_EQ(hooks.calls, std::vector<std::string>{c.call}) << c.name;
    EXPECT_EQ(r.fitstate.NPEAK, 3) << c.name << ": the table stays as it was";
    EXPECT_EQ(r.fitstate.IMODEL, 5) << c.name;
  }
}

TEST(PeakFind, PositionBeyondTheRangeIsDroppedWithoutCounting) {
  // A common width fifteen times the peak's throws the fixed-width position far to the right.
  for (int last : {100, 70}) {
    Records& r = setUp(100, gauss(50.6, 3.0));
    r.fitstate.ILAST = last;
    r.peaktab.FWHMC = 15 * 2.35482 * 3.0;
    PeakFindHooks hooks;
    const int found = PEAKFIND(r, params(20.0, 4.0, 1.0, 0.0), hooks).found;
    if (last == 100) {
      ASSERT_EQ(found, 1);
      EXPECT_GT(r.peaktab.PKPOS(1), 69.0);
      EXPECT_LT(r.peaktab.PKPOS(1), 99.0);
    } else {
      EXPECT_EQ(found, 0);
      EXPECT_EQ(hooks.calls, std::vector<std::string>{"146 0 0"});
    }
  }
}

TEST(PeakFind, SteepAgainstShallowFlankTakesTheInflectionMidpoint) {
  // Half-Gaussians of sigma 2 and 5: inflections near 48 and 55.
  Records& r = setUp(100, [](double x) {
    const double s = x < 50.0 ? 2.0 : 5.0;
    return kBcg + 100.0 * std::exp(-(x - 50.0) * (x - 50.0) / (2 * s * s));
  });
  std::array<double, 5> P = params();
  P[2] = 0.5;  // accepted flank ratios 0.5 .. 2
  PeakFindHooks hooks;
  ASSERT_EQ(PEAKFIND(r, P, hooks).found, 1);
  EXPECT_NEAR(r.peaktab.PKPOS(1), 51.5, 0.6);
  EXPECT_NEAR(r.peaktab.PKFWHM(1), 3.5, 1.01) << "half the region's X span";
}

TEST(PeakFind, AbsorptionDipIsAPeakWithNegativeHeight) {
  Records& r = setUp(100, [](double x) { return 2 * kBcg - gauss(50.0, 3.0)(x); });
  r.absorption.ABSORPTION = true;
  PeakFindHooks hooks;
  ASSERT_EQ(PEAKFIND(r, params(0.0), hooks).found, 1);
  EXPECT_NEAR(r.peaktab.PKPOS(1), 50.0, 1e-9);
  EXPECT_NEAR(r.peaktab.PKINT(1), -100.0, 1e-9);
}

TEST(PeakFind, FixedWidthModeStoresTheCommonWidth) {
  Records& r = setUp(100, gauss(50.3, 3.0));
  r.peaktab.FWHMC = 2.35482 * 3.0;
  PeakFindHooks hooks;
  ASSERT_EQ(PEAKFIND(r, params(20.0, 4.0, 1.0, 0.0), hooks).found, 1);
  EXPECT_NEAR(r.peaktab.PKPOS(1), 50.3, 1e-9);
  EXPECT_EQ(r.peaktab.PKFWHM(1), r.peaktab.FWHMC);
}

TEST(PeakFind, WidthModeTakesTheSinglePrecisionTenth) {
  const struct {
    double mode;
    bool fixed;
  } cases[] = {{0.1, true}, {0.100000001, true}, {0.1000000016, false}, {-0.100000001, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    Records& r = setUp(100, gauss(50.3, 3.0));
    r.peaktab.FWHMC = 5.0;
    PeakFindHooks hooks;
    ASSERT_EQ(PEAKFIND(r, params(20.0, 4.0, 1.0, c.mode), hooks).found, 1);
    const double width = c.fixed ? 5.0 : 2.35482 * 3.0;
    EXPECT_NEAR(r.peaktab.PKFWHM(1), width, 1e-6);
  }
}

TEST(PeakFind, TheThousandAndFirstPeakStopsTheSearch) {
  const int n = 1001 * 12 + 20;
  Records& r = setUp(n, [](double x) {
    const double c = 12.0 * std::round((x - 10.0) / 12.0) + 10.0;
    return kBcg + 100.0 * std::exp(-(x - c) * (x - c) / 4.5);
  });
  PeakFindHooks hooks;
  EXPECT_EQ(PEAKFIND(r, params(), hooks).found, kMaxPeaks);
  EXPECT_EQ(r.fitstate.NPEAK, kMaxPeaks);
  EXPECT_EQ(hooks.calls, (std::vector<std::string>{kTooManyPeaksCaption, "markers 1000", "repeat"}));
  EXPECT_NEAR(r.peaktab.PKPOS(1000), 10.0 + 12.0 * 999, 1e-9);
}

TEST(PeakFind, WideRegionWithManyIntervalsReadsOnlyHeldPoints) {
  // K 8 and a region of 490 points: the point before the region is read when the
  // region ends, K + 2 points later.
  Records& r = setUp(1400, gauss(700.0, 244.0, 1000.0));
  PeakFindHooks hooks;
  ASSERT_EQ(PEAKFIND(r, params(20.0, 4.0, 8.0), hooks).found, 1);
  EXPECT_NEAR(r.peaktab.PKPOS(1), 700.0, 1e-6);
  EXPECT_NEAR(r.peaktab.PKFWHM(1), 2.35482 * 244.0, 1e-6);
}

TEST(PeakFind, HugeTypedIntervalsAndPointsAreClampedToTheRange) {
  Records& r = setUp(100, gauss(50.0, 3.0));
  PeakFindHooks hooks;
  EXPECT_EQ(PEAKFIND(r, params(20.0, 1e300, 1e300), hooks).found, 0);
  EXPECT_EQ(hooks.calls, std::vector<std::string>{"146 0 0"});
}

TEST(PeakFind, MarkersSitOnThePeakTopsShiftedHalfAChannelForHistograms) {
  Records& r = setUp(100, gauss(50.0, 3.0));
  layOutPlot(r);
  PeakFindHooks hooks;
  ASSERT_EQ(PEAKFIND(r, params(), hooks).found, 1);
  struct Case {
    int type;
    int column;
  } cases[] = {{0, 100 + 404}, {1, 100 + 400}};
  for (const Case& c : cases) {
    r.plottypes.IPLOTTYPE(1) = c.type;
    const auto m = peakMarkers(r);
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].column, c.column) << c.type;
    EXPECT_EQ(m[0].top, 50 + 220 + 20);
    EXPECT_EQ(m[0].length, 40);
  }
  r.plotscale.YSCALE = 6.0;  // the top above the plot area: a short line from its top
  const auto m = peakMarkers(r);
  ASSERT_EQ(m.size(), 1u);
  EXPECT_EQ(m[0].top, 650);
  EXPECT_EQ(m[0].length, 20);
}

// With several sets loaded the marker follows the active set: its plot type decides the half
// channel; with all sets shown it starts 10 pixels above the top, is 20 long (10 when cut at the
// top of the band) and is raised with the band. Plot area 800 x 600 at (100, 50), the peak top
// (Y 110) at row 50 + 220 = 270, its column 100 + 400 (+ 4 for a histogram).
TEST(PeakFind, MarkersOfSeveralSetsFollowTheActiveSetAndItsBand) {
  struct Case {
    const char* name;
    bool multiset, onlyActive;
    int nsets, active;
    double offset;
    int column, top, length;
  } cases[] = {
      {"two sets overlapping", true, false, 2, 2, 0.0, 500, 280, 20},
      {"set 2 of 2 in its own band", true, false, 2, 2, 1.0, 500, 580, 20},
      {"set 1 of 2 in its own band", true, false, 2, 1, 1.0, 504, 280, 20},
      {"set 2 of 4 at offset 0.5", true, false, 4, 2, 0.5, 500, 400, 20},
      {"band height and raise truncated", true, false, 2, 2, 0.7, 500, 526, 20},
      {"cut at the top of the band", true, false, 3, 3, 1.0, 504, 650, 10},
      {"only the active set shown", false, true, 2, 2, 1.0, 500, 290, 40},
  };
  for (const Case& c : cases) {
    Records& r = setUp(100, gauss(50.0, 3.0));
    layOutPlot(r);
    r.setstate.MULTISET = c.multiset;
    r.setstate.ONLYACTIVE = c.onlyActive;
    r.setstate.NSETS = c.nsets;
    r.setstate.IACTSET = c.active;
    r.setstate.SETOFFSET = c.offset;
    r.plottypes.IPLOTTYPE(1) = 0;  // set 1 a histogram, the others lines
    for (int k = 2; k <= c.nsets; ++k) r.plottypes.IPLOTTYPE(k) = k == 3 ? 0 : 1;
    std::vector<PeakMarker> drawn;
    PeakFindHooks hooks;
    hooks.drawMarkers = [&](const std::vector<PeakMarker>& m) { drawn = m; };
    ASSERT_EQ(PEAKFIND(r, params(), hooks).found, 1) << c.name;
    ASSERT_EQ(drawn.size(), 1u) << c.name;
    EXPECT_EQ(drawn[0].column, c.column) << c.name;
    EXPECT_EQ(drawn[0].top, c.top) << c.name;
    EXPECT_EQ(drawn[0].length, c.length) << c.name;
  }
}

}  // namespace
}  // namespace vexa
