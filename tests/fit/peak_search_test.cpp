// The automatic peak search, its parameter dialog with picks and trial runs, and the
// background listing, as the fit session runs them.

#include <cmath>
#include <string>
#include <vector>

#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "fit/fit_words.h"
#include "fit/peak_search.h"
#include "session_fixture.h"

namespace vexa::test {
namespace {

class PeakSearch : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    resetFitWords();
    installQtDialogs();
    dlgScript().reset();
    peakSearchPause() = [this] { ++pauses; };
  }
  void TearDown() override {
    EXPECT_TRUE(dlgScript().failures().empty()) << "unanswered dialog: " << dlgScript().failures().front();
    peakSearchPause() = [] {};
    SessionTest::TearDown();
  }
  // A Gaussian of height 100, sigma 3 at X = 50 over 100 points on a background of 10.
  static void loadGaussian() {
    std::vector<double> y;
    for (int i = 1; i <= 100; ++i) y.push_back(10.0 + 100.0 * std::exp(-(i - 50.0) * (i - 50.0) / 18.0));
    load(y);
    show(1, 100);
  }
  static std::string text(DLGREC& d, int id) {
    std::string s;
    DLGGETCHAR(d, id, s);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  int pauses = 0;
};

TEST_F(PeakSearch, ArgumentsComeFromTheParametersInTheirOwnOrder) {
  auto& F = records().fitcontrol.PFPARAM;
  F(1) = 1.0;
  F(2) = 2.0;
  F(3) = 3.0;
  F(4) = 4.0;
  struct Case {
    double mode;
    double widthFlag;
  } cases[] = {{0.0, 0.0},         {0.1, 0.0},          {-0.2, 1.0}, {1.0, 1.0},
               {0.100000001, 0.0}, {-0.100000001, 0.0}, {0.1000000016, 1.0}};  // about sp(0.1f)
  for (const Case& c : cases) {
    F(5) = c.mode;
    EXPECT_EQ(peakFindArguments(), (std::array<double, 5>{2.0, 4.0, 3.0, 1.0, c.widthFlag})) << c.mode;
  }
}

TEST_F(PeakSearch, AutoOnFiveChannelsEstimatesTheBackgroundAndReportsNoPeaks) {
  load({10, 12, 50, 12, 10});
  show(1, 5);
  std::string intensity, width;
  dlgScript().dialog(146).look([&](DLGREC& d) {
    intensity = text(d, 1235);
    width = text(d, 1236);
  }).click(1);
  run('a');
  const Records& r = records();
  EXPECT_DOUBLE_EQ(r.peaktab.BCGCONST, 10.5);
  EXPECT_DOUBLE_EQ(r.fitcontrol.PFPARAM(2), 10.5 + sp(0.1f) * std::fabs(r.plotscale.YHIGH - 10.5));
  EXPECT_EQ(intensity, "Number Of Peaks Rejected Due To Intensity:    0");
  EXPECT_EQ(width, "Number Of Peaks Rejected Due To Line Width:    0");
  EXPECT_EQ(r.fitstate.NPEAK, 0);
}

TEST_F(PeakSearch, AutoMarksThePeakAndReadiesTheFit) {
  loadGaussian();
  Records& r = records();
  r.fitstate.NPEAK = 2;
  r.fitstate.IMODEL = 5;
  run('a');
  ASSERT_EQ(r.fitstate.NPEAK, 1);
  EXPECT_EQ(r.fitstate.IMODEL, -1);
  EXPECT_NEAR(r.peaktab.PKPOS(1), 50.0, 1e-9);
  EXPECT_TRUE(r.cmdword.FITREADY);
  // The marker: a white line one pixel wide over the histogram's peak step (X 50.5). The
  // highest sample (Y 110) lies within 20 pixels of the top of the plot area, so the line starts
  // there and runs 20 pixels down.
  const auto [x, y] = at(50.5, 110.0);
  const int plotTop = r.plotframe.IWINH - (r.plotframe.IY0 + r.plotframe.IPLOTH);  // window row
  ASSERT_LT(y - 20, plotTop);
  constexpr ColorRef kWhite = 0xFFFFFF;
  int count = 0, first = -1, last = -1;
  // From below the frame's tick marks to well under the top.
  for (int row = plotTop - 5; row <= y + 30; ++row)
    for (int col = x - 3; col <= x + 3; ++col) {
      if (surface(0).getPixel(col, row) != kWhite) continue;
      ++count;
      EXPECT_EQ(col, x) << "row " << row;
      if (first < 0) first = row;
      last = row;
    }
  EXPECT_EQ(first, plotTop);
  EXPECT_EQ(last, plotTop + 20);
  EXPECT_EQ(count, 21);
  EXPECT_TRUE(fits.empty()) << "no fit runs";
}

TEST_F(PeakSearch, LevelAboveTheTopRejectsForIntensity) {
  loadGaussian();
  records().peaktab.BCGCONST = 10.0;
  records().fitcontrol.PFPARAM(2) = 500.0;
  std::string intensity;
  dlgScript().dialog(146).look([&](DLGREC& d) { intensity = text(d, 1235); }).click(1);
  run('a');
  EXPECT_EQ(intensity, "Number Of Peaks Rejected Due To Intensity:    1");
}

TEST_F(PeakSearch, TestFitTwiceSearchesTwiceEachTimeForgettingTheEarlierPeaks) {
  loadGaussian();
  Records& r = records();
  r.fitstate.NPEAK = 3;
  r.fitstate.IMODEL = 5;
  r.peaktab.PKPOS(2) = 70.0;
  std::vector<int> seen;
  auto count = [&](DLGREC&) { seen.push_back(records().fitstate.NPEAK); };
  dlgScript().dialog(115).look(count).click(1240);
  dlgScript().dialog(115).look(count).click(1240);
  dlgScript().dialog(115).look(count).click(2);
  run('b');
  EXPECT_EQ(seen, (std::vector<int>{3, 1, 1}));
  EXPECT_EQ(pauses, 2);
  EXPECT_EQ(r.fitstate.IMODEL, -1);
}

TEST_F(PeakSearch, ReadBackStopsAtTheFirstUnreadableEditAndShowsTheDialogAgain) {
  loadGaussian();
  auto& F = records().fitcontrol.PFPARAM;
  F(3) = 0.25;
  dlgScript().dialog(115).setText(1096, "0").setText(1100, "abc").setText(1102, "7").click(1);
  dlgScript().dialog(115).click(2);
  run('b');
  EXPECT_EQ(F(1), 1.0) << "0 intervals are stored as 1";
  EXPECT_EQ(F(3), 0.25);
  EXPECT_EQ(F(4), 4.0) << "not read after the unreadable edit";
  EXPECT_EQ(dlgScript().runs().size(), 2u);
}

TEST_F(PeakSearch, DialogShowsTheParametersAndCancelKeepsTheEditCallbacksChanges) {
  loadGaussian();
  Records& r = records();
  r.peaktab.BCGCONST = 12.25;
  auto& F = r.fitcontrol.PFPARAM;
  F(2) = 250.0;
  F(1) = 1e30;  // too wide for its field
  std::vector<std::string> shown;
  dlgScript().dialog(115).look([&](DLGREC& d) {
    for (int id : {1096, 1098, 1237, 1100, 1102}) shown.push_back(text(d, id));
  }).setText(1237, "33.5").setText(1098, "x").click(2);
  run('b');
  EXPECT_EQ(shown, (std::vector<std::string>{"****", "    250", "      12.2", "0.100", "   4"}));
  EXPECT_EQ(r.peaktab.BCGCONST, 33.5);
  EXPECT_EQ(F(2), 250.0) << "unreadable: unchanged";
}

TEST_F(PeakSearch, DialogTicksFixedWidthUpToTheSinglePrecisionTenth) {
  loadGaussian();
  auto& F = records().fitcontrol.PFPARAM;
  std::vector<bool> ticked;
  for (double mode : {0.100000001, 0.1000000016}) {
    F(5) = mode;
    dlgScript().dialog(115).look([&](DLGREC& d) {
      bool on = false;
      DLGGETLOG(d, 1130, on);
      ticked.push_back(on);
    }).click(2);
    run('b');
  }
  EXPECT_EQ(ticked, (std::vector<bool>{true, false}));
}

TEST_F(PeakSearch, PicksTakeTheClickedLevelExponentiatedOnALogPlot) {
  loadGaussian();
  Records& r = records();
  dlgScript().dialog(115).click(1234);
  dlgScript().dialog(115).click(2);
  clickAt(30.0, 60.0);
  run('b');
  EXPECT_NEAR(r.fitcontrol.PFPARAM(2), 60.0, 1.0 / r.plotscale.YSCALE);

  r.plotscale.LOGPLOT = true;
  ZORLIM();
  dlgScript().dialog(115).click(1235);
  dlgScript().dialog(115).click(2);
  clickAt(30.0, std::log(20.0));
  run('b');
  EXPECT_NEAR(std::log(r.peaktab.BCGCONST), std::log(20.0), 1.0 / r.plotscale.YSCALE);
}

TEST_F(PeakSearch, BackgroundListing) {
  load({10, 12, 50, 12, 10});
  Records& r = records();
  FITSTATE& fs = r.fitstate;
  fs.IMODEL = 1;
  fs.NPEAK = 1;
  r.peaktab.PKRESULTS = true;
  fs.NBCG = 3;
  fs.BCG(1) = 12.3456;
  fs.DBCG(1) = 0.5;
  fs.BCG(2) = -0.25;
  fs.DBCG(2) = 0.01;
  fs.BCG(3) = 1e-3;
  fs.DBCG(3) = 2e-4;
  const int before = r.textpanel.TBCOUNT;
  run('Q');
  ASSERT_EQ(r.textpanel.TBCOUNT, before + 5);
  const std::vector<std::string> want = {"   Bcgr        Dbcgr  ", " 1.235E+01    5.0E-01 ",
                                         "-2.500E-01    1.0E-02 ", " 1.000E-03    2.0E-04 ",
                                         std::string(22, ' ')};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(r.textpanel.TBLINE(before + 1 + i), want[static_cast<std::size_t>(i)]);
  EXPECT_TRUE(boxes().empty());

  fitWords().IERR = 1;
  run('Q');
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Warning !");
  EXPECT_EQ(boxes()[0].text, "The estimated uncertainties may be unreliable");
}

TEST_F(PeakSearch, BackgroundListingWithoutSomethingToList) {
  load({10, 12, 50, 12, 10});
  Records& r = records();
  struct Case {
    const char* name;
    int model, npeak, nbcg;
    bool results;
    int boxes;
  } cases[] = {
      {"constant background", 1, 1, 1, true, 0},
      {"peaks of the search", -1, 1, 3, true, 0},
      {"no results", 1, 0, 3, false, 1},
  };
  for (const Case& c : cases) {
    testmode::reset();
    r.fitstate.IMODEL = c.model;
    r.fitstate.NPEAK = c.npeak;
    r.fitstate.NBCG = c.nbcg;
    r.peaktab.PKRESULTS = c.results;
    const int before = r.textpanel.TBCOUNT;
    run('Q');
    EXPECT_EQ(r.textpanel.TBCOUNT, before) << c.name;
    ASSERT_EQ(static_cast<int>(boxes().size()), c.boxes) << c.name;
    if (c.boxes == 1) {
      EXPECT_EQ(boxes()[0].caption, "Cannot Perform Miracles !");
      EXPECT_EQ(boxes()[0].text, "Sorry, no fit results are available!");
    }
  }
}

}  // namespace
}  // namespace vexa::test
