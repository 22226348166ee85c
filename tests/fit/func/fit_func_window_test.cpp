// The "Fit F&unc" commands as a user meets them: the program started on the example
// spectrum, each command run through the command door with its dialogs answered on the
// real widgets, the result read off the text panel and the graphics window. The windows
// are kept in the build tree for a look.

#include <QDir>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>
#include <unistd.h>

#include "common/paths.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "fit/command_door.h"
#include "fit/fit_func_window.h"
#include "input/zornik.h"
#include "platform/executor.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "platform/surface.h"
#include "platform/test_mode.h"
#include "plot/pen.h"
#include "shell/initialsettings.h"
#include "shell/program_thread.h"
#include "shell/program_wiring.h"
#include "shell/zormain.h"
#include "tests/started_program.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

class FitFuncWindow : public test::StartedProgram {
 protected:
  // Runs a menu entry as the menu callback does and waits for it.
  static void choose(void (*entry)()) {
    ASSERT_TRUE(runPlotAction(entry, CommandOrigin::Menu));
    ASSERT_TRUE(waitOnGui([] { return waitExecutorIdle(0); }, kMustHappenMs));
  }
  // The fit range over the data points of X from..to (the example's X step is 0.1).
  static void fitRange(double from, double to) {
    records().fitstate.IFIRST = index(from);
    records().fitstate.ILAST = index(to);
  }
  static int index(double x) { return static_cast<int>(std::lround((x - 400.0) * 10.0)) + 1; }
  static std::vector<std::string> panel() {
    const TextPanel& p = records().textpanel;
    std::vector<std::string> lines;
    for (int i = 1; i <= p.TBCOUNT; ++i) lines.push_back(p.TBLINE(i));
    return lines;
  }
  static int column(double x) {
    const Records& r = records();
    return r.plotframe.IX0 + static_cast<int>(std::trunc((x - r.plotscale.XLOW) * r.plotscale.XSCALE + 0.5));
  }
  void save(const QImage& img, const std::string& name) const {
    test::savePicture(img, name + ".png");
  }
  // Pixels of the plot area (right of the text panel) that changed between two pictures,
  // within the columns c1..c2 and elsewhere.
  static std::pair<int, int> changedAround(const QImage& a, const QImage& b, int c1, int c2) {
    int inside = 0, outside = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = records().plotframe.IX0; x < std::min(a.width(), records().plotframe.IX0 + records().plotframe.IPLOTW); ++x)
        if (a.pixel(x, y) != b.pixel(x, y)) ++(x >= c1 - 1 && x <= c2 + 1 ? inside : outside);
    return {inside, outside};
  }
};

TEST_F(FitFuncWindow, DegreeFourOverThe410PeakListsItsMaximumAndDrawsTheCurve) {
  fitRange(409.7, 410.3);
  const QImage before = surface(0).snapshot();
  dlgScript().dialog(214).setText(1416, "4").click(1).click(2);
  choose(&polyDataFitMenu);

  const auto lines = panel();
  ASSERT_GE(lines.size(), 4u);
  EXPECT_EQ(lines[0], "Polynomial degree:  4 ");
  EXPECT_EQ(lines[1].substr(0, 6), "Chi2: ");
  EXPECT_EQ(lines[2], "Maximum (pos.,int.)   ");
  double pos = 0.0, top = 0.0;
  ASSERT_EQ(std::sscanf(lines[3].c_str(), "%lf %lf", &pos, &top), 2) << lines[3];
  EXPECT_NEAR(pos, 410.0, 0.05);
  EXPECT_GT(top, 1000.0);
  EXPECT_EQ(records().fitstate.IMODEL, -2);
  EXPECT_EQ(records().polyfit.NDEG, 4);
  EXPECT_EQ(testmode::texts("zornik").back(), "52");

  // The curve lies over the fit range only.
  const QImage after = surface(0).snapshot();
  save(after, "polynomial");
  const auto [inside, outside] = changedAround(before, after, column(409.7), column(410.3));
  EXPECT_GT(inside, 20);
  EXPECT_EQ(outside, 0);

  // "Clear Plot" takes the curve away again.
  dlgScript().dialog(214).click(1418).click(2);
  choose(&polyDataFitMenu);
  const auto [left, elsewhere] = changedAround(before, surface(0).snapshot(), column(409.7), column(410.3));
  EXPECT_EQ(left, 0);
  EXPECT_EQ(elsewhere, 0);
}

// A user's position format too wide for the panel: the box names it, the panel stays as it
// was, the curve is drawn all the same.
TEST_F(FitFuncWindow, ALineTooLongForThePanelShowsTheOutputOverflowBox) {
  fitRange(409.7, 410.3);
  records().outformats.OUTFMT = "(F20.4,I8)";
  records().outformats.INTFMTI = true;
  const QImage before = surface(0).snapshot();
  dlgScript().dialog(214).setText(1416, "4").click(1).click(2);
  testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
  choose(&polyDataFitMenu);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Output Overflow");
  EXPECT_EQ(boxes[0].text,
            "Output of peak position and intensity exceeds 22 characters using the current format:\r"
            "(F20.4,I8)\rUse menu Fit Control/Output Format");
  EXPECT_TRUE(panel().empty());
  EXPECT_EQ(records().fitstate.IMODEL, -2);
  EXPECT_GT(changedAround(before, surface(0).snapshot(), column(409.7), column(410.3)).first, 20);
}

TEST_F(FitFuncWindow, SessionCodeFiftyTwoFitsTheStoredDegree) {
  fitRange(408.0, 412.0);
  records().polyfit.NDEG = 2;
  ASSERT_TRUE(runSessionCommand(52, CommandOrigin::Menu));
  ASSERT_TRUE(waitOnGui([] { return waitExecutorIdle(0); }, kMustHappenMs));
  const auto lines = panel();
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0], "Polynomial degree:  2 ");
  EXPECT_EQ(lines[2].substr(0, 4), "a0: ");
  EXPECT_TRUE(testmode::texts(testmode::kBox).empty());
}

TEST_F(FitFuncWindow, TooHighADegreeForTheRangeSaysSoAndKeepsNothing) {
  fitRange(410.0, 410.2);
  dlgScript().dialog(214).setText(1416, "5").click(1).click(2);
  testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
  choose(&polyDataFitMenu);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Error Polynomial Fit");
  EXPECT_EQ(boxes[0].text, "Not enough data points for the selected degree");
  EXPECT_TRUE(panel().empty());
  EXPECT_NE(records().fitstate.IMODEL, -2);
}

TEST_F(FitFuncWindow, AGenericFunctionFitsTheBackgroundAndIsDrawn) {
  fitRange(426.0, 440.0);
  const bool small = records().winmetrics.SMALLFONT != 0;
  dlgScript().dialog(small ? 238 : 276).click(1177).click(1);
  std::string chi2, a;
  const QImage before = surface(0).snapshot();
  // y = a + b(x+c) with c, d and e held: a straight line through the background.
  dlgScript()
      .dialog(small ? 267 : 279)
      .setText(1492, "100")
      .setText(1494, "0")
      .setText(1111, "-433")
      .setText(1112, "0")
      .setText(1113, "0")
      .click(1132)
      .click(1133)
      .click(1134)
      .click(1490)
      .look([&](DLGREC& d) {
        DLGGETCHAR(d, 1495, chi2);
        DLGGETCHAR(d, 1496, a);
      })
      .click(1458)
      .click(1);
  choose(&nonSpecFuncMenu);

  const Records& r = records();
  EXPECT_EQ(r.fitstate.IMODEL, -7);
  EXPECT_NEAR(r.fitcontrol.NSPFPAR(1), 120.0, 3.0);
  EXPECT_NEAR(r.fitcontrol.NSPFPAR(2), 0.0, 1.0);
  EXPECT_DOUBLE_EQ(r.fitcontrol.NSPFPAR(3), -433.0);
  EXPECT_EQ(chi2.substr(0, 5), "XI2 =");
  EXPECT_EQ(a.substr(0, 4), "a = ");
  const QImage after = surface(0).snapshot();
  save(after, "generic_function");
  const auto [inside, outside] = changedAround(before, after, column(426.0), column(440.0));
  EXPECT_GT(inside, 50);
  EXPECT_EQ(outside, 0);
}

TEST_F(FitFuncWindow, CentreOfGravityOverAMarkedRangeListsItsResult) {
  fitRange(408.0, 412.0);
  choose(&subCogMenu);
  const Records& r = records();
  EXPECT_EQ(r.fitstate.IMODEL, 20);
  EXPECT_NEAR(r.peaktab.PKPOS(1), 410.0, 0.1);
  EXPECT_EQ(menuState(10, 0), MenuState::Enabled);
  const auto lines = panel();
  ASSERT_EQ(lines.size(), 8u);
  EXPECT_EQ(lines[0], "Index range       41  ");
  EXPECT_EQ(lines[5], " Peak. Pos.  Intensity");
}

struct CentreMarkerCase {
  const char* name;
  int colourButton;  // the scheme chosen in "Pl&ot Type and Colors"; 0 keeps the black one
  bool twoSets;      // two sets, each in its own band, set 2 active
  QColor mark;
};
void PrintTo(const CentreMarkerCase& c, std::ostream* os) { *os << c.name; }

class CentreMarker : public FitFuncWindow, public ::testing::WithParamInterface<CentreMarkerCase> {};

// The filled triangle under the centre in the highlight colour: ten pixels wide at its base
// ten pixels above the bottom of the (active set's) band, its apex ten pixels higher.
TEST_P(CentreMarker, IsAFilledTriangleInTheHighlightColour) {
  const CentreMarkerCase& k = GetParam();
  if (k.colourButton != 0) {
    dlgScript().dialog(112).click(k.colourButton).click(1);
    StartedProgram::choose("Pl&ot Type and Colors");
  }
  Records& r = records();
  int raised = 0;
  if (k.twoSets) {
    r.setstate.MULTISET = true;
    r.setstate.NSETS = 2;
    r.setstate.IACTSET = 2;
    r.setstate.SETOFFSET = 1.0;
    raised = r.plotframe.IPLOTH / 2;
  }
  fitRange(408.0, 412.0);
  choose(&subCogMenu);
  ASSERT_EQ(r.fitstate.IMODEL, 20);
  const QImage img = surface(0).snapshot();
  save(img, std::string("centre_marker_") + k.name);
  const int c = column(r.peaktab.PKPOS(1));
  const int base = r.plotframe.IY0 + raised + 10;  // counted up from the window bottom
  int lowest = -1, highest = -1, widest = 0;
  // From just above the axis (or band bottom) to below the data, where nothing else is drawn.
  for (int y = base - 7; y <= base + 15; ++y) {
    int run = 0;
    for (int x = c - 8; x <= c + 8; ++x) run += img.pixelColor(x, windowY(y)) == k.mark;
    if (run == 0) continue;
    if (lowest < 0) lowest = y;
    highest = y;
    widest = std::max(widest, run);
  }
  EXPECT_EQ(lowest, base);
  EXPECT_EQ(highest, base + 10);
  EXPECT_GE(widest, 10);
  EXPECT_LE(widest, 12);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, CentreMarker,
    ::testing::Values(CentreMarkerCase{"BlackBackgroundYellow", 0, false, QColor(255, 255, 0)},
                      CentreMarkerCase{"WhiteBackgroundBlue", 1408, false, QColor(0, 0, 255)},
                      CentreMarkerCase{"BlackAndWhiteBlack", 1409, false, QColor(0, 0, 0)},
                      CentreMarkerCase{"TwoSetsTheActiveSet2Green", 0, true, QColor(0, 255, 0)}),
    [](const ::testing::TestParamInfo<CentreMarkerCase>& i) { return std::string(i.param.name); });

TEST_F(FitFuncWindow, CalibrationFromAPeakFileIsAppliedAndKeepsTheFileOpen) {
  dlgScript().dialog(169).click(1);
  testmode::pushAnswer(testmode::kOpenFile,
                       std::optional<std::string>(std::string(VEXA_TEST_DATA) + "/reference.peak"));
  std::vector<std::string> shown;
  dlgScript()
      .dialog(168)
      .click(1260)
      .look([&](DLGREC& d) {
        for (int id : {1120, 1263, 1047, 1049}) {
          std::string s;
          DLGGETCHAR(d, id, s);
          shown.push_back(s.substr(0, s.find_last_not_of(' ') + 1));
        }
      })
      .click(1266)
      .click(1);
  choose(&subPolyRefMenu);

  ASSERT_EQ(shown.size(), 4u);
  EXPECT_NE(shown[0].find("4  Reference lines found out of"), std::string::npos) << shown[0];
  EXPECT_EQ(shown[1], "Chi2:  3.50E-01");
  EXPECT_EQ(shown[2], "          a:   1.00000E+00 +- 7.2E-01");
  EXPECT_EQ(shown[3], "          b:   2.10000E+00 +- 2.6E-01");
  const Records& r = records();
  EXPECT_TRUE(r.xcal.XCALON);
  EXPECT_EQ(r.xcal.XCALDEG, 1);
  EXPECT_NEAR(r.xcal.XCAL(1), 1.0, 1e-12);
  EXPECT_NEAR(r.xcal.XCAL(2), 2.1, 1e-12);
  EXPECT_TRUE(r.peakfilestate.PEAKFILEOPEN);
  EXPECT_EQ(menuText(1, 4), "Close Current Peak File");
  save(surface(0).snapshot(), "calibrated");
}

TEST_F(FitFuncWindow, CalibratedPeakListIsWrittenWhole) {
  const std::string out = (dir_ / "calibrated.peak").string();
  dlgScript().dialog(169).click(1269).click(1);
  testmode::pushAnswer(testmode::kOpenFile,
                       std::optional<std::string>(std::string(VEXA_TEST_DATA) + "/reference.peak"));
  dlgScript().dialog(168).click(1260).click(1267).click(1);
  testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>(out));
  choose(&subPolyRefMenu);

  std::ifstream in(out);
  std::vector<std::string> lines;
  for (std::string s; std::getline(in, s);) lines.push_back(s);
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[2].substr(0, 10), "   6.25000");
  EXPECT_FALSE(records().xcal.XCALON);
  EXPECT_FALSE(records().peakfilestate.PEAKFILEOPEN);
  EXPECT_EQ(menuText(1, 4), "Open an Old Peak File");
}

// A reference line with uncertainty 0 would weigh infinitely: it is a line in error.
TEST_F(FitFuncWindow, AReferenceLineWithoutUncertaintyIsALineInError) {
  const fs::path peak = dir_ / "zero.peak";
  {
    std::ofstream out(peak);
    out << std::string("    1.0000").append(44, ' ') << "R3.0\n"
        << std::string("    2.0000").append(44, ' ') << "R5.0 0\n";
  }
  dlgScript().dialog(169).click(1269).click(1);
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>(peak.string()));
  std::string text;
  dlgScript()
      .dialog(142)
      .look([&](DLGREC& d) { DLGGETCHAR(d, 1120, text); })
      .click(1);
  choose(&subPolyRefMenu);
  EXPECT_EQ(text.substr(0, text.find_last_not_of(' ') + 1), "Read Error in Line     2");
  EXPECT_FALSE(records().xcal.XCALON);
}

}  // namespace
}  // namespace vexa
