// Fitted curves drawn into the graphics window's back buffer and read back pixel by pixel;
// the redraw tests count the curves a redraw draws again.

#include <cmath>
#include <vector>

#include "common/records.h"
#include "engine/fvoigt.h"
#include "engine/orthopoly.h"
#include "platform/surface.h"
#include "plot/curves.h"
#include "plot/surface_canvas.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

constexpr ColorRef kWhite = rgb(255, 255, 255);

// A plot of 101 points at X = 0..100 in known geometry: 10 pixels per X unit from IX0 = 100,
// 1 pixel per Y unit from IY0 = 100, plot height 600 in a 1264 x 912 window.
class Curves : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetPlotHooks();
    setWindow(1264, 912, 8, 16);
    Surface& s = surface(0);
    s.resize(1264, 912);
    s.setBkColorRGB(0);
    s.clear();
    useGraphicsWindowCanvas();
    useCurves();
    Records& r = records();
    std::vector<double> x, y;
    for (int i = 0; i <= 100; ++i) {
      x.push_back(i);
      y.push_back(0.0);
    }
    loadData(x, y);
    r.plotframe = PLOTFRAME{100, 100, 1000, 600, 912};
    PLOTSCALE& ps = r.plotscale;
    ps.IPLOT1 = 1;
    ps.IPLOT2 = 101;
    ps.XLOW = 0.0;
    ps.XHIGH = 100.0;
    ps.XSCALE = 10.0;
    ps.YLOW = 0.0;
    ps.YHIGH = 600.0;
    ps.YSCALE = 1.0;
    r.plottypes.IPLOTTYPE(1) = 1;  // a line, no histogram shift
    r.fitstate.IFIRST = 1;
    r.fitstate.ILAST = 101;
    r.peaktab.BCGCONST = 10.0;
    r.fitstate.NBCG = 1;
  }
  void TearDown() override {
    setPlotCanvas(nullptr);
    resetPlotHooks();
  }
  static void onePeak(int model, double pos, double height, double fwhm) {
    Records& r = records();
    r.fitstate.IMODEL = model;
    r.fitstate.NPEAK = 1;
    r.peaktab.PKPOS(1) = pos;
    r.peaktab.PKINT(1) = height;
    r.peaktab.PKFWHM(1) = fwhm;
  }
  static int column(double x) { return 100 + static_cast<int>(std::trunc(x * 10.0 + 0.5)); }
  static int rowOf(double plotY) { return 912 - static_cast<int>(plotY); }
  // The highest row of column px holding curve colour; -1 when none.
  static int topRow(int px) {
    for (int y = 0; y < 912; ++y)
      if (surface(0).getPixel(px, y) == kWhite) return y;
    return -1;
  }
};

TEST_F(Curves, GaussPeakEndsAtTwoWidthsOnTheScreenAndThreeInThePublicationLayout) {
  struct Case {
    const char* what;
    int pub;
    double inside, outside;  // distances in widths
  } cases[] = {{"working plot", 0, 1.9, 2.1}, {"publication layout", 1, 2.5, 3.1}};
  for (const Case& c : cases) {
    surface(0).clear();
    records().publayout.IPUBSCREEN = c.pub;
    onePeak(1, 50.0, 1e9, 4.0);
    DRAWF2(1);
    const int background = rowOf(100 + 10);
    EXPECT_LT(topRow(column(50.0 + c.inside * 4.0)), background) << c.what;
    EXPECT_EQ(topRow(column(50.0 + c.outside * 4.0)), background) << c.what;
    EXPECT_EQ(topRow(column(50.0 - c.outside * 4.0)), background) << c.what;
  }
}

// K(u, v) by direct integration of the Lorentz-weighted Gauss, independent of FVOIGT.
double voigtByIntegral(double u, double v) {
  const int n = 200000;
  const double a = -40.0, b = 40.0, h = (b - a) / n;
  double s = 0.0;
  for (int i = 0; i <= n; ++i) {
    const double t = a + i * h;
    const double f = std::exp(-t * t) / ((u - t) * (u - t) + v * v);
    s += (i == 0 || i == n) ? f / 2 : f;
  }
  return v / M_PI * s * h;
}

TEST_F(Curves, VoigtPeakMatchesTheIntegral) {
  Records& r = records();
  const double G = 4.0, L = 2.0;
  onePeak(13, 50.0, 100.0, G);
  r.peaktab.PKFWHML(1) = L;
  const double v = 0.832554611 * L / G;
  r.peaktab.PKVOIGT0(1) = voigtByIntegral(0.0, v);
  for (double d : {0.0, 1.0, 2.5, 5.0, 12.0}) {
    const double expected = 10.0 + 100.0 * voigtByIntegral(1.6651092 * d / G, v) / r.peaktab.PKVOIGT0(1);
    EXPECT_NEAR(GFUNCS(50.0 + d, 1), expected, 1e-4 * expected) << d;
  }
  EXPECT_NEAR(GFUNCS(50.0, -1), 110.0, 1e-3);
}

TEST_F(Curves, HistogramCurveIsShiftedByHalfAChannel) {
  Records& r = records();
  r.plottypes.IPLOTTYPE(1) = 0;
  r.fitstate.IFIRST = 21;
  r.fitstate.ILAST = 61;
  r.fitstate.NBCG = 2;
  r.fitstate.BCG(1) = 100.0;
  r.fitstate.BCG(2) = 20.0;  // 20 Y units per X unit: half a channel is 10 rows
  r.fitstate.BCGX0 = 20.0;
  DRAWF2(0);
  // The first point is the value half a channel left of X(21) = 20, drawn at the pixel of 20.
  int first = -1;
  for (int px = 0; px < 1264 && first < 0; ++px)
    if (topRow(px) >= 0) first = px;
  EXPECT_EQ(first, column(20.0));
  EXPECT_EQ(topRow(first), rowOf(100 + 90));
}

TEST_F(Curves, CurveOutsideThePlotRunsAlongTheBandEdges) {
  Records& r = records();
  struct Case {
    const char* what;
    double bcg;
    bool multiset;
    int row;
  } cases[] = {
      {"above, one set", 1e6, false, rowOf(100 + 600)},
      {"below, one set", -1e6, false, rowOf(100)},
      {"1e300 does not overflow", 1e300, false, rowOf(100 + 600)},
      {"-1e300 does not overflow", -1e300, false, rowOf(100)},
      // Three sets at offset 0.5: bands of 300 pixels, set 2 raised by 150.
      {"above, active set 2 of 3", 1e6, true, rowOf(100 + 300 + 150)},
  };
  for (const Case& c : cases) {
    surface(0).clear();
    r.setstate.MULTISET = c.multiset;
    r.setstate.NSETS = c.multiset ? 3 : 1;
    r.setstate.SETOFFSET = 0.5;
    r.setstate.IACTSET = c.multiset ? 2 : 1;
    r.peaktab.BCGCONST = c.bcg;
    DRAWF2(0);
    EXPECT_EQ(topRow(column(50.0)), c.row) << c.what;
  }
}

TEST_F(Curves, WholePlotPolynomialAndCalculatedSpectrumCurves) {
  Records& r = records();
  r.fitstate.IFIRST = 41;
  r.fitstate.ILAST = 61;
  r.polyfit.NDEG = 0;
  r.polyfit.OPCOEF(1) = 50.0;  // a constant polynomial
  r.polyfit.POLYWHOLE = true;
  EXPECT_DOUBLE_EQ(GFUNCS(30.0, -2), ORTO2(r.polyfit, 30.0, 0));
  DRAWF2(-2);
  EXPECT_EQ(topRow(column(5.0)), topRow(column(50.0))) << "drawn over the whole plot";
  EXPECT_GE(topRow(column(5.0)), 0);
  r.polyfit.POLYWHOLE = false;
  surface(0).clear();
  DRAWF2(-2);
  EXPECT_EQ(topRow(column(30.0)), -1) << "only the fit range";
  EXPECT_GE(topRow(column(50.0)), 0);

  CSPFUNC() = [](double x) { return 2.0 * x; };
  EXPECT_DOUBLE_EQ(GFUNCS(21.0, -100), 42.0);
  CSPFUNC() = [](double) { return 0.0; };
}

struct Dump : CurveDumpSink {
  std::vector<int> headers;
  std::vector<std::pair<double, double>> points;
  void header(int which) override { headers.push_back(which); }
  void point(double x, double y) override { points.emplace_back(x, y); }
};

TEST_F(Curves, DumpWritesLogarithmsAtHalfPixelStepsAndMarksNothing) {
  Records& r = records();
  r.plotcontrol.CURVEDUMP = true;
  r.plotscale.LOGPLOT = true;
  r.fitstate.IFIRST = 11;
  r.fitstate.ILAST = 21;  // X 10..20: 100 pixels, 200 half steps
  Dump d;
  DRAWF2(0, &d);
  ASSERT_EQ(d.headers, std::vector<int>{0});
  EXPECT_EQ(d.points.size(), 200u);
  EXPECT_DOUBLE_EQ(d.points.front().first, 10.0);
  EXPECT_NEAR(d.points[1].first, 10.05, 1e-12);
  EXPECT_DOUBLE_EQ(d.points.front().second, std::log(10.0));
  EXPECT_FALSE(r.curvevis.CURVESON);
  EXPECT_EQ(topRow(column(15.0)), -1);
}

// Counts the curve polylines a redraw draws on a laid-out plot of the example spectrum.
class CurveRedraw : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    useCurves();
    std::vector<double> x, y;
    for (int i = 0; i < 400; ++i) {
      x.push_back(i);
      y.push_back(100.0 + 50.0 * std::sin(i / 10.0));
    }
    loadData(x, y);
    records().plottypes.IPLOTTYPE(1) = 1;
    show(1, 400);
    records().fitstate.IFIRST = 1;
    records().fitstate.ILAST = 400;
  }
  int curvesDrawnBy(int mode) {
    canvas->ops.clear();
    CLEAR02(mode);
    int n = 0;
    for (auto& o : canvas->ops) n += o.kind == "polyline" && o.colour == records().colscheme.IFGCOL;
    return n;
  }
};

TEST_F(CurveRedraw, AllMarkedCurvesOfAFitAreDrawnAgain) {
  Records& r = records();
  r.fitstate.IMODEL = 13;
  r.fitstate.NPEAK = 150;
  for (int k = 1; k <= 150; ++k) {
    r.peaktab.PKPOS(k) = 2.0 * k;
    r.peaktab.PKINT(k) = 20.0;
    r.peaktab.PKFWHM(k) = 1.5;
    r.peaktab.PKFWHML(k) = 0.5;
    r.peaktab.PKVOIGT0(k) = FVOIGT(0.0, 0.832554611 * 0.5 / 1.5);
  }
  r.peaktab.BCGCONST = 80.0;
  const int plain = curvesDrawnBy(2);
  for (int k = -1; k <= 150; ++k) DRAWF2(k);
  EXPECT_EQ(curvesDrawnBy(2) - plain, 152);
  EXPECT_EQ(curvesDrawnBy(1), 152) << "no redraw, only the curves";
  EXPECT_EQ(curvesDrawnBy(0), plain) << "a full redraw forgets them";
  EXPECT_FALSE(r.curvevis.CURVESON);
}

TEST_F(CurveRedraw, GenericFunctionModelRedrawsOnlyItsOwnCurve) {
  Records& r = records();
  r.fitstate.IMODEL = 1;
  r.fitstate.NPEAK = 1;
  r.peaktab.PKPOS(1) = 100.0;
  r.peaktab.PKINT(1) = 30.0;
  r.peaktab.PKFWHM(1) = 5.0;
  DRAWF2(-1);
  DRAWF2(1);
  DRAWF2(-5);
  r.fitstate.IMODEL = -5;
  EXPECT_EQ(curvesDrawnBy(1), 1);
  r.fitstate.IMODEL = 20;
  EXPECT_EQ(curvesDrawnBy(1), 0) << "centre of gravity draws none";
}

}  // namespace
}  // namespace vexa::test
