// A new user's automatic peak search on the example spectrum, the program started as the run
// command starts it: "Au&to", the fit, the total results, the residuals, smoothing undone and
// the background of a degree-2 fit. The plot and the result window are kept in the build tree
// for a look.

#include "tests/started_program.h"

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_window.h"
#include "platform/textgrid.h"
#include "tests/pictures.h"

#include <QImage>
#include <QWidget>

#include <string>
#include <vector>

namespace vexa {
namespace {

class PeakSearchUser : public test::StartedProgram {
 protected:
  static void keepFrame(const std::string& name) {
    runOnGui([&] { test::savePicture(frameWidget()->grab().toImage(), name); });
  }
  static std::string resultRow(int k) {
    std::string s = textRow(kResultUnit, k);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
};

TEST_F(PeakSearchUser, AutoThenFitListsTheThreePeaks) {
  Records& r = records();
  choose("Au&to");
  ASSERT_EQ(r.fitstate.NPEAK, 3);
  EXPECT_EQ(r.fitstate.IMODEL, -1);
  const double want[] = {410.0, 422.0, 423.5};
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r.peaktab.PKPOS(k), want[k - 1], 0.1) << k;
  EXPECT_EQ(menuState(10, 0), MenuState::Enabled) << "Fit &1/Repeat";
  keepFrame("auto.png");

  choose("Fit &1/Repeat");
  ASSERT_TRUE(r.peaktab.PKRESULTS);
  ASSERT_EQ(r.fitstate.IMODEL, 1);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(r.peaktab.PKPOS(k), want[k - 1], 0.02) << k;

  choose("Show Total Fit Results");
  ASSERT_TRUE(unitOpen(kResultUnit));
  EXPECT_EQ(unitTitle(kResultUnit), "Total Fit Result");
  EXPECT_EQ(resultRow(2), std::string(125, '='));
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(std::stod(resultRow(2 + k).substr(1, 13)), want[k - 1], 0.02);
  EXPECT_EQ(r.menustate.IEDITMODE, 3);
  keepFrame("total-results.png");
  choose("Exit");
  EXPECT_FALSE(unitOpen(kResultUnit));
  EXPECT_EQ(menuText(13, 0), "Au&to") << "the main bar is back";

  bool residualsShown = false;
  dlgScript()
      .dialog(145)
      .click(1197)
      .look([&](DLGREC&) {
        residualsShown = unitOpen(kResultUnit) && unitTitle(kResultUnit) == "Plot Of Residuals (Obs-Fit)" &&
                         activeUnit() == kResultUnit;
        keepFrame("residuals.png");
        test::savePicture(surface(kResultUnit).snapshot(), "residual-window.png");
      })
      .click(2);
  choose("Plot Func");
  EXPECT_TRUE(residualsShown) << "open, titled and in front";
}

TEST_F(PeakSearchUser, ParameterDialogOpensWithTheEstimatedBackground) {
  std::string background;
  dlgScript()
      .dialog(115)
      .look([&](DLGREC& d) {
        if (QWidget* w = dlgWidget(d.window)) test::savePicture(w->grab().toImage(), "parameters.png");
        DLGGETCHAR(d, 1237, background);
      })
      .click(2);
  choose("Set Parameters Auto Start Values");
  // The smallest smoothed sum of noise around the example's background of 120.
  EXPECT_GT(std::stod(background), 80.0);
  EXPECT_LT(std::stod(background), 120.0);
}

TEST_F(PeakSearchUser, UnsmoothRestoresTheData) {
  Records& r = records();
  const std::vector<double> I = r.dataset.IDATA.v;
  dlgScript().dialog(149).setText(1190, "7").click(1);
  choose("Smoothing");
  EXPECT_TRUE(r.smoothing.SMOOTHED);
  EXPECT_NE(r.dataset.IDATA.v, I);
  keepFrame("smoothed.png");
  dlgScript().dialog(149).click(1192);
  choose("Smoothing");
  EXPECT_FALSE(r.smoothing.SMOOTHED);
  EXPECT_EQ(r.dataset.IDATA.v, I);
}

TEST_F(PeakSearchUser, DegreeTwoFitListsThreeBackgroundLines) {
  Records& r = records();
  dlgScript().dialog(143).setText(1177, "2").click(1);
  choose("Select Background (Bcg) Representation");
  choose("Au&to");
  choose("Fit &1/Repeat");
  ASSERT_EQ(r.fitstate.NBCG, 3);
  const int before = r.textpanel.TBCOUNT;
  choose("List Fitted Background (Degree > 0)");
  ASSERT_EQ(r.textpanel.TBCOUNT, before + 5);
  EXPECT_EQ(r.textpanel.TBLINE(before + 1), "   Bcgr        Dbcgr  ");
  EXPECT_EQ(r.textpanel.TBLINE(before + 5), std::string(22, ' '));
  keepFrame("background-listing.png");
}

}  // namespace
}  // namespace vexa
