#include "fit/fit_branch.h"

#include <atomic>
#include <cmath>

#include "dialogs/dialog_layer.h"
#include "fit/fit_words.h"
#include "platform/executor.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "fit_fixture.h"
#include "tests/wait_bound.h"

// The checks and recovery paths of a fit, with the driver replaced by a script of outcomes.

namespace vexa::test {
namespace {

struct DriverCall {
  int IFIRST, ILAST, NPEAK, IMODEL;
  double FWHMC;
};

class FitBranchTest : public FitTest {
 protected:
  // Each driver call takes the next step; it may move peaks and sets IERR.
  std::vector<std::function<int()>> steps;
  std::vector<DriverCall> driverCalls;

  void SetUp() override {
    FitTest::SetUp();
    steps.clear();
    driverCalls.clear();
    setData(10, 400.0, 1.0, [](double) { return 100.0; });
    records().fitstate.NBCG = 1;
    fitBranchHooks().W2LOGFILE = [](int m) { fitBranchHooks().note("W2LOGFILE " + std::to_string(m)); };
    fitBranchHooks().TOVDRIV = [this](int& NITER, int& IERR, double& CHISQR) {
      const FITSTATE& st = records().fitstate;
      driverCalls.push_back({st.IFIRST, st.ILAST, st.NPEAK, st.IMODEL, records().peaktab.FWHMC});
      const std::size_t k = driverCalls.size() - 1;
      IERR = k < steps.size() ? steps[k]() : 0;
      NITER = 3;
      CHISQR = 1.5;
    };
  }
  int panelCount() const { return records().textpanel.TBCOUNT; }
};

TEST_F(FitBranchTest, FreeParametersAgainstThePoints) {
  setPeaks({401, 403, 405, 407});  // B + 2N + 1 = 10 on 10 points
  fitBranch('F');
  ASSERT_EQ(driverCalls.size(), 1u);
  EXPECT_TRUE(records().peaktab.PKRESULTS);
  EXPECT_EQ(records().fitstate.IMODEL, 1);
  EXPECT_TRUE(called("DRAWF2 -1"));
  EXPECT_EQ(panelFrom(1).at(1), "IT#  3 Chi2    1.50000");

  resetFitBranchHooks();
  SetUp();
  setPeaks({401, 403, 405, 407, 408});  // 12 > 10
  fitBranch('F');
  EXPECT_TRUE(driverCalls.empty());
  EXPECT_EQ(boxes(), std::vector<std::string>{"Not Enough Data|Degrees of freedom exceeds number of "
                                              "data points. Fit parameters reset!"});
  EXPECT_TRUE(called("RESET"));
  EXPECT_EQ(records().fitstate.NPEAK, 0);
}

TEST_F(FitBranchTest, StartAndEndInReverseFitTheSameRange) {
  setPeaks({404});
  records().fitstate.IFIRST = 10;
  records().fitstate.ILAST = 2;
  fitBranch('K');
  ASSERT_EQ(driverCalls.size(), 1u);
  EXPECT_EQ(driverCalls[0].IFIRST, 2);
  EXPECT_EQ(driverCalls[0].ILAST, 10);
  EXPECT_EQ(records().fitstate.BCGX0, 401.0);
}

TEST_F(FitBranchTest, RefusedTables) {
  const struct {
    const char* name;
    int code;
    std::vector<double> peaks;
    const char* box;
  } cases[] = {
      {"no peak", 'F', {}, "Cannot Perform Miracles !|Please specify start value for peak position(s) using \"Peak\" first"},
      {"no reference", 'L', {}, "Cannot Perform Miracles !|You must select one reference peak (using \"Peak\") before performing a constrained fit"},
      {"outside", 'Z', {402, 411}, "Cannot Perform Miracles !|A peak estimate is outside the start-end interval."},
  };
  for (const auto& c : cases) {
    testmode::reset();
    setPeaks(c.peaks);
    fitBranch(c.code);
    EXPECT_EQ(boxes(), std::vector<std::string>{c.box}) << c.name;
    EXPECT_TRUE(driverCalls.empty()) << c.name;
  }
}

TEST_F(FitBranchTest, APeakDraggedBeyondTheEndIsRemovedAndTheFitRepeats) {
  setPeaks({402, 405, 407});
  steps = {[] {
    records().peaktab.PKPOS(3) = 412.0;
    return -2;
  }};
  fitBranch('F');
  ASSERT_EQ(driverCalls.size(), 2u);
  EXPECT_EQ(driverCalls[1].NPEAK, 2);
  const auto lines = panelFrom(1);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "One High Peak Removed");
  EXPECT_TRUE(records().peaktab.PKRESULTS);
}

TEST_F(FitBranchTest, ALowPeakMovesTheOthersDown) {
  setPeaks({402, 405, 407});
  steps = {[] {
    records().peaktab.PKPOS(1) = 399.0;
    return -2;
  }};
  fitBranch('F');
  ASSERT_EQ(driverCalls.size(), 2u);
  EXPECT_EQ(records().peaktab.PKPOS(1), 405.0);
  EXPECT_EQ(panelFrom(1).at(0), "One Low Peak Removed");
}

TEST_F(FitBranchTest, TheLastPeakOutsideResets) {
  setPeaks({405});
  steps = {[] {
    records().peaktab.PKPOS(1) = 420.0;
    return -2;
  }};
  fitBranch('F');
  EXPECT_EQ(driverCalls.size(), 1u);
  EXPECT_EQ(panelFrom(1), std::vector<std::string>{"Outside range - reset"});
  EXPECT_TRUE(called("RESET"));
  EXPECT_FALSE(records().peaktab.PKRESULTS);
}

TEST_F(FitBranchTest, SingularMatrixOfAConstrainedFunctionResets) {
  setPeaks({403, 405});
  FITSTATE& st = records().fitstate;
  st.IMODEL = 3;
  fitWords().NPEAKCON = 2;
  fitWords().NPARFIT = 5;
  steps = {[] { return -2; }};
  fitBranch('L');
  EXPECT_EQ(boxes(), std::vector<std::string>{"Bad Fit!|Singular matrix - fit parameters reseted"});
  EXPECT_TRUE(called("RESET"));
  EXPECT_TRUE(called("ZORHIS"));
}

TEST_F(FitBranchTest, SingularMatrixDialogTriesAgainInInputUnits) {
  setPeaks({402, 405, 407}, 100.0, 0.5);
  records().xcal.XCAL(2) = 2.0;  // calibrated units are twice the input units
  steps = {[] { return -2; }};
  std::string width, group, count;
  dlgScript()
      .dialog(217)
      .look([&](DLGREC& d) {
        DLGGETCHAR(d, 1422, width);
        DLGGETCHAR(d, 1428, group);
        DLGGETCHAR(d, 1424, count);
      })
      .setText(1422, "abc")  // unreadable: the dialog comes again
      .click(1423);
  dlgScript().dialog(217).setText(1422, "-1").click(1423);
  dlgScript().dialog(217).setText(1422, "1.0").click(1423);
  fitBranch('F');
  EXPECT_EQ(width.substr(0, 7), "1.00000");
  EXPECT_EQ(group.substr(0, 23), "FWHM (Calibrated units)");
  EXPECT_EQ(count.substr(0, 40), "You are currently using   3 Gauss profil");
  EXPECT_EQ(dlgScript().runs().size(), 3u);
  ASSERT_EQ(driverCalls.size(), 2u);
  EXPECT_DOUBLE_EQ(driverCalls[1].FWHMC, 0.5);
  EXPECT_EQ(records().cmdword.ICMD, 'F');
  EXPECT_TRUE(records().peaktab.PKRESULTS);
}

TEST_F(FitBranchTest, SingularMatrixDialogChoicesOfTheOtherFunctions) {
  setPeaks({402, 405}, 100.0, 0.5);
  records().peaktab.FWHMLC = 2000.0;
  steps = {[] { return -2; }};
  std::string lorentz, count;
  dlgScript()
      .dialog(218)
      .look([&](DLGREC& d) {
        DLGGETCHAR(d, 1427, lorentz);
        DLGGETCHAR(d, 1424, count);
      })
      .click(1425);
  fitBranch(31);
  EXPECT_EQ(lorentz.substr(0, 13), "  2.00000E+03");
  EXPECT_EQ(count.substr(0, 41), "You are currently using   2 Voigt profile");
  EXPECT_TRUE(called("RESET"));

  dlgScript().reset();
  resetFitBranchHooks();
  SetUp();
  setPeaks({402, 405});
  steps = {[] { return -2; }};
  dlgScript().dialog(219).click(1426);
  fitBranch('K');
  EXPECT_EQ(records().cmdword.ICMD, 'N');
  EXPECT_TRUE(called("dispatch 78"));
}

TEST_F(FitBranchTest, ResultCodesOfTheDriver) {
  const struct {
    const char* name;
    int IERR;
    bool absorption;
    const char* box;
    bool results;
  } cases[] = {
      {"chi-square rose", -1, false, "Warning !|Chi-2 increased 10 times.\rThe fit has either converged or is very difficult", true},
      {"height", 2, false, "Bad Fit!|Negative intensity encountered - previous value set.\rFit again, use \"Set/Fix\" or better start values", true},
      {"height in absorption", 2, true, "Bad Fit!|Positive intensity encountered - previous value set.\rFit again, use \"Set/Fix\" or better start values", true},
      {"width", 3, false, "Bad Fit!|Negative FWHM encountered - previous value set.\rFit again, use \"Set/Fix\" or better start values", false},
  };
  for (const auto& c : cases) {
    testmode::reset();
    records().peaktab.PKRESULTS = false;
    records().absorption.ABSORPTION = c.absorption;
    records().fixsep.FIX(5) = 0.0;
    setPeaks({404});
    driverCalls.clear();
    const int ierr = c.IERR;
    steps = {[ierr] { return ierr; }};
    fitBranch('F');
    EXPECT_EQ(boxes(), std::vector<std::string>{c.box}) << c.name;
    EXPECT_EQ(records().peaktab.PKRESULTS, c.results) << c.name;
    EXPECT_EQ(records().fixsep.FIX(5), c.IERR == -1 ? 0.0 : 1.0) << c.name;
  }
}

TEST_F(FitBranchTest, AFailedFitEndsTheAutomaticSeries) {
  setPeaks({404});
  records().fileseries.AUTOFIT = 1;
  records().inputchoice.DATAFILE = "  /data/run_007.dat  ";
  steps = {[] { return 3; }};
  fitBranch('F');
  EXPECT_EQ(records().fileseries.AUTOFIT, -1);
  EXPECT_EQ(records().inputchoice.DATANAME, "/data/run_007.dat");
  EXPECT_EQ(boxes(), (std::vector<std::string>{
                         "Bad Fit!|Negative FWHM encountered - previous value set.\rFit again, use "
                         "\"Set/Fix\" or better start values",
                         "Bad Fit!|Automatic fitting mode terminated - no fit results written"}));
  EXPECT_EQ(panelCount(), 0);
  EXPECT_FALSE(records().peaktab.PKRESULTS);
}

TEST_F(FitBranchTest, AutomaticSeriesWritesTheBlockOnlyForItsLastFileAndLogsEach) {
  setPeaks({404});
  records().logstate.LOGON = true;
  FILESERIES& fs = records().fileseries;
  fs.AUTOFIT = 1;
  fs.FSMODE = 1;
  fs.FILENUM = 3;
  fs.FSLAST = 5;
  fitBranch('K');
  EXPECT_EQ(panelCount(), 0);
  EXPECT_TRUE(called("W2LOGFILE 0"));
  EXPECT_EQ(records().fitsession.LASTFITCMD, 'K');
  fs.FILENUM = 5;
  fitBranch('K');
  EXPECT_GT(panelCount(), 0);
}

TEST_F(FitBranchTest, FirstFitEnablesTheAutomaticFits) {
  resetMenus();
  insertMenuItem(1, 0, MenuState::Enabled, "Fi&le", nullptr);
  for (int i = 1; i <= 17; ++i) appendMenuItem(1, MenuState::Grayed, "item", nullptr);
  setPeaks({404});
  fitBranch('F');
  EXPECT_EQ(records().fileseries.AUTOMENU, 3000);
  EXPECT_EQ(menuState(1, 17), MenuState::Enabled);
  resetMenus();
}

TEST_F(FitBranchTest, AnOverflowingBlockKeepsTheFitButLogsNothing) {
  setPeaks({404});
  records().outformats.OUTFMT = "(F20.4,I8)";
  records().logstate.LOGON = true;
  fitBranch('F');
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].substr(0, 16), "Output Overflow|");
  EXPECT_TRUE(records().peaktab.PKRESULTS);
  EXPECT_EQ(panelCount(), 0);
  EXPECT_FALSE(called("W2LOGFILE 0"));
}

TEST_F(FitBranchTest, TheQuickFitEntersAtTheDriver) {
  setPeaks({404});
  records().fitstate.IMODEL = 1;
  fitFromDriver();
  ASSERT_EQ(driverCalls.size(), 1u);
  EXPECT_EQ(driverCalls[0].IMODEL, 1);
  EXPECT_DOUBLE_EQ(fitWords().FITCHI2, 1.5);
  EXPECT_EQ(panelFrom(1).at(0), "Function Number:  1");
}

TEST_F(FitBranchTest, FitFunction4FirstOnlySetsUpThenFits) {
  setPeaks({402});
  records().fitstate.IMODEL = 1;
  std::string note;
  dlgScript().dialog(144).look([&](DLGREC& d) { DLGGETCHAR(d, 1033, note); }).setText(1032, "3.0").click(1);
  fitBranch(12);
  EXPECT_TRUE(driverCalls.empty());
  EXPECT_EQ(records().fitstate.IMODEL, 6);
  EXPECT_EQ(records().fixsep.SEP(200), 2.0);
  EXPECT_EQ(records().fitstate.NPEAK, 2);
  EXPECT_EQ(records().peaktab.PKPOS(2), 405.0);
  EXPECT_EQ(fitWords().NPEAKCON, 2);
  EXPECT_TRUE(records().cmdword.FITREADY);
  EXPECT_EQ(note.find_first_not_of(' '), std::string::npos);
  // A free peak may join before the fit.
  records().fitstate.NPEAK = 3;
  records().peaktab.PKPOS(3) = 408.0;
  fitBranch(12);
  ASSERT_EQ(driverCalls.size(), 1u);
  EXPECT_EQ(driverCalls[0].NPEAK, 3);
  EXPECT_EQ(driverCalls[0].IMODEL, 6);
}

TEST_F(FitBranchTest, CancelRestoresThePeaks) {
  setPeaks({402, 404, 406});
  std::string note;
  dlgScript().dialog(110).look([&](DLGREC& d) { DLGGETCHAR(d, 1033, note); }).click(2);
  fitBranch('L');
  EXPECT_EQ(note.substr(0, 54), "Several peaks selected, the first is used as reference");
  EXPECT_EQ(records().fitstate.NPEAK, 3);
  EXPECT_TRUE(driverCalls.empty());
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  EXPECT_TRUE(called("GRAYMENUS") && called("ENABLEMENUS"));
}

TEST_F(FitBranchTest, TypedSeparationsAndRatios) {
  setPeaks({402}, 80.0);
  dlgScript().dialog(231).setText(1032, "2.0, 0.5, 4.5, 0.25").click(1);
  fitBranch('I');
  ASSERT_EQ(driverCalls.size(), 1u);
  EXPECT_EQ(driverCalls[0].IMODEL, 4);
  EXPECT_EQ(driverCalls[0].NPEAK, 3);
  const PEAKTAB& t = records().peaktab;
  EXPECT_EQ(t.PKPOS(3), 406.5);
  EXPECT_EQ(t.PKINT(2), 40.0);
  EXPECT_EQ(t.PKINT(3), 20.0);
  EXPECT_EQ(fitWords().NFIXGRP, 2);
}

TEST_F(FitBranchTest, UnreadableOrMissingSeparationsBringTheDialogBack) {
  setPeaks({402});
  dlgScript().dialog(110).setText(1032, "").click(1);
  dlgScript().dialog(110).setText(1032, "2.0, x").click(1);
  dlgScript().dialog(110).setText(1032, "2.0, 3.0").click(1);
  fitBranch('H');
  EXPECT_EQ(dlgScript().runs().size(), 3u);
  ASSERT_EQ(driverCalls.size(), 1u);
  EXPECT_EQ(driverCalls[0].IMODEL, 7);
  EXPECT_EQ(fitWords().NPARFIT, 2 * 2 + 1 + 4);
}

TEST_F(FitBranchTest, SetUpDialogAndBoxesOfAFitOnTheCommandThread) {
  setPeaks({402, 404});
  dlgScript().dialog(110).setText(1032, "2.0, 20.0").click(1);
  std::atomic<bool> done{false};
  submitCommand(9, [&](int) {
    CommandLock lock;
    fitBranch('L');
    done = true;
  });
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  EXPECT_EQ(boxes(), std::vector<std::string>{
                         "Cannot Perform Miracles !|A peak estimate is outside the start-end interval."});
  EXPECT_TRUE(driverCalls.empty());
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());
}

TEST_F(FitBranchTest, AddedPeaksToASetUpFunctionAreRefused) {
  setPeaks({402, 404, 406, 408});
  records().fitstate.IMODEL = 3;
  fitWords().NPEAKCON = 3;
  fitWords().NPARFIT = 6;
  fitBranch('L');
  EXPECT_EQ(boxes(), std::vector<std::string>{"Added peaks|You cannot add peaks while performing "
                                              "constrained fits - previous number restored"});
  ASSERT_EQ(driverCalls.size(), 1u);
  EXPECT_EQ(driverCalls[0].NPEAK, 3);
}

TEST_F(FitBranchTest, CalculatedSpectrumInTheRange) {
  CALCSPEC& cs = records().calcspec;
  cs.ICSPTYPE = 1;
  cs.CSPB = 1.0;
  cs.CSPA = 0.0;
  auto lines = [&](int n, double x0, double dx) {
    cs.NCSPPEAK = n;
    cs.CSPX.allocate(n);
    cs.CSPI.allocate(n);
    for (int i = 1; i <= n; ++i) {
      cs.CSPX(i) = x0 + dx * (i - 1);
      cs.CSPI(i) = i;
    }
  };
  auto enabledAndCount = [](std::string& count, bool& enabled) {
    return [&count, &enabled](DLGREC& d) {
      DLGGETCHAR(d, 1478, count);
      DLGGETLOG(d, 1480, enabled, DX_ENABLED);
    };
  };
  std::string count;
  bool enabled = true;

  // 150 lines in the range: the calculated part is off.
  setData(200, 400.0, 0.05, [](double) { return 100.0; });
  lines(150, 400.02, 0.05);
  setPeaks({402});
  dlgScript().dialog(110).look(enabledAndCount(count, enabled)).click(2);
  fitBranch('L');
  EXPECT_FALSE(enabled);
  EXPECT_EQ(count.substr(0, 33), "No calculated spectrum is present");

  // 3 of 5 lines in the range: no peak is needed, the lines give the table.
  setData(10, 400.0, 1.0, [](double x) { return x; });
  lines(5, 398.0, 2.0);  // 400..406 lie in 400..409
  setPeaks({});
  std::string note;
  dlgScript()
      .dialog(110)
      .look(enabledAndCount(count, enabled))
      .look([&](DLGREC& d) { DLGGETCHAR(d, 1033, note); })
      .click(1480);
  fitBranch('L');
  EXPECT_TRUE(enabled);
  EXPECT_EQ(count.substr(0, 59), "There are   4 peaks within the selected start/end interval.");
  EXPECT_EQ(note.substr(0, 47), "No reference peak selected. Use calculated data");
  ASSERT_EQ(driverCalls.size(), 1u);
  EXPECT_EQ(driverCalls[0].NPEAK, 4);
  EXPECT_EQ(records().peaktab.PKPOS(1), 400.0);
  EXPECT_EQ(records().peaktab.PKPOS(4), 406.0);
  EXPECT_EQ(records().peaktab.PKINT(1), 400.0);
  EXPECT_EQ(records().peaktab.PKINT(2), 600.0);  // 400 x the ratio of lines 3 and 2
}

}  // namespace
}  // namespace vexa::test
