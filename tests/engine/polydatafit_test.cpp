#include "engine/polydatafit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace vexa {
namespace {

std::string pad(std::string s) {
  s.resize(22, ' ');
  return s;
}

// Records every request of the command; "Fit" and "Clear Plot" presses are scripted.
struct FakeUi : PolyFitUi {
  std::vector<std::string> calls;
  std::vector<std::string> block;
  std::string dialogText;
  int dialogDegree = 0;
  struct Press {
    int id;
    std::string text;
    bool whole;
  };
  std::vector<Press> presses;

  void grayMenus() override { calls.push_back("gray"); }
  void enableMenus() override { calls.push_back("enable"); }
  void runDialog(const std::string& degreeText, int degree,
                 const std::function<void(std::string_view, bool)>& fit,
                 const std::function<void()>& clear) override {
    calls.push_back("dialog");
    dialogText = degreeText;
    dialogDegree = degree;
    for (const auto& p : presses) {
      if (p.id == kPolyFitButtonFit) fit(p.text, p.whole);
      if (p.id == kPolyFitButtonClear) clear();
    }
  }
  void messageBox(const std::string& caption, const std::string& text) override {
    calls.push_back("box " + caption + ": " + text);
  }
  void RESET2() override { calls.push_back("reset2"); }
  void showBlock(const std::vector<std::string>& lines) override {
    calls.push_back("block");
    block = lines;
  }
  void outputOverflow(const std::string& format) override { calls.push_back("overflow " + format); }
  void drawPolynomial() override { calls.push_back("draw"); }
  void clearPlot() override { calls.push_back("clear"); }
};

// The discrete cubic orthogonal to 1, t, t^2 over t = -10..10.
double cubic(double x) {
  const double t = x - 10.0;
  return t * t * t - (50666.0 / 770.0) * t;
}

// y = base(x) on X = 0..20 with weights 1; everything shown and in the fit range.
Records& setUp(const std::function<double(double)>& base, int ndeg) {
  resetRecords();
  Records& r = records();
  const int n = 21;
  r.dataset.NDATA = n;
  r.dataset.XDATA.allocate(n);
  r.dataset.IDATA.allocate(n);
  r.dataset.WDATA.allocate(n, 1.0);
  for (int i = 1; i <= n; ++i) {
    r.dataset.XDATA(i) = i - 1;
    r.dataset.IDATA(i) = base(i - 1);
  }
  r.fitstate.IFIRST = 1;
  r.fitstate.ILAST = n;
  r.plotscale.IPLOT1 = 1;
  r.plotscale.IPLOT2 = n;
  r.plotscale.YHIGH = 5.0;
  r.outformats.OUTFMT = "(F10.4,F10.2)";
  r.outformats.OUTFMTF = "(F10.4,F10.6)";
  r.outformats.OUTFMTE = "(F10.4,1PE11.3)";
  r.polyfit.NDEG = ndeg;
  return r;
}

// -12 + 3x - 0.15x^2 plus a residual of variance 1.53 over 21 - 3 degrees of freedom.
double example(double x) {
  double s2 = 0.0;
  for (int i = 0; i <= 20; ++i) s2 += cubic(i) * cubic(i);
  const double scale = std::sqrt(1.53 * 18.0 / s2);
  return -12.0 + 3.0 * x - 0.15 * x * x + scale * cubic(x);
}

TEST(PolyDataFit, WorkedExample) {
  Records& r = setUp(example, 2);
  FakeUi ui;
  runPolyDataFit(r, ui);
  const std::vector<std::string> expected = {
      pad("Polynomial degree:  2"), pad("Chi2: 1.53E+00"),      pad("a0: -1.20000E+01"),
      pad("a1:  3.00000E+00"),      pad("a2: -1.50000E-01"),    pad("Maximum (pos.,int.)   "),
      pad("   10.0000  3.000000"),  pad(""),
  };
  EXPECT_EQ(ui.block, expected);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"reset2", "block", "draw"}));
  EXPECT_EQ(r.fitstate.IMODEL, -2);
  EXPECT_TRUE(r.peaktab.PKRESULTS);
  EXPECT_NEAR(r.polyfit.PCOEF(3), -0.15, 1e-12);
}

TEST(PolyDataFit, ExtremumLineFormats) {
  struct Case {
    const char* name;
    double top;
    bool logplot;
    const char* outfmt;
    bool intfmti;
    double peak;  // value of the parabola's maximum at 10
    const char* line;
  } cases[] = {
      {"small", 5.0, false, "(F10.4,F10.2)", false, 3.0, "   10.0000  3.000000"},
      {"single-precision 9.9 is small", static_cast<double>(9.9f), false, "(F10.4,F10.2)", false, 3.0,
       "   10.0000  3.000000"},
      {"9.9 in double is middle", 9.9, false, "(F10.4,F10.2)", false, 3.0, "   10.0000      3.00"},
      {"log plot of 5", std::log(5.0), true, "(F10.4,F10.2)", false, 3.0, "   10.0000  3.000000"},
      {"extreme", 5.0e8, false, "(F10.4,F10.2)", false, 3.0, "   10.0000  3.000E+00"},
      {"integer truncates", 500, false, "(F10.4,I8)", true, 12.9, "   10.0000      12"},
      {"negative truncates to zero", 500, false, "(F10.4,I8)", true, -12.9, "   10.0000     -12"},
  };
  for (const auto& c : cases) {
    const double peak = c.peak;
    Records& r = setUp([peak](double x) { return peak - 0.1 * (x - 10.0) * (x - 10.0); }, 2);
    r.plotscale.YHIGH = c.top;
    r.plotscale.LOGPLOT = c.logplot;
    r.outformats.OUTFMT = c.outfmt;
    r.outformats.INTFMTI = c.intfmti;
    const PolyDataFitResult res = polyDataFit(r, {});
    ASSERT_EQ(res.status, PolyDataFitResult::Status::Ok) << c.name;
    ASSERT_EQ(res.lines.size(), 8u) << c.name;
    EXPECT_EQ(res.lines[6], pad(c.line)) << c.name;
  }
}

TEST(PolyDataFit, DefaultPositionFormatOverflows) {
  Records& r = setUp(example, 2);
  r.outformats.OUTFMTF = "(F13.4,F10.6)";
  FakeUi ui;
  runPolyDataFit(r, ui);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"reset2", "overflow (F13.4,F10.6)", "draw"}));
  EXPECT_EQ(r.fitstate.IMODEL, -2);  // the fit itself stays
}

TEST(PolyDataFit, BlockShapes) {
  struct Case {
    const char* name;
    int degree;
    bool absorption;
    std::function<double(double)> data;
    std::vector<std::string> firstWords;  // the first 6 characters of every line
  } cases[] = {
      {"degree 1: no extremum search", 1, false, example, {"Polyno", "Chi2: ", "a0: -", "a1:  ", ""}},
      {"degree 3: four coefficients", 3, false, [](double x) { return 1.0 + x * x * x / 1000.0; },
       {"Polyno", "Chi2: ", "a0:  ", "a1: -", "a2:  ", "a3:  ", ""}},
      {"degree 4: no coefficients", 4, false, example, {"Polyno", "Chi2: ", "Maximu", "    ", ""}},
      {"no interior maximum", 2, false, [](double x) { return x * x; }, {"Polyno", "Chi2: ", "a0: ", "a1: ", "a2:  ", ""}},
      {"minimum in absorption", 2, true, [](double x) { return (x - 7.0) * (x - 7.0) / 100.0; },
       {"Polyno", "Chi2: ", "a0:  ", "a1: -", "a2:  ", "Minimu", "    7.", ""}},
  };
  for (const auto& c : cases) {
    Records& r = setUp(c.data, c.degree);
    r.absorption.ABSORPTION = c.absorption;
    const PolyDataFitResult res = polyDataFit(r, {});
    ASSERT_EQ(res.status, PolyDataFitResult::Status::Ok) << c.name;
    ASSERT_EQ(res.lines.size(), c.firstWords.size()) << c.name;
    for (std::size_t i = 0; i < res.lines.size(); ++i)
      EXPECT_EQ(res.lines[i].substr(0, c.firstWords[i].size()), c.firstWords[i]) << c.name << " line " << i;
  }
}

TEST(PolyDataFit, RangeNarrowedToTheShownChannels) {
  Records& r = setUp(example, 2);
  r.plotscale.IPLOT1 = 3;
  r.plotscale.IPLOT2 = 19;
  r.fitstate.IFIRST = 1;
  r.fitstate.ILAST = 21;
  ASSERT_EQ(polyDataFit(r, {}).status, PolyDataFitResult::Status::Ok);
  EXPECT_EQ(r.fitstate.IFIRST, 3);
  EXPECT_EQ(r.fitstate.ILAST, 19);
  EXPECT_DOUBLE_EQ(r.polyfit.OPX0, 10.0);
}

TEST(PolyDataFit, TooFewPointsChangesNothingButTheRange) {
  Records& r = setUp(example, 3);
  r.plotscale.IPLOT1 = 5;
  r.plotscale.IPLOT2 = 7;  // three points for degree 3
  r.fitstate.IMODEL = 4;
  r.polyfit.OPX0 = 123.0;
  FakeUi ui;
  runPolyDataFit(r, ui);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{
                          "box Error Polynomial Fit: Not enough data points for the selected degree"}));
  EXPECT_EQ(r.fitstate.IFIRST, 5);
  EXPECT_EQ(r.fitstate.ILAST, 7);
  EXPECT_EQ(r.fitstate.IMODEL, 4);
  EXPECT_EQ(r.polyfit.OPX0, 123.0);
}

TEST(PolyDataFit, VanishingNormIsRefused) {
  Records& r = setUp(example, 2);
  for (int i = 1; i <= 21; ++i) r.dataset.WDATA(i) = i == 4 || i == 9 ? 1.0 : 0.0;
  r.fitstate.IMODEL = 4;
  const POLYFIT before = r.polyfit;
  FakeUi ui;
  runPolyDataFit(r, ui);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{
                          "box Error Polynomial Fit: Not enough data points for the selected degree"}));
  EXPECT_EQ(r.fitstate.IMODEL, 4);
  EXPECT_EQ(r.polyfit.OPX0, before.OPX0);
  EXPECT_EQ(r.polyfit.OPCOEF(2), before.OPCOEF(2));
  EXPECT_FALSE(r.peaktab.PKRESULTS);
}

TEST(PolyDataFit, ExactFitShowsZeroVariance) {
  Records& r = setUp(example, 2);
  r.plotscale.IPLOT1 = 5;
  r.plotscale.IPLOT2 = 7;
  const PolyDataFitResult res = polyDataFit(r, {});
  ASSERT_EQ(res.status, PolyDataFitResult::Status::Ok);
  EXPECT_EQ(res.lines[1], pad("Chi2: 0.00E+00"));
}

TEST(PolyDataFit, RepeatedFitKeepsThePeakTable) {
  Records& r = setUp(example, 2);
  FakeUi ui;
  runPolyDataFit(r, ui);
  runPolyDataFit(r, ui);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"reset2", "block", "draw", "block", "draw"}));
}

TEST(PolyDataFitDialog, DegreeEntryAndButtons) {
  struct Case {
    const char* name;
    std::string text;
    bool whole;
    int ndeg;        // NDEG afterwards
    bool polywhole;  // POLYWHOLE afterwards
    bool fitted;
  } cases[] = {
      {"degree typed", " 4", true, 4, true, true},
      {"not a number", "four", true, 2, false, false},
      {"empty", "", true, 2, false, false},
      {"a real", "2.5", true, 2, false, false},
      {"too high, box still read", "21", true, 2, true, false},
      {"zero", "0", false, 2, false, false},
  };
  for (const auto& c : cases) {
    Records& r = setUp(example, 2);
    FakeUi ui;
    ui.presses = {{kPolyFitButtonFit, c.text, c.whole}};
    POLYDATAFIT(r, ui);
    EXPECT_EQ(r.polyfit.NDEG, c.ndeg) << c.name;
    EXPECT_EQ(r.polyfit.POLYWHOLE, c.polywhole) << c.name;
    EXPECT_EQ(ui.dialogText, "2") << c.name;
    EXPECT_EQ(ui.dialogDegree, 2) << c.name;
    EXPECT_EQ(ui.calls.front(), "gray") << c.name;
    EXPECT_EQ(ui.calls.back(), "enable") << c.name;
    EXPECT_EQ(std::count(ui.calls.begin(), ui.calls.end(), "draw"), c.fitted ? 1 : 0) << c.name;
  }
  Records& r = setUp(example, 17);
  FakeUi ui;
  ui.presses = {{kPolyFitButtonClear, "", false}, {kPolyFitButtonFit, "1", false}, {kPolyFitButtonFit, "2", false}};
  POLYDATAFIT(r, ui);
  EXPECT_EQ(ui.dialogText, "17");
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"gray", "dialog", "clear", "reset2", "block", "draw", "block",
                                                "draw", "enable"}));
  EXPECT_EQ(r.polyfit.NDEG, 2);
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

TEST(PolyDataFit, ShippedExampleHasItsMaximumNear410) {
  resetRecords();
  Records& r = records();
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat");
  std::vector<double> x, y, s;
  for (double a, b, c; in >> a >> b >> c;) {
    x.push_back(a);
    y.push_back(b);
    s.push_back(c);
  }
  ASSERT_EQ(x.size(), 401u);
  const int n = 401;
  r.dataset.NDATA = n;
  r.dataset.XDATA.allocate(n);
  r.dataset.IDATA.allocate(n);
  r.dataset.WDATA.allocate(n);
  for (int i = 1; i <= n; ++i) {
    r.dataset.XDATA(i) = x[static_cast<std::size_t>(i - 1)];
    r.dataset.IDATA(i) = y[static_cast<std::size_t>(i - 1)];
    r.dataset.WDATA(i) = 1.0 / (s[static_cast<std::size_t>(i - 1)] * s[static_cast<std::size_t>(i - 1)]);
  }
  r.plotscale.IPLOT1 = 1;
  r.plotscale.IPLOT2 = n;
  r.plotscale.YHIGH = 2800.0;
  r.outformats.OUTFMT = "(F9.3,I8)";
  r.outformats.INTFMTI = true;
  r.fitstate.IFIRST = 96;  // 409.5 .. 410.5
  r.fitstate.ILAST = 106;
  r.polyfit.NDEG = 4;
  const PolyDataFitResult res = polyDataFit(r, {});
  ASSERT_EQ(res.status, PolyDataFitResult::Status::Ok);
  ASSERT_EQ(res.lines.size(), 5u);
  EXPECT_EQ(res.lines[2], pad("Maximum (pos.,int.)   "));
  double pos = 0.0, top = 0.0;
  std::istringstream(res.lines[3]) >> pos >> top;
  EXPECT_NEAR(pos, 410.0, 0.05);
  EXPECT_NEAR(top, 1120.0, 100.0);
}

}  // namespace
}  // namespace vexa
