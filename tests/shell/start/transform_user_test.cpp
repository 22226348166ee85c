// A new user's data transforms on the example spectrum, the program started as the run
// command starts it and the dialogs answered on their real widgets: EXP refused by the
// plot's top, LN of the intensities, then X reversed and shifted back to ascending values.
// The dialogs and the frame are kept in the build tree for a look.

#include "tests/started_program.h"

#include "dialogs/dialog_layer.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

#include <QApplication>
#include <QWidget>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace vexa {
namespace {


class TransformUser : public test::StartedProgram {
 protected:
  using StartedProgram::choose;
  // The open dialog as the user sees it.
  static std::function<void(DLGREC&)> grab(const std::string& name) {
    return [name](DLGREC&) {
      if (QWidget* w = QApplication::activeModalWidget()) test::savePicture(w->grab().toImage(), name);
    };
  }
  static void grabFrame(const std::string& name) {
    runOnGui([&] { test::savePicture(frameWidget()->grab().toImage(), name); });
  }
  static void choose(int id) {
    ASSERT_TRUE(choosePopupCommand(id));
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  }
};

TEST_F(TransformUser, LogIntensitiesThenAscendingX) {
  Records& r = records();
  const std::vector<double> X = r.dataset.XDATA.v;
  const std::vector<double> I = r.dataset.IDATA.v;
  ASSERT_GT(r.plotscale.YHIGH, 99);

  // EXP on counts of a few thousand: the plot's top refuses it, nothing changes.
  dlgScript().dialog(202).look(grab("intensities_open.png")).select(1437, 8).click(1488).click(1119);
  choose(50022);
  ASSERT_EQ(testmode::records(testmode::kBox).size(), 1u);
  EXPECT_EQ(testmode::records(testmode::kBox)[0].caption, "Overflow");
  EXPECT_EQ(testmode::records(testmode::kBox)[0].text, "Y-values are too large for this operation !");
  EXPECT_EQ(r.dataset.IDATA.v, I);

  // LN, Finished: log intensities, redrawn.
  std::string count;
  dlgScript()
      .dialog(202)
      .select(1437, 9)
      .click(1488)
      .look([&](DLGREC& d) {
        DLGGETCHAR(d, 1517, count);
        grab("intensities_done.png")(d);
      })
      .click(1);
  choose(50022);
  EXPECT_EQ(count.substr(0, 29), "Transformation number  1 done");
  for (std::size_t k = 0; k < I.size(); ++k) ASSERT_DOUBLE_EQ(r.dataset.IDATA.v[k], std::log(I[k])) << k;
  EXPECT_LT(r.plotscale.YHIGH, 99) << "the plot shows the logarithms";
  grabFrame("after_ln.png");

  // a * x with a = -1, then x - a with the default: ascending X from 0, intensities along.
  r.xundostack.NXUNDO = 2;
  dlgScript()
      .dialog(277)
      .look(grab("x_open.png"))
      .setText(1326, "-1")
      .click(1516)
      .click(1341)
      .click(1516)
      .look(grab("x_done.png"))
      .click(1);
  choose(50023);
  const std::vector<double>& x = r.dataset.XDATA.v;
  EXPECT_DOUBLE_EQ(x.front(), 0);
  EXPECT_NEAR(x.back(), X.back() - X.front(), 1e-9);
  for (std::size_t k = 1; k < x.size(); ++k) ASSERT_LT(x[k - 1], x[k]) << k;
  EXPECT_DOUBLE_EQ(r.dataset.IDATA.v.front(), std::log(I.back()));
  EXPECT_EQ(r.xundostack.NXUNDO, 0);
  EXPECT_EQ(r.plotscale.IPLOT1, 1);
  EXPECT_EQ(r.plotscale.IPLOT2, 401);
  grabFrame("after_x.png");

  EXPECT_EQ(testmode::records(testmode::kBox).size(), 1u);
  EXPECT_TRUE(dlgScript().failures().empty()) << dlgScript().failures().front();
  EXPECT_EQ(testmode::unanswered(), 0);
  EXPECT_FALSE(r.menustate.MENUSBUSY.load());
  for (int m = 1; m <= 13; ++m)
    EXPECT_EQ(menuState(m, 0), m == 10 ? MenuState::Grayed : MenuState::Enabled) << m;
}

// Main > Smoothing, then "Intensities": leaving without a press keeps the smoothed curve, its
// check mark and the data in memory; LN then ends the smoothing and logs the unsmoothed data.
TEST_F(TransformUser, SmoothingStaysUntilATransformIsApplied) {
  Records& r = records();
  const std::vector<double> I = r.dataset.IDATA.v;
  dlgScript().dialog(149).setText(1190, "5").click(1);
  choose("Smoothing");
  ASSERT_TRUE(r.smoothing.SMOOTHED);
  const std::vector<double> smoothed = r.dataset.IDATA.v;
  ASSERT_NE(smoothed, I);

  for (int ending : {1119, 1}) {
    SCOPED_TRACE(ending);
    dlgScript().dialog(202).click(ending);
    choose(50022);
    EXPECT_TRUE(r.smoothing.SMOOTHED);
    EXPECT_EQ(menuState(3, 14), MenuState::Checked);
    EXPECT_EQ(r.dataset.IDATA.v, smoothed);
  }

  dlgScript().dialog(202).select(1437, 9).click(1488).click(1);
  choose(50022);
  EXPECT_FALSE(r.smoothing.SMOOTHED);
  EXPECT_EQ(menuState(3, 14), MenuState::Unchecked);
  for (std::size_t k = 0; k < I.size(); ++k) ASSERT_DOUBLE_EQ(r.dataset.IDATA.v[k], std::log(I[k])) << k;
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
}

}  // namespace
}  // namespace vexa
