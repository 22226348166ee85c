// Set commands: switching the active set and the display mode, the index shift,
// arithmetic between sets and the offset between stacked sets.

#include "session_fixture.h"

#include <cmath>

#include "input/set_arithmetic.h"
#include "input/set_commands.h"
#include "input/set_store.h"
#include "platform/textgrid.h"
#include "plot/canvas.h"
#include "tests/reference_window.h"

namespace vexa::test {
namespace {

class SetCommands : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    h.ZORAPP = [this](int mode) { calls.push_back("ZORAPP" + std::to_string(mode) + ":" + std::to_string(records().cmdword.ICMD)); };
    h.ZORLIM = [this] { calls.push_back("ZORLIM" + std::to_string(records().plotcontrol.KEEPFIT)); };
    h.ZORHIS = [this] { calls.push_back("ZORHIS"); };
    h.RESET = [this] { calls.push_back("RESET"); };
    records().winmetrics.IROWS = 37;
    records().winmetrics.ICOLS = 100;
  }
  // `nsets` sets of `n` points: X = i (+ k - 1 when `shiftX`), I = 10 k + i, W = k.
  void load(int nsets, int n, bool shiftX = false) {
    Records& r = records();
    SETSTATE& st = r.setstate;
    st.NSETS = nsets;
    st.NPTS1 = n;
    st.MULTISET = true;
    SETDATA& sd = r.setdata;
    sd.SETX.allocate(nsets, n);
    sd.SETI.allocate(nsets, n);
    sd.SETW.allocate(nsets, n);
    sd.SETNPTS.v.assign(static_cast<std::size_t>(nsets), n);
    sd.SETFIRST.v.assign(static_cast<std::size_t>(nsets), 1);
    sd.SETLAST.v.assign(static_cast<std::size_t>(nsets), n);
    for (int k = 1; k <= nsets; ++k)
      for (int i = 1; i <= n; ++i) {
        sd.SETX(k, i) = i + (shiftX ? k - 1 : 0);
        sd.SETI(k, i) = 10 * k + i;
        sd.SETW(k, i) = k;
      }
    finishMultipleInput(r);
    ISETSEL = 1;
  }
  void cmd(int code) { setCommand(records(), code, ISETSEL, h); }

  SetCommandHooks h;
  std::vector<std::string> calls;
  int ISETSEL = 1;
};

TEST_F(SetCommands, NextAndPreviousWrapAndKeepTheDisplayMode) {
  load(3, 4);
  const int next[] = {2, 3, 1};
  for (int expected : next) {
    cmd(27);
    EXPECT_EQ(ISETSEL, expected);
  }
  cmd(28);
  EXPECT_EQ(ISETSEL, 3) << "previous from 1 wraps";
  ISETSEL = -3;
  cmd(27);
  EXPECT_EQ(ISETSEL, -1) << "only one set shown stays so";
  cmd(29);
  const Records& r = records();
  EXPECT_TRUE(r.setstate.ONLYACTIVE);
  EXPECT_FALSE(r.setstate.MULTISET);
  EXPECT_EQ(r.dataset.IDATA(1), 11.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"ZORLIM1"}));
}

TEST_F(SetCommands, SharedXOnlyRewritesTheActiveSetLine) {
  load(3, 4);
  cmd(27);
  cmd(29);
  EXPECT_TRUE(calls.empty()) << "nothing redrawn, fit kept";
  EXPECT_EQ(records().setstate.IACTSET, 2);
  EXPECT_EQ(records().dataset.IDATA(4), 24.0);
}

TEST_F(SetCommands, DifferentXWriteLimitsAndResetTheFit) {
  load(2, 4, true);
  records().setdata.SETFIRST(2) = 2;
  records().setdata.SETLAST(2) = 3;
  cmd(27);
  cmd(29);
  EXPECT_EQ(calls, (std::vector<std::string>{"RESET"}));
  EXPECT_EQ(records().plotscale.IPLOT1, 2);
  EXPECT_EQ(records().plotscale.IPLOT2, 3);
  calls.clear();
  records().setdata.SETFIRST(1) = -1;  // no point of set 1 in the shown range
  records().xundostack.NXUNDO = 3;
  cmd(27);
  cmd(29);
  EXPECT_EQ(calls, (std::vector<std::string>{"RESET", "ZORLIM1"}));
  EXPECT_EQ(records().plotscale.RCH2, 4.0);
  EXPECT_EQ(records().xundostack.NXUNDO, 0);
}

// The channel limits go under the working plot; in the publication layout that row holds
// the X numerals, so nothing is written there.
TEST_F(SetCommands, LimitTextsOnlyUnderTheWorkingPlot) {
  test::setUpReferenceWindow();  // 158 x 57 text cells
  for (const int IPUBSCREEN : {0, 1}) {
    SCOPED_TRACE(IPUBSCREEN);
    clearText(0);
    load(2, 4, true);
    records().publayout.IPUBSCREEN = IPUBSCREEN;
    records().setdata.SETFIRST(2) = 2;
    records().setdata.SETLAST(2) = 3;
    cmd(27);
    cmd(29);
    const std::string row = textRow(0, 54).substr(0, 150);  // IROWS - 3, left of the active set
    if (IPUBSCREEN == 1) {
      EXPECT_EQ(row.find_first_not_of(' '), std::string::npos) << row;
    } else {
      EXPECT_EQ(row.find_first_not_of(' '), 29u) << "column 30";
      EXPECT_EQ(textRow(0, 54)[155], '3') << "ends at column ICOLS - 2";
    }
  }
  setPlotCanvas(nullptr);
}

TEST_F(SetCommands, SignOfTheRequestChoosesTheDisplay) {
  load(3, 4);
  records().plotscale.RCH1 = 2;
  records().plotscale.RCH2 = -1.0;
  cmd(26);
  EXPECT_EQ(ISETSEL, -2);
  records().smoothing.SMOOTHED = true;
  cmd(25);
  EXPECT_EQ(calls, (std::vector<std::string>{"ZORAPP4:74"}));
}

TEST_F(SetCommands, IndexShiftMovesIntensitiesAndWeights) {
  load(2, 10);
  records().setdata.SETW(1, 2) = 7.0;
  std::vector<std::array<std::string, 4>> answers = {{"x", "0", "", ""}, {"11", "0", "", ""}, {"3", "-2", "", ""}};
  int shown = 0;
  ShiftDialog dialog = [&](int, std::array<std::string, 4>& typed) {
    typed = answers[static_cast<std::size_t>(shown++)];
    return true;
  };
  shiftSetIndex(records(), dialog, h);
  EXPECT_EQ(shown, 3) << "a non-integer and a shift past the end are refused";
  const SETDATA& sd = records().setdata;
  EXPECT_EQ(sd.SETI(1, 1), 0.0);
  EXPECT_EQ(sd.SETI(1, 3), 0.0);
  EXPECT_EQ(sd.SETI(1, 4), 11.0);
  EXPECT_EQ(sd.SETI(1, 10), 17.0);
  EXPECT_EQ(sd.SETW(1, 5), 7.0) << "weights move with their points";
  EXPECT_EQ(sd.SETW(1, 2), 7.0) << "zeroed points keep their weights";
  EXPECT_EQ(sd.SETI(2, 1), 23.0);
  EXPECT_EQ(sd.SETI(2, 8), 30.0);
  EXPECT_EQ(sd.SETI(2, 9), 0.0);
  EXPECT_EQ(records().dataset.IDATA(4), 11.0) << "the active set's working copy follows";
  EXPECT_EQ(calls, (std::vector<std::string>{"ZORLIM0"}));
}

TEST_F(SetCommands, ShiftDialogDisablesTheBoxesOfMissingSets) {
  load(2, 10);
  fake.answer(901, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1213).text, "0");
    EXPECT_FALSE(f.control(d, 1213).enabled);
    EXPECT_FALSE(f.control(d, 1204).enabled);
    EXPECT_TRUE(f.control(d, 1212).enabled);
    f.click(d, 2);
  });
  ZORNIK(47);
  EXPECT_EQ(records().setdata.SETI(1, 1), 11.0);
}

TEST(Arithmetic, PropagationTable) {
  const double tiny = static_cast<double>(1.0e-6f);
  const struct {
    const char* name;
    PointValue a, b;
    SetOperator op;
    double I, W;
  } cases[] = {
      {"A - A", {5, 2}, {5, 2}, SetOperator::Minus, 0, 1},
      {"A + A", {5, 2}, {5, 2}, SetOperator::Plus, 10, 1},
      {"A / A", {5, 2}, {5, 2}, SetOperator::Divide, 1, 1.0 / (1.0 / 50 + 25.0 / (2 * 625))},
      {"2 x 3", {2, 1}, {3, 1}, SetOperator::Times, 6, 1.0 / 13},
      {"b = 0 divides by 1e-6", {2, 1}, {0, 1}, SetOperator::Divide, 2 / tiny,
       1.0 / (1.0 / (tiny * tiny) + 4.0 / (tiny * tiny * tiny * tiny))},
      {"0 x 0 second order", {0, 2}, {0, 4}, SetOperator::Times, 0, 8},
  };
  for (const auto& c : cases) {
    const PointValue v = combine(c.a, c.b, c.op);
    EXPECT_DOUBLE_EQ(v.I, c.I) << c.name;
    EXPECT_DOUBLE_EQ(v.W, c.W) << c.name;
    EXPECT_TRUE(std::isfinite(v.W) && v.W > 0) << c.name;
  }
}

TEST_F(SetCommands, ArithmeticLeavesSetAAloneAndActive) {
  load(3, 4);
  records().peaktab.BCGCONST = 5.0;
  fake.answer(902, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1221).items.size(), 4u);
    f.chooseItem(d, 1220, 1);  // "  2"
    f.click(d, 1);             // no operator yet: shown again
  });
  fake.answer(902, [](FakeDlgBackend& f, DLGREC& d) {
    f.chooseItem(d, 1220, 1);
    f.chooseItem(d, 1221, 0);  // " +"
    f.chooseItem(d, 1222, 2);  // "  3"
    f.click(d, 1);
  });
  setArithmetic(records(), arithmeticDialog(), h);
  const Records& r = records();
  EXPECT_EQ(r.setdata.SETI(2, 1), 21.0 + 31.0);
  EXPECT_DOUBLE_EQ(r.setdata.SETW(2, 1), 1.0 / (0.5 + 1.0 / 3));
  EXPECT_EQ(r.setdata.SETI(3, 1), 31.0) << "set B unchanged";
  EXPECT_EQ(r.setstate.IACTSET, 2);
  EXPECT_TRUE(r.setstate.ONLYACTIVE);
  EXPECT_FALSE(r.setstate.MULTISET);
  EXPECT_EQ(r.dataset.IDATA(1), 52.0);
  EXPECT_EQ(r.peaktab.BCGCONST, kBcgUnset);
  EXPECT_EQ(r.plotscale.YMINREQ, -9.0);
  EXPECT_EQ(calls, (std::vector<std::string>{"ZORLIM0"}));
}

TEST(Offset, ShownAndTaken) {
  EXPECT_TRUE(offsetShown(1.0 + 5e-7).full);
  EXPECT_TRUE(offsetShown(0.0).none);
  EXPECT_EQ(offsetShown(0.5).text, "0.5000");
  const struct {
    const char* typed;
    std::optional<double> v;
  } cases[] = {{"1.5", 1.0}, {"-0.25", 0.25}, {"abc", std::nullopt}, {"", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(offsetValue({false, false, c.typed}), c.v) << c.typed;
}

TEST_F(SetCommands, OffsetTestThenCancelKeepsTheTestedValue) {
  load(2, 4);
  fake.answer(904, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_TRUE(f.control(d, 1230).check != 0);
    f.click(d, 1231);  // "Completely Separated (1)" unticks "No Separation (0)"
    EXPECT_FALSE(f.control(d, 1230).check != 0);
    f.typeText(d, 1232, "letters");  // unticks both
    EXPECT_FALSE(f.control(d, 1231).check != 0);
    f.click(d, 1);
  });
  fake.answer(904, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1232).text, "letters");
    f.typeText(d, 1232, "0.5");
    f.click(d, 1);
  });
  fake.answer(904, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1232).text, "0.5000");
    f.click(d, 2);
  });
  setOffset(records(), offsetDialog(), h);
  EXPECT_EQ(records().setstate.SETOFFSET, 0.5);
  EXPECT_EQ(calls, (std::vector<std::string>{"ZORHIS"}));
}

}  // namespace
}  // namespace vexa::test
