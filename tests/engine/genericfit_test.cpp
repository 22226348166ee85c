#include "engine/genericfit.h"

#include "common/edit_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace vexa {
namespace {

struct FakeUi : GenericFitUi {
  std::vector<std::string> calls;
  std::optional<int> radioAnswer;
  int selectTemplate = 0, selectRadio = 0, valuesTemplate = 0;
  std::string formula;
  NspfDialogState opened;  // the state as the dialog opened
  std::vector<int> presses;

  void grayMenus() override { calls.push_back("gray"); }
  void enableMenus() override { calls.push_back("enable"); }
  std::optional<int> selectFunction(int templateId, int radio) override {
    calls.push_back("select");
    selectTemplate = templateId;
    selectRadio = radio;
    return radioAnswer;
  }
  void startValuesDialog(int templateId, const GenericFunction& fn, NspfDialogState& state,
                         const std::function<void(int)>& button) override {
    calls.push_back("values");
    valuesTemplate = templateId;
    formula = fn.formula;
    opened = state;
    for (int id : presses) button(id);
  }
  void messageBox(const std::string& caption, const std::string& text) override {
    calls.push_back("box " + caption + ": " + text);
  }
  void RESET2() override { calls.push_back("reset2"); }
  void clearPlot() override { calls.push_back("clear"); }
  void drawFunction(int model) override { calls.push_back("draw " + std::to_string(model)); }
};

// Points f(x) at x0, x0 + dx, ... with sigma 0.01 noise (none when `noise` is false).
Records& setUp(int model, int n, double x0, double dx, const std::function<double(double)>& f, bool noise) {
  resetRecords();
  Records& r = records();
  std::mt19937 gen(5);
  std::normal_distribution<double> g(0.0, 0.01);
  r.dataset.NDATA = n;
  r.dataset.XDATA.allocate(n);
  r.dataset.IDATA.allocate(n);
  r.dataset.WDATA.allocate(n, 1.0 / (0.01 * 0.01));
  for (int i = 1; i <= n; ++i) {
    const double x = x0 + dx * (i - 1);
    r.dataset.XDATA(i) = x;
    r.dataset.IDATA(i) = f(x) + (noise ? g(gen) : 0.0);
  }
  r.fitstate.IFIRST = 1;
  r.fitstate.ILAST = n;
  r.fitstate.IMODEL = model;
  r.fitcontrol.NSPFNTERMS = 5;
  return r;
}

NspfDialogState startValues(std::array<double, 5> v, std::array<bool, 5> fixed = {}, const char* control = " 0.001") {
  NspfDialogState s;
  for (std::size_t k = 0; k < 5; ++k) s.values[k] = std::to_string(v[k]);
  s.fixed = fixed;
  s.control = control;
  return s;
}

double model7(double x) {
  const double u = x + 0.3;
  return 1.0 + 2.0 * u - 0.5 * u * u * u + 0.05 * std::pow(u, 5);
}

TEST(GenericFit, Model7RecoveredFromPerturbedStarts) {
  Records& r = setUp(-7, 60, 0.0, 0.05, model7, true);
  GenericFitWork work;
  NspfDialogState s = startValues({1.1, 1.8, 0.33, -0.45, 0.055});
  FakeUi ui;
  for (int press = 0; press < 4; ++press) CB_NSPF(r, work, s, ui, kNspfIterate25);
  EXPECT_TRUE(ui.calls.empty()) << ui.calls.front();
  const double truth[] = {1.0, 2.0, 0.3, -0.5, 0.05};
  for (int k = 1; k <= 5; ++k) {
    const double sigma = work.SIGMAA[static_cast<std::size_t>(k - 1)];
    EXPECT_GT(sigma, 0.0);
    EXPECT_LT(std::abs(r.fitcontrol.NSPFPAR(k) - truth[k - 1]), 3.0 * sigma) << "parameter " << k;
  }
  EXPECT_TRUE(r.peaktab.PKRESULTS);
  EXPECT_NEAR(work.CHISQR, 1.0, 0.5);  // reduced, with the right weights
  EXPECT_EQ(s.results[0].substr(0, 5), "XI2 =");
  EXPECT_EQ(s.results[0].size(), 15u);
  EXPECT_EQ(s.results[1].substr(0, 4), "a = ");
  EXPECT_EQ(s.results[1].substr(17, 4), " +- ");
  EXPECT_EQ(s.results[1].size(), 29u);
  EXPECT_EQ(s.values[0], editWrite("(1P,E13.6)", r.fitcontrol.NSPFPAR(1)));
  EXPECT_EQ(s.control, editWrite("(1P,E8.2)", work.FLAMDA));
}

TEST(GenericFit, TermsInUseAndDegreesOfFreedom) {
  struct Case {
    const char* name;
    int model;
    std::array<double, 5> start;
    std::array<bool, 5> fixed;
    int nfree;
    std::array<bool, 5> fixedAfter;
    std::array<bool, 5> use;
  } cases[] = {
      {"-3 with d and e fixed at 0", -3, {1, 2, 5, 0, 0}, {false, false, false, true, true}, 3,
       {false, false, false, true, true}, {true, true, true, false, false}},
      {"-6 with b fixed at 0 takes c out", -6, {1, 0, 0.7, 2, 5}, {false, true, false, false, false}, 3,
       {false, true, true, false, false}, {true, false, false, true, true}},
      {"-9 with d fixed at 0 takes e out", -9, {1, 2, 5, 0, 3}, {false, false, false, true, false}, 3,
       {false, false, false, true, true}, {true, true, true, false, false}},
      {"-3: fixed but not zero stays in use", -3, {1, 2, 5, 0.5, 0}, {true, false, false, true, false}, 5,
       {true, false, false, true, false}, {true, true, true, true, true}},
  };
  for (const auto& c : cases) {
    Records& r = setUp(c.model, 20, 1.0, 0.1, [](double x) { return 1.0 + 2.0 / (x + 5.0); }, false);
    GenericFitWork work;
    NspfDialogState s = startValues(c.start, c.fixed);
    FakeUi ui;
    CB_NSPF(r, work, s, ui, kNspfPlot);
    EXPECT_EQ(ui.calls, std::vector<std::string>{"draw " + std::to_string(c.model)}) << c.name;
    EXPECT_EQ(r.fitcontrol.NSPFNFREE, c.nfree) << c.name;
    EXPECT_EQ(s.fixed, c.fixedAfter) << c.name;
    for (int k = 1; k <= 5; ++k) {
      EXPECT_EQ(r.fitcontrol.NSPFUSE(k), c.use[static_cast<std::size_t>(k - 1)]) << c.name << " " << k;
      EXPECT_EQ(r.fixsep.FIX(k), c.fixedAfter[static_cast<std::size_t>(k - 1)] ? 0.0 : 1.0) << c.name;
      EXPECT_EQ(r.fitcontrol.NSPFFREE(k), c.fixedAfter[static_cast<std::size_t>(k - 1)] ? 0 : 1) << c.name;
    }
    if (c.model == -6) {
      EXPECT_EQ(r.fitcontrol.NSPFPAR(3), 0.0);
    }
  }
}

TEST(GenericFit, ThreeTermsFitWithTheirOwnDegreesOfFreedom) {
  Records& r = setUp(-3, 30, 1.0, 0.1, [](double x) { return 1.0 + 2.0 / (x + 5.0); }, true);
  GenericFitWork work;
  NspfDialogState s = startValues({1.05, 1.9, 5.2, 0, 0}, {false, false, false, true, true});
  FakeUi ui;
  for (int press = 0; press < 3; ++press) CB_NSPF(r, work, s, ui, kNspfIterate25);
  ASSERT_TRUE(ui.calls.empty());
  double sum = 0.0;
  for (int i = 1; i <= 30; ++i) {
    const double x = r.dataset.XDATA(i);
    const auto& p = r.fitcontrol.NSPFPAR;
    const double f = p(1) + p(2) / (x + p(3));
    sum += r.dataset.WDATA(i) * (r.dataset.IDATA(i) - f) * (r.dataset.IDATA(i) - f);
  }
  EXPECT_NEAR(work.CHISQR, sum / (30 - 3), 1e-9 * work.CHISQR);
  EXPECT_EQ(s.results[4], std::string(10, ' '));
  EXPECT_EQ(s.results[5], std::string(10, ' '));
  EXPECT_EQ(r.fitcontrol.NSPFPAR(4), 0.0);
}

TEST(GenericFit, PressesThatStopWithAMessage) {
  struct Case {
    const char* name;
    int model;
    int n;
    std::array<double, 5> start;
    std::array<bool, 5> fixed;
    std::string control;
    std::string box;
  } cases[] = {
      {"three points, five terms", -7, 3, {1, 1, 1, 1, 1}, {}, " 0.001",
       "box Too Few Data: Number of parameters is larger than number of data points !"},
      {"x + c = 0 at a point", -3, 10, {1, 1, -1.5, 1, 1}, {}, " 0.001",
       "box Aritmethic Error: Divide by zero intercepted. Iterations terminated"},
      {"square root of a negative", -9, 10, {1, 1, -3, 1, 5}, {}, " 0.001",
       "box Aritmethic Error: Sqrt negative number intercepted. Iterations terminated"},
      {"c moves nothing", -7, 10, {1, 0, 0.5, 0, 0}, {false, true, false, true, true}, " 0.001",
       "box Serious Error: Singular matrix - impossible fit. Please check start values"},
      {"parameter c unreadable", -7, 10, {1, 1, 1, 1, 1}, {}, " 0.001",
       "box Read Error!: Read error parameter c: Empty or contains illegal characters"},
      {"control unreadable", -7, 10, {1, 1, 1, 1, 1}, {}, "",
       "box Read Error!: Read error control parameter: Empty or contains illegal characters"},
  };
  for (const auto& c : cases) {
    Records& r = setUp(c.model, c.n, 1.0, 0.5, model7, false);
    r.peaktab.PKRESULTS = true;
    r.fitcontrol.NSPFPAR(1) = 77.0;
    GenericFitWork work;
    NspfDialogState s = startValues(c.start, c.fixed, c.control.c_str());
    if (std::string(c.name) == "parameter c unreadable") s.values[2] = "abc";
    const NspfDialogState before = s;
    FakeUi ui;
    CB_NSPF(r, work, s, ui, kNspfIterate5);
    EXPECT_EQ(ui.calls, std::vector<std::string>{c.box}) << c.name;
    EXPECT_EQ(s.results, before.results) << c.name;  // no results shown
    if (std::string(c.name).find("unreadable") != std::string::npos) {
      EXPECT_EQ(r.fitcontrol.NSPFPAR(1), 77.0) << c.name;  // nothing stored
    }
    if (std::string(c.name) == "c moves nothing") {
      EXPECT_FALSE(r.peaktab.PKRESULTS);
    }
  }
}

TEST(GenericFit, RaisedDampingStopsAnIterationEarly) {
  auto run = [](int id) {
    Records& r = setUp(-7, 40, 0.0, 0.05, model7, true);
    GenericFitWork work;
    NspfDialogState s = startValues({1.1, 1.8, 0.33, -0.45, 0.055}, {}, "100");
    FakeUi ui;
    CB_NSPF(r, work, s, ui, id);
    return std::pair{s, r.fitcontrol.NSPFPAR};
  };
  const auto [after25, par25] = run(kNspfIterate25);
  const auto [after1, par1] = run(kNspfIterate1);
  EXPECT_EQ(after25.control, "1.00E-02");  // stopped after the first step
  EXPECT_EQ(after1.control, "1.00E+01");   // the last step's damping is shown
  for (int k = 1; k <= 5; ++k) EXPECT_EQ(par25(k), par1(k));
}

TEST(GenericFit, ClearAndPlot) {
  Records& r = setUp(-4, 10, 1.0, 0.5, model7, false);
  GenericFitWork work;
  NspfDialogState s = startValues({1, 2, 3, 4, 5});
  FakeUi ui;
  CB_NSPF(r, work, s, ui, kNspfClear);
  CB_NSPF(r, work, s, ui, kNspfPlot);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"clear", "draw -4"}));
  EXPECT_FALSE(r.peaktab.PKRESULTS);
}

TEST(GenericFit, OpeningTheDialogs) {
  // Reopening the current function shows its values and fixed boxes.
  Records& r = setUp(-5, 10, 1.0, 0.5, model7, false);
  r.winmetrics.SMALLFONT = 1;
  r.fitcontrol.NSPFPAR(2) = 2.5;
  r.fitcontrol.NSPFFREE(4) = 0;
  GenericFitWork work;
  FakeUi ui;
  ui.radioAnswer = 1487;
  NONSPECFUNC(r, work, ui);
  EXPECT_EQ(ui.calls, (std::vector<std::string>{"gray", "select", "reset2", "values", "enable"}));
  EXPECT_EQ(ui.selectTemplate, 238);
  EXPECT_EQ(ui.selectRadio, 1487);
  EXPECT_EQ(ui.valuesTemplate, 267);
  EXPECT_EQ(ui.formula, "y = a + b(x+c) + d/(x+c) + e/(x+c)^2");
  EXPECT_EQ(ui.opened.values[1], " 2.500000E+00");
  EXPECT_EQ(ui.opened.fixed, (std::array<bool, 5>{false, false, false, true, false}));
  EXPECT_EQ(ui.opened.control, " 0.001");
  EXPECT_EQ(r.fitstate.IMODEL, -5);

  // Another type starts empty with every parameter free.
  FakeUi other;
  other.radioAnswer = 1180;
  r.winmetrics.SMALLFONT = 0;
  NONSPECFUNC(r, work, other);
  EXPECT_EQ(other.selectTemplate, 276);
  EXPECT_EQ(other.valuesTemplate, 279);
  EXPECT_EQ(other.opened.values[1], "");
  EXPECT_EQ(other.opened.fixed, (std::array<bool, 5>{}));
  EXPECT_EQ(r.fitcontrol.NSPFFREE(4), 1);
  EXPECT_EQ(r.fixsep.FIX(4), 1.0);
  EXPECT_EQ(r.fitstate.IMODEL, -10);

  // Not a generic result: the first type is offered; Cancel changes nothing.
  r.fitstate.IMODEL = 3;
  FakeUi cancel;
  NONSPECFUNC(r, work, cancel);
  EXPECT_EQ(cancel.selectRadio, 1482);
  EXPECT_EQ(cancel.calls, (std::vector<std::string>{"gray", "select", "enable"}));
  EXPECT_EQ(r.fitstate.IMODEL, 3);
}

}  // namespace
}  // namespace vexa
