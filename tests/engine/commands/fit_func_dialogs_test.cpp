#include "engine/commands/fit_func_dialogs.h"

#include <gtest/gtest.h>

#include "dialogs/dialog_layer.h"
#include "engine/polydatafit.h"
#include "tests/fake_backend.h"

// The dialogs of the "Fit F&unc" commands, answered as a user would on the in-memory
// window side.

namespace vexa {
namespace {

class FitFuncDialogs : public ::testing::Test {
 protected:
  void SetUp() override { setDlgBackend(&fake); }
  void TearDown() override {
    setDlgBackend(nullptr);
    EXPECT_TRUE(fake.unanswered.empty()) << "dialog " << fake.unanswered.front() << " left open";
  }
  FakeDlgBackend fake;
};

TEST_F(FitFuncDialogs, PolynomialFitDialogStaysOpenForEachFit) {
  std::vector<std::string> calls;
  fake.answer(kPolyFitDialog, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, kPolyFitDegreeEdit).text, "3");
    EXPECT_EQ(f.control(d, kPolyFitDegreeSpin).min, 1);
    EXPECT_EQ(f.control(d, kPolyFitDegreeSpin).max, 20);
    EXPECT_EQ(f.control(d, kPolyFitDegreeSpin).pos, 3);
    EXPECT_EQ(f.control(d, kPolyFitWholeBox).check, 0);
    f.click(d, kPolyFitButtonFit);
    f.typeText(d, kPolyFitDegreeEdit, "5");
    f.click(d, kPolyFitWholeBox);
    f.click(d, kPolyFitButtonFit);
    f.click(d, kPolyFitButtonClear);
    f.click(d, kPolyFitButtonExit);
  });
  runPolyFitDialog("3", 3, [&](std::string_view text, bool whole) {
    calls.push_back("fit " + std::string(text) + (whole ? " whole" : ""));
  }, [&] { calls.push_back("clear"); });
  EXPECT_EQ(calls, (std::vector<std::string>{"fit 3", "fit 5 whole", "clear"}));
}

TEST_F(FitFuncDialogs, NoPeakFileChoices) {
  struct Case {
    const char* name;
    FakeDlgBackend::Answer act;
    std::optional<bool> expected;
  };
  const Case cases[] = {
      {"OK keeps it open",
       [](FakeDlgBackend& f, DLGREC& d) {
         EXPECT_EQ(f.control(d, kNoPeakFileRemainOpen).check, 1);
         EXPECT_EQ(f.control(d, kNoPeakFileClosed).check, 0);
         f.click(d, 1);
       },
       true},
      {"Closed", [](FakeDlgBackend& f, DLGREC& d) { f.click(d, kNoPeakFileClosed); f.click(d, 1); }, false},
      {"Cancel", [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); }, std::nullopt},
  };
  for (const auto& c : cases) {
    fake.answer(kNoPeakFileDialog, c.act);
    EXPECT_EQ(runNoPeakFileDialog(), c.expected) << c.name;
  }
}

TEST_F(FitFuncDialogs, CalibrationBoxesWaitForAFit) {
  CalDialogState state;
  state.countText = "  2  Reference lines found out of    5 lines totally";
  std::vector<int> pressed;
  fake.answer(kCalDialog, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, kCalCountText).text, state.countText);
    EXPECT_FALSE(f.control(d, kCalButton2).enabled);
    EXPECT_FALSE(f.control(d, kCalButton3).enabled);
    EXPECT_FALSE(f.control(d, kCalUseBox).enabled);
    EXPECT_FALSE(f.control(d, kCalWriteBox).enabled);
    f.click(d, kCalButton1);
    EXPECT_EQ(f.control(d, kCalChi2Text).text, "Chi2:  0.00E+00");
    EXPECT_TRUE(f.control(d, kCalUseBox).enabled);
    EXPECT_TRUE(f.control(d, kCalWriteBox).enabled);
    f.click(d, kCalUseBox);
    f.click(d, 1);
  });
  const bool exited = runCalibrationDialog(state, [&](int id) -> std::optional<CalFitTexts> {
    pressed.push_back(id);
    return CalFitTexts{"Chi2:  0.00E+00", "a", "b", "", ""};
  });
  EXPECT_TRUE(exited);
  EXPECT_EQ(pressed, std::vector<int>{kCalButton1});
  EXPECT_TRUE(state.fitted);
  EXPECT_TRUE(state.useChecked);
  EXPECT_FALSE(state.writeChecked);

  fake.answer(kCalDialog, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, kCalAText).text, "a") << "shown again, the results stay";
    EXPECT_EQ(f.control(d, kCalUseBox).check, 1);
    f.click(d, 2);
  });
  EXPECT_FALSE(runCalibrationDialog(state, [](int) { return std::optional<CalFitTexts>(); }));
}

// Each function offered comes back checked alone in both templates.
TEST_F(FitFuncDialogs, TheGenericFunctionOfferedIsCheckedAlone) {
  const int radios[] = {1482, 1486, 1487, 1183, 1177, 1178, 1179, 1180};
  for (int dialog : {kSelectGeneric, kSelectGenericSmall}) {
    for (int offered : radios) {
      fake.answer(dialog, [&radios, dialog, offered](FakeDlgBackend& f, DLGREC& d) {
        for (int radio : radios)
          EXPECT_EQ(f.control(d, radio).check, radio == offered ? 1 : 0)
              << "dialog " << dialog << ", offered " << offered << ", button " << radio;
        f.click(d, 1);
      });
      EXPECT_EQ(runSelectGenericDialog(dialog, offered), std::optional<int>(offered));
    }
  }
}

TEST_F(FitFuncDialogs, GenericFunctionChoiceAndPresses) {
  fake.answer(kSelectGeneric, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1183).check, 1);
    EXPECT_EQ(f.control(d, 1482).check, 0);
    f.click(d, 1177);
    f.click(d, 1);
  });
  EXPECT_EQ(runSelectGenericDialog(kSelectGeneric, 1183), std::optional<int>(1177));
  fake.answer(kSelectGenericSmall, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });
  EXPECT_EQ(runSelectGenericDialog(kSelectGenericSmall, 1482), std::nullopt);

  NspfDialogState state;
  state.control = kNspfStartControl;
  std::vector<std::string> seen;
  fake.answer(kStartValues, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, kNspfPicture).text, "y = a + b(x+c) + d(x+c)^3 + e(x+c)^5");
    EXPECT_EQ(f.control(d, kNspfControlEdit).text, " 0.001");
    f.typeText(d, kNspfValueEdits[0], "1.5");
    f.click(d, kNspfFixBoxes[4]);
    f.click(d, kNspfIterate5);
    EXPECT_EQ(f.control(d, kNspfResultTexts[0]).text, "XI2 = result");
    EXPECT_EQ(f.control(d, kNspfControlEdit).text, "1.00E-02");
    f.click(d, kNspfExit);
  });
  runStartValuesDialog(kStartValues, *genericFunction(-7), state, [&](int id) {
    seen.push_back(std::to_string(id) + " a=" + state.values[0] + (state.fixed[4] ? " e fixed" : ""));
    state.results[0] = "XI2 = result";
    state.control = "1.00E-02";
  });
  EXPECT_EQ(seen, std::vector<std::string>{"1488 a=1.5 e fixed"});
}

}  // namespace
}  // namespace vexa
