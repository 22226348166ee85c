#include "formats/transform/transform_dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <span>

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "fake_ui.h"
#include "formats/transform/transform_values.h"
#include "tests/fake_backend.h"

// "Transform input intensities" and "Transform X-values" answered as a user would on the
// in-memory window side, with the plot and fit routines recorded.

namespace vexa {
namespace {

constexpr int kY = kTransformIntensitiesDialog;
constexpr int kX = kTransformXDialog;
constexpr int kTransformY = 1488;
constexpr int kTransformX = 1516;
constexpr int kFinished = 1;
constexpr int kCancel = 1119;
const std::string kUnchanged = "\rOperation canceled, data unchanged";

using Act = std::function<void(FakeDlgBackend&, DLGREC&)>;

class TransformDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    setDlgBackend(&fake);
    services.GRAYMENUS = [this] { calls.push_back("GRAYMENUS"); };
    services.ENABLEMENUS = [this] { calls.push_back("ENABLEMENUS"); };
    services.CLEAR02 = [this](int m) { calls.push_back("CLEAR02 " + std::to_string(m)); };
    services.RESET = [this] { calls.push_back("RESET"); };
    services.ZORLIM = [this] { calls.push_back("ZORLIM"); };
    services.ZORCE = [](double x) { return 100 + 0.5 * x; };
    services.ZORAPP4 = [this](int code) { calls.push_back("ZORAPP4 " + std::to_string(code)); };
  }
  void TearDown() override {
    setDlgBackend(nullptr);
    EXPECT_TRUE(fake.unanswered.empty()) << "dialog " << fake.unanswered.front() << " left open";
  }

  static void load(std::vector<double> X, std::vector<double> I, std::vector<double> W = {}) {
    DATASET& d = records().dataset;
    if (W.empty()) W.assign(I.size(), 1.0);
    d.XDATA.v = std::move(X);
    d.IDATA.v = std::move(I);
    d.WDATA.v = std::move(W);
    d.NDATA = d.XDATA.size();
  }

  // Runs the dialog with the user's actions; returns what it showed in 1517 at the end.
  std::string run(int dialog, const Act& act) {
    std::string count;
    fake.answer(dialog, [&](FakeDlgBackend& f, DLGREC& d) {
      act(f, d);
      DLGGETCHAR(d, 1517, count);
      count = trimmed(count);
      if (d.window != 0 && !f.window(d.window).ended) f.click(d, kFinished);
    });
    if (dialog == kY) TRANSFORM_Y(false, services);
    else TRANSFORM_X(false, services);
    return count;
  }

  static std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  test::FakeUi ui;  // fresh records, recorded messages
  FakeDlgBackend fake;
  TransformServices services;
  std::vector<std::string> calls;
};

// The function list's item (from 0) as the user picks it.
void pick(FakeDlgBackend& f, DLGREC& d, int function) { f.chooseItem(d, 1437, function - 1); }

TEST_F(TransformDialogs, OpenWithTheirInitialValues) {
  load({1, 2, 3}, {12.7, 20, 30});
  run(kY, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Transform input intensities");
    auto& list = f.control(d, 1437);
    EXPECT_EQ(list.items, (std::vector<std::string>{" None", "  SIN", "  COS", "  TAN", " ASIN", " ACOS",
                                                    " ATAN", "  EXP", "   LN"}));
    EXPECT_EQ(list.current, 0);
    EXPECT_EQ(f.control(d, 1327).text, "      12");
    EXPECT_EQ(f.control(d, 1326).text, "  1");
    EXPECT_EQ(f.control(d, 1433).text, "  1");
    EXPECT_EQ(f.control(d, 1517).text, "");
    EXPECT_EQ(f.control(d, 1340).text, "");
    for (int id : {1341, 1342, 1432, 1455, 1510, 1330, 1331}) EXPECT_EQ(f.control(d, id).check, 0) << id;
    EXPECT_EQ(f.control(d, 1183).check, 1);
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"GRAYMENUS", "ENABLEMENUS"})) << "Finished with nothing applied";

  for (bool on : {false, true}) {
    records().xcal.XCALON = on;
    run(kX, [on](FakeDlgBackend& f, DLGREC& d) {
      EXPECT_EQ(f.window(d.window).text, "Transform X-values");
      EXPECT_EQ(f.control(d, 1327).text, " 1.00000");
      EXPECT_EQ(f.control(d, 1429).check, 0);
      EXPECT_EQ(f.control(d, 1429).enabled, on);
    });
  }
}

// Each row of the choice callback: what is ticked and chosen before, the user's action,
// what is ticked and chosen after.
TEST_F(TransformDialogs, ChoiceCallbackKeepsOneOperation) {
  load({1, 2}, {1, 2});
  const std::vector<int> yBoxes = {1341, 1342, 1432, 1455, 1510};
  const std::vector<int> xBoxes = {1429, 1341, 1342, 1432};
  const auto click = [](int id) { return [id](FakeDlgBackend& f, DLGREC& d) { f.click(d, id); }; };
  const auto type = [](int id) { return [id](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, id, "7"); }; };
  const auto choose = [](int k) { return [k](FakeDlgBackend& f, DLGREC& d) { pick(f, d, k); }; };
  const struct {
    const char* name;
    int dialog;
    std::set<int> before;
    int functionBefore;
    Act act;
    std::set<int> after;
    int functionAfter;
  } cases[] = {
      {"subtract ticked", kY, {1342, 1432, 1455, 1510}, 3, click(1341), {1341}, 1},
      {"multiply ticked", kY, {1341, 1432, 1455, 1510}, 3, click(1342), {1342}, 1},
      {"power ticked", kY, {1341, 1342, 1455, 1510}, 3, click(1432), {1432}, 1},
      {"invert ticked", kY, {1341, 1342, 1432, 1510}, 3, click(1455), {1455}, 1},
      {"times x ticked", kY, {1341, 1342, 1432, 1455}, 3, click(1510), {1510}, 1},
      {"calibrated x ticked", kX, {1341, 1342, 1432}, 3, click(1429), {1429}, 1},
      {"subtract in the X dialog", kX, {1429, 1342, 1432}, 3, click(1341), {1341}, 1},
      {"a of subtract typed", kY, {1342, 1432, 1455, 1510}, 3, type(1327), {1341}, 1},
      {"a of multiply typed", kX, {1429, 1341, 1432}, 3, type(1326), {1342}, 1},
      {"a of power typed", kY, {1341, 1342, 1455, 1510}, 3, type(1433), {1432}, 1},
      {"a function chosen", kY, {1341, 1342, 1432, 1455, 1510}, 1, choose(2), {}, 2},
      {"a function chosen in X", kX, {1429, 1341, 1342, 1432}, 1, choose(9), {}, 9},
      {"None chosen changes nothing", kY, {1341, 1342}, 3, choose(1), {1341, 1342}, 1},
      {"cleared by hand", kY, {1341, 1342}, 1, click(1341), {1342}, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    run(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) {
      for (int id : c.before) DLGSETLOG(d, id, true);
      DLGSETCHAR(d, 1437, functionEntry(c.functionBefore), DX_SELECTED);
      c.act(f, d);
      std::set<int> ticked;
      for (int id : c.dialog == kY ? yBoxes : xBoxes)
        if (f.control(d, id).check) ticked.insert(id);
      EXPECT_EQ(ticked, c.after);
      EXPECT_EQ(f.control(d, 1437).current + 1, c.functionAfter);
    });
  }
}

TEST_F(TransformDialogs, AFunctionThenNoneSelectsNothing) {
  load({1, 2}, {1, 2});
  run(kY, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1341);
    pick(f, d, 2);
    EXPECT_EQ(f.control(d, 1341).check, 0);
    pick(f, d, 1);
    f.click(d, kTransformY);
  });
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "No transformation selected !");
  EXPECT_EQ(ui.messages[0].caption, "Error");
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{1, 2}));
}

TEST_F(TransformDialogs, TheDefaultIsSubtractedExactlyAnEditedBoxIsRead) {
  load({1, 2}, {12.7, 20});
  run(kY, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1341);
    f.click(d, kTransformY);
    EXPECT_EQ(f.control(d, 1327).text, "   0.000000E+00") << "the new minimum";
    f.typeText(d, 1327, "3 4");
    f.click(d, kTransformY);
  });
  EXPECT_NEAR(records().dataset.IDATA(1), -3, 1e-12);
  EXPECT_NEAR(records().dataset.IDATA(2), 20 - 12.7 - 3, 1e-12);
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(TransformDialogs, UnreadableAChangesNothing) {
  for (const char* text : {"abc", "", "inf"}) {
    SCOPED_TRACE(text);
    ui.messages.clear();
    load({1, 2}, {5, 6});
    run(kY, [&](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1326, text);
      f.click(d, kTransformY);
    });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Edit box empty or contains illegal characters");
    EXPECT_EQ(ui.messages[0].caption, "Read Error");
    EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{5, 6}));
  }
}

TEST_F(TransformDialogs, PoissonWithTheTrigonometricFunctionsAsksFirst) {
  const struct {
    const char* name;
    int function;
    std::deque<FormatsUi::Button> answers;
    bool asked;
    bool applied;
  } cases[] = {
      {"ATAN, No", 7, {FormatsUi::Button::No}, true, false},
      {"ATAN, Yes", 7, {FormatsUi::Button::Yes}, true, true},
      {"EXP does not ask", 8, {}, false, true},
      {"LN does not ask", 9, {}, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    ui.answers = c.answers;
    load({1, 2}, {0.5, 2}, {3, 3});
    records().plotscale.YHIGH = 10;
    const std::string count = run(kY, [&](FakeDlgBackend& f, DLGREC& d) {
      f.click(d, 1331);
      pick(f, d, c.function);
      f.click(d, kTransformY);
    });
    EXPECT_EQ(!ui.messages.empty() && ui.messages[0].caption == "Inappropriate combination", c.asked);
    if (c.asked) {
      EXPECT_EQ(ui.messages[0].text,
                "Poisson distributed errors are not appropriate with the selected function! Continue?");
      EXPECT_EQ(ui.messages[0].buttons, FormatsUi::Buttons::YesNo);
    }
    EXPECT_EQ(records().dataset.IDATA(2) != 2, c.applied);
    EXPECT_EQ(count, c.applied ? "Transformation number  1 done" : "");
    if (c.applied) {
      const double i = records().dataset.IDATA(1);
      EXPECT_DOUBLE_EQ(records().dataset.WDATA(1), 1.0 / std::max(std::abs(i), 1.0)) << "Poisson";
    }
  }
}

TEST_F(TransformDialogs, ClosingActionsOnlyAfterFinishedWithSomethingApplied) {
  const struct {
    const char* name;
    int dialog;
    int presses;
    int ending;
    std::vector<std::string> calls;
  } cases[] = {
      {"intensities finished", kY, 1, kFinished, {"GRAYMENUS", "CLEAR02 0", "RESET", "ENABLEMENUS"}},
      {"intensities cancelled after two", kY, 2, kCancel, {"GRAYMENUS", "ENABLEMENUS"}},
      {"intensities finished with none", kY, 0, kFinished, {"GRAYMENUS", "ENABLEMENUS"}},
      {"X finished", kX, 1, kFinished, {"GRAYMENUS", "ZORLIM", "ENABLEMENUS"}},
      {"X cancelled", kX, 2, kCancel, {"GRAYMENUS", "ENABLEMENUS"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    calls.clear();
    load({1, 2, 3}, {4, 5, 6});
    Records& r = records();
    r.plotscale.YMAXREQ = 50;
    r.plotscale.RCH1 = 2;
    r.plotscale.RCH2 = 2;
    r.plotscale.XUNITS = 1;
    r.xundostack.NXUNDO = 3;
    r.xundostack.NXMOVES = 2;
    r.peaktab.BCGCONST = 7;
    run(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) {
      f.click(d, 1342);
      f.typeText(d, 1326, "2");
      for (int k = 0; k < c.presses; ++k) f.click(d, c.dialog == kY ? kTransformY : kTransformX);
      f.click(d, c.ending);
    });
    EXPECT_EQ(calls, c.calls);
    const double factor = std::pow(2.0, c.presses);
    EXPECT_DOUBLE_EQ(c.dialog == kY ? r.dataset.IDATA(3) : r.dataset.XDATA(3), (c.dialog == kY ? 6 : 3) * factor)
        << "applied presses stay";
    const bool closed = c.calls.size() > 2;
    EXPECT_EQ(r.plotscale.YMAXREQ, closed ? 0 : 50);
    EXPECT_EQ(r.peaktab.BCGCONST, closed ? kBcgUnset : 7);
    const bool xClosed = closed && c.dialog == kX;
    EXPECT_EQ(r.plotscale.RCH1, xClosed ? 1 : 2);
    EXPECT_EQ(r.plotscale.RCH2, xClosed ? 3 : 2);
    EXPECT_EQ(r.plotscale.XUNITS, xClosed ? 0 : 1);
    EXPECT_EQ(r.xundostack.NXUNDO, xClosed ? 0 : 3);
    EXPECT_EQ(r.xundostack.NXMOVES, xClosed ? 0 : 2);
  }
}

TEST_F(TransformDialogs, TheThousandthCountsInAsterisks) {
  load({1, 2}, {1, 2});
  const std::string count = run(kY, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1341);
    for (int k = 0; k < 999; ++k) f.click(d, kTransformY);
    EXPECT_EQ(f.control(d, 1517).text, "Transformation number999 done");
    f.click(d, kTransformY);
  });
  EXPECT_EQ(count, "Transformation number*** done");
}

TEST_F(TransformDialogs, SeveralSetsChangeOnlyTheActiveRows) {
  Records& r = records();
  load({1, 2, 3}, {4, 5, 6}, {1, 1, 1});
  SETDATA& s = r.setdata;
  r.setstate.NSETS = 3;
  r.setstate.IACTSET = 2;
  r.setstate.MULTISET = true;
  for (Matrix1<double>* m : {&s.SETX, &s.SETI, &s.SETW}) m->allocate(3, 3, 1.0);
  s.SETNPTS.allocate(3, 3);
  for (int j = 1; j <= 3; ++j)
    for (int k = 1; k <= 3; ++k) s.SETX(j, k) = k;
  for (int k = 1; k <= 3; ++k) s.SETI(2, k) = r.dataset.IDATA(k);
  const SETDATA before = s;
  run(kY, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1340).text, "Transformation apply only to the active set");
    int colour = 0;
    DLGGETINT(d, 1340, colour, DX_TEXTCOLOR);
    EXPECT_EQ(colour, 255);
    f.click(d, 1455);
    f.click(d, kTransformY);
  });
  for (int j : {1, 3})
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(s.SETI(j, k), before.SETI(j, k));
  EXPECT_EQ(s.SETI(2, 1), 2);
  EXPECT_EQ(s.SETI(2, 3), 0);
  EXPECT_EQ(s.SETW(2, 1), 1) << "propagation keeps the weights of an inversion";

  // X times -1 on the active set: its rows re-sorted, SAMEX now false.
  r.setstate.SAMEX = true;
  run(kX, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1326, "-1");
    f.click(d, kTransformX);
  });
  EXPECT_EQ(s.SETX(2, 1), -3);
  EXPECT_EQ(s.SETI(2, 1), 0);
  EXPECT_EQ(s.SETX(1, 1), 1);
  EXPECT_FALSE(r.setstate.SAMEX);
}

TEST_F(TransformDialogs, XValuesSortedBackAndCalibrationUsedUp) {
  Records& r = records();
  load({1, 2, 4}, {10, 20, 40}, {0.1, 0.2, 0.4});
  r.peaktab.FWHMC = 3;
  r.peaktab.FWHMLC = 1;
  run(kX, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1326, "-1");
    f.click(d, kTransformX);
    f.click(d, 1341);
    f.click(d, kTransformX);
    EXPECT_EQ(f.control(d, 1327).text, "   0.000000E+00");
    f.click(d, kTransformX);
    EXPECT_EQ(f.control(d, 1517).text, "Transformation number  3 done") << "subtracting 0 still counts";
  });
  EXPECT_EQ(r.dataset.XDATA.v, (std::vector<double>{0, 2, 3}));
  EXPECT_EQ(r.dataset.IDATA.v, (std::vector<double>{40, 20, 10}));
  EXPECT_EQ(r.dataset.WDATA.v, (std::vector<double>{0.4, 0.2, 0.1}));
  EXPECT_DOUBLE_EQ(r.peaktab.FWHMC, 6);

  r.xcal.XCAL(1) = 100;
  r.xcal.XCAL(2) = 0.5;
  r.xcal.XCALON = true;
  run(kX, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_TRUE(f.control(d, 1429).enabled);
    f.click(d, 1429);
    f.click(d, kTransformX);
    EXPECT_FALSE(f.control(d, 1429).enabled);
    EXPECT_EQ(f.control(d, 1429).check, 0);
  });
  EXPECT_EQ(r.dataset.XDATA.v, (std::vector<double>{100, 101, 101.5}));
  EXPECT_DOUBLE_EQ(r.peaktab.FWHMC, 3);
  EXPECT_EQ(r.xcal, XCalibration{});
}

// With smoothing on, a way out with nothing applied leaves the smoothing and the shown data as
// they were; the first applied press ends it, and every press and the default a see the
// unsmoothed values.
TEST_F(TransformDialogs, SmoothingEndsAtTheFirstAppliedPress) {
  const std::vector<double> smoothed = {3, 4, 5};
  std::vector<double> saved;  // the fit session's unsmoothed copy
  const auto smoothingOn = [&](std::vector<double> unsmoothed) {
    calls.clear();
    ui.messages.clear();
    load({1, 2, 3}, smoothed);
    saved = std::move(unsmoothed);
    records().smoothing.SMOOTHED = true;
  };
  services.UNSMOOTHED = [&](std::span<double> I) { std::copy(saved.begin(), saved.end(), I.begin()); };
  services.ZORAPP4 = [&](int code) {
    calls.push_back("ZORAPP4 " + std::to_string(code));
    records().dataset.IDATA.v = saved;
    records().smoothing.SMOOTHED = false;
  };
  const std::vector<std::string> untouched = {"GRAYMENUS", "ENABLEMENUS"};

  const struct {
    const char* name;
    int dialog;
    int ending;
  } waysOut[] = {{"intensities cancelled", kY, kCancel},
                 {"intensities finished with none", kY, kFinished},
                 {"X cancelled", kX, kCancel},
                 {"X finished with none", kX, kFinished}};
  for (const auto& c : waysOut) {
    SCOPED_TRACE(c.name);
    smoothingOn({2, 8, 6});
    run(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) { f.click(d, c.ending); });
    EXPECT_EQ(calls, untouched);
    EXPECT_TRUE(records().smoothing.SMOOTHED);
    EXPECT_EQ(records().dataset.IDATA.v, smoothed);
  }

  // LN refused by an unsmoothed zero that the smoothed curve hides: nothing ends.
  smoothingOn({2, 0, 6});
  run(kY, [](FakeDlgBackend& f, DLGREC& d) {
    pick(f, d, 9);
    f.click(d, kTransformY);
    f.click(d, kCancel);
  });
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].text, "Non-positive number found\r(index,x,y) =      2     2.000E+00     0.000E+00" + kUnchanged);
  EXPECT_EQ(calls, untouched);
  EXPECT_TRUE(records().smoothing.SMOOTHED);
  EXPECT_EQ(records().dataset.IDATA.v, smoothed);

  // The default a is the unsmoothed minimum; two presses end the smoothing once, at the first.
  smoothingOn({2, 8, 6});
  run(kY, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1327).text, " 2.00000");
    f.click(d, 1341);
    f.click(d, kTransformY);
    EXPECT_EQ(calls, (std::vector<std::string>{"GRAYMENUS", "ZORAPP4 -74"}));
    f.click(d, kTransformY);
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"GRAYMENUS", "ZORAPP4 -74", "CLEAR02 0", "RESET", "ENABLEMENUS"}));
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{0, 6, 4}));

  // X reversed: the unsmoothed intensities travel with their X values.
  smoothingOn({2, 8, 6});
  run(kX, [](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1326, "-1");
    f.click(d, kTransformX);
    f.click(d, kCancel);
  });
  EXPECT_EQ(calls, (std::vector<std::string>{"GRAYMENUS", "ZORAPP4 -74", "ENABLEMENUS"}));
  EXPECT_FALSE(records().smoothing.SMOOTHED);
  EXPECT_EQ(records().dataset.XDATA.v, (std::vector<double>{-3, -2, -1}));
  EXPECT_EQ(records().dataset.IDATA.v, (std::vector<double>{6, 8, 2}));
}

// Every refusal: its text and caption, and every record as before but the Y minimum.
TEST_F(TransformDialogs, RefusalsLeaveEverythingAsItWas) {
  const struct {
    const char* name;
    int dialog;
    std::vector<double> values;  // intensities, or X values
    Act act;
    std::string text;
    std::string caption;
  } cases[] = {
      {"power of zero", kY, {1, 2}, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1433, "0"); },
       "A power of zero is not meaningful", "Power Error"},
      {"negative whole power of zero", kY, {1, 0},
       [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1433, "-1"); },
       "Divide by zero\r(index,x,y) =      2     2.000E+00     0.000E+00" + kUnchanged, "Power Error"},
      {"real power of a negative", kY, {-1, 2},
       [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1433, "0.5"); },
       "Non-positive number found\r(index,x,y) =      1     1.000E+00    -1.000E+00" + kUnchanged, "Power Error"},
      {"arc sine", kY, {0, 2}, [](FakeDlgBackend& f, DLGREC& d) { pick(f, d, 5); },
       "Found absolut value larger than 1\r(index,x,y) =      2     2.000E+00     2.000E+00" + kUnchanged,
       "Arcsin Error"},
      {"arc cosine", kY, {0, -2}, [](FakeDlgBackend& f, DLGREC& d) { pick(f, d, 6); },
       "Found absolut value larger than 1\r(index,x,y) =      2     2.000E+00    -2.000E+00" + kUnchanged,
       "Arccos Error"},
      {"exponential", kY, {0, 1}, [](FakeDlgBackend& f, DLGREC& d) { pick(f, d, 8); },
       "Y-values are too large for this operation !", "Overflow"},
      {"logarithm", kY, {1, 0}, [](FakeDlgBackend& f, DLGREC& d) { pick(f, d, 9); },
       "Non-positive number found\r(index,x,y) =      2     2.000E+00     0.000E+00" + kUnchanged, "Log Error"},
      {"nothing chosen", kY, {1, 2}, [](FakeDlgBackend&, DLGREC&) {}, "No transformation selected !", "Error"},
      {"X power of zero", kX, {1, 2}, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1433, "0"); },
       "A power of zero is not meaningful", "Power Error"},
      {"X negative whole power", kX, {0, 2}, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1433, "-2"); },
       "Divide by zero at\r(index,x) =      1     0.000E+00" + kUnchanged, "Power Error"},
      {"X real power", kX, {-1, 2}, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, 1433, "1.5"); },
       "Non-positive number found\r(index,x) =      1    -1.000E+00" + kUnchanged, "Power Error"},
      {"X arc sine", kX, {0, 2}, [](FakeDlgBackend& f, DLGREC& d) { pick(f, d, 5); },
       "Found absolut value larger than 1\r(index,x) =      2     2.000E+00" + kUnchanged, "Arcsin Error"},
      {"X arc cosine", kX, {0, 2}, [](FakeDlgBackend& f, DLGREC& d) { pick(f, d, 6); },
       "Found absolut value larger than 1\r(index,x) =      2     2.000E+00" + kUnchanged, "Arccos Error"},
      {"X exponential", kX, {0, 1}, [](FakeDlgBackend& f, DLGREC& d) { pick(f, d, 8); },
       "X-values are too large for this operation !", "Overflow"},
      {"X logarithm", kX, {0, 1}, [](FakeDlgBackend& f, DLGREC& d) { pick(f, d, 9); },
       "Non-positive number found\r(index,x) =      1     0.000E+00" + kUnchanged, "Log Error"},
      {"X nothing chosen", kX, {1, 2}, [](FakeDlgBackend&, DLGREC&) {}, "No transformation selected !", "Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    calls.clear();
    if (c.dialog == kY) load({1, 2}, c.values, {3, 4});
    else load(c.values, {5, 6}, {3, 4});
    Records& r = records();
    r.plotscale.YHIGH = 150;
    r.plotscale.XHIGH = 150;
    r.plotscale.YMINREQ = 4;
    r.peaktab.FWHMC = 2;
    const Records before = r;
    const std::string count = run(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) {
      c.act(f, d);
      f.click(d, c.dialog == kY ? kTransformY : kTransformX);
    });
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, c.text);
    EXPECT_EQ(ui.messages[0].caption, c.caption);
    EXPECT_EQ(count, "");
    EXPECT_EQ(calls, (std::vector<std::string>{"GRAYMENUS", "ENABLEMENUS"}));
    Records after = r;
    after.plotscale.YMINREQ = before.plotscale.YMINREQ;
    EXPECT_TRUE(after == before);
  }
}

}  // namespace
}  // namespace vexa
