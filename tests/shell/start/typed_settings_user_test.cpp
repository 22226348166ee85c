// The typed settings tried as a new user would on the shipped example: the real program
// wiring, real dialogs answered by the dialog script, the mouse by the test-mode script.

#include "tests/started_program.h"

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_window.h"
#include "platform/surface.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

#include <QAbstractButton>
#include <QWidget>

#include <cmath>
#include <cstdlib>

namespace vexa {
namespace {


// What a dialog or the graphics window shows, kept in the build tree for a look by eye.
void keepPicture(DLGREC& d, const std::string& name) {
  if (QWidget* w = dlgWidget(d.window)) test::savePicture(w->grab().toImage(), name);
}
void keepPlot(const std::string& name) { test::savePicture(surface(kGraphicsUnit).snapshot(), name); }

class TypedSettingsUser : public test::StartedProgram {
 protected:
  static void popup(int id) {
    ASSERT_TRUE(choosePopupCommand(id));
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs)) << id;
  }
  // A left click in the plot at the X value x.
  static void clickAt(double x, bool right = false) {
    const Records& r = records();
    const int px = r.plotframe.IX0 + static_cast<int>((x - r.plotscale.XLOW) * r.plotscale.XSCALE + 0.5);
    testmode::pushMouse({kGraphicsUnit, right ? kRightDown : kLeftDown, right ? 2 : 1, px,
                         r.plotframe.IWINH - r.plotframe.IY0 - 20});
  }
};

TEST_F(TypedSettingsUser, RangesLimitsCalibrationDegreeAndFittedCurves) {
  Records& r = records();
  const double xlow = r.plotscale.XLOW;

  // "Use X-units": a range of 20 from 10 past the left edge.
  const double start = std::round(xlow) + 10.0;
  dlgScript()
      .dialog(104)
      .look([](DLGREC& d) { keepPicture(d, "x-units.png"); })
      .setText(1005, std::to_string(start))
      .setText(1002, "20")
      .click(1);
  popup(50002);
  EXPECT_NEAR(r.plotscale.XLOW, start, 0.5);
  EXPECT_NEAR(r.plotscale.XHIGH, start + 20.0, 0.5);
  keepPlot("after-x-range.png");

  // "Use Index": channels 50 to 350.
  dlgScript()
      .dialog(103)
      .look([](DLGREC& d) { keepPicture(d, "index.png"); })
      .setText(1004, "50")
      .setText(1002, "350")
      .click(1);
  popup(50001);
  EXPECT_EQ(r.plotscale.IPLOT1, 50);
  EXPECT_EQ(r.plotscale.IPLOT2, 350);

  // "Set Y-max" 500, then "S&et Y-min" 10.
  dlgScript().dialog(101).look([](DLGREC& d) { keepPicture(d, "y-max.png"); }).setText(1001, "500").click(1);
  popup(50006);
  EXPECT_EQ(r.plotscale.YMAXREQ, 500.0);
  EXPECT_NEAR(r.plotscale.YHIGH, 500.0, 1e-9);
  dlgScript().dialog(102).setText(1001, "10").click(1);
  popup(50009);
  EXPECT_NEAR(r.plotscale.YLOW, 10.0, 1e-9);
  keepPlot("after-y-limits.png");
  dlgScript().dialog(101).click(1000);
  popup(50006);
  dlgScript().dialog(102).click(1000);
  popup(50009);

  // A calibration with b = 2.
  dlgScript()
      .dialog(105)
      .look([](DLGREC& d) { keepPicture(d, "calibration.png"); })
      .setText(1002, "2")
      .click(1);
  choose("Cali&brate X-Scale");
  EXPECT_EQ(r.xcal.XCAL(2), 2.0);
  EXPECT_EQ(r.xcal.XCALDEG, 1);
  EXPECT_TRUE(r.xcal.XCALON);
  keepPlot("calibrated.png");
  dlgScript().dialog(105).click(3);
  choose("Cali&brate X-Scale");
  EXPECT_FALSE(r.xcal.XCALON);

  // The whole range, background degree 2, the three peaks marked and fitted.
  popup(50003);
  dlgScript()
      .dialog(143)
      .look([](DLGREC& d) { keepPicture(d, "background.png"); })
      .setText(1177, "2")
      .click(1);
  choose("Select Background (Bcg) Representation");
  EXPECT_EQ(r.fitstate.NBCG, 3);
  clickAt(410.0);
  clickAt(422.0);
  clickAt(423.5, true);
  choose("Pe&ak");
  ASSERT_EQ(r.fitstate.NPEAK, 3);
  popup(50010);
  ASSERT_TRUE(r.peaktab.PKRESULTS);
  EXPECT_EQ(r.fitstate.NBCG, 3) << "the fit used the chosen degree";
  EXPECT_GT(r.fitstate.DBCG(3), 0.0) << "its third coefficient was fitted";

  // "Plot Func": every curve, a zoom marked with the mouse, then back.
  const int first = r.plotscale.IPLOT1;
  const int last = r.plotscale.IPLOT2;
  const double xMid = 0.5 * (r.plotscale.XLOW + r.plotscale.XHIGH);
  const double width = r.plotscale.XHIGH - r.plotscale.XLOW;
  clickAt(xMid - 0.2 * width);
  clickAt(xMid + 0.2 * width);
  int zoomedFirst = 0;
  dlgScript()
      .dialog(145)
      .look([](DLGREC& d) { keepPicture(d, "plot-func.png"); })
      .click(1016)
      .look([](DLGREC&) { keepPlot("plot-all.png"); })
      .click(1228);
  dlgScript()
      .dialog(145)
      .look([&](DLGREC&) {
        zoomedFirst = records().plotscale.IPLOT1;
        keepPlot("zoomed.png");
      })
      .click(2);
  choose("Plot Func");
  EXPECT_GT(zoomedFirst, first);
  EXPECT_EQ(r.plotscale.IPLOT1, first);
  EXPECT_EQ(r.plotscale.IPLOT2, last);
  keepPlot("after-plot-func.png");
}

// The other dialogs as they open on the example, each closed with Cancel.
TEST_F(TypedSettingsUser, DialogsOpenWithTheCurrentValues) {
  bool percentChecked = false;
  dlgScript()
      .dialog(203)
      .look([&](DLGREC& d) {
        keepPicture(d, "weights.png");
        auto* box = dynamic_cast<QAbstractButton*>(dynamic_cast<DlgWindow*>(dlgWidget(d.window))->control(1336));
        percentChecked = box && box->isChecked();
      })
      .click(2);
  popup(50024);
  EXPECT_TRUE(percentChecked) << "setting the boxes' numbers does not count as typing";
  std::string name;
  dlgScript()
      .dialog(200)
      .look([&](DLGREC& d) {
        keepPicture(d, "export.png");
        std::string text;
        DLGGETCHAR(d, 1143, text);
        name = text.substr(0, text.find_last_not_of(' ') + 1);
      })
      .click(2);
  choose("Export Input Data (&binary)");
  EXPECT_EQ(name, std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.vxbin");
  dlgScript().dialog(149).look([](DLGREC& d) { keepPicture(d, "smoothing.png"); }).click(2);
  choose("Smoothing");
  dlgScript().dialog(167).look([](DLGREC& d) { keepPicture(d, "iterations.png"); }).click(2);
  choose("Iteration Control");
}

}  // namespace
}  // namespace vexa
