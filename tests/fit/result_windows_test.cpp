// The residual plot and the "Total Fit Result" window on unit 31.

#include <QAbstractScrollArea>
#include <QCoreApplication>
#include <QMdiSubWindow>
#include <QScrollBar>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "common/edit_format.h"
#include "fit/fit_words.h"
#include "fit/reset.h"
#include "fit/result_windows.h"
#include "fit/setfix_command.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/textgrid.h"
#include "platform/unit_view.h"
#include "session_fixture.h"
#include "tests/first_show.h"
#include "tests/pictures.h"

namespace vexa::test {
namespace {

constexpr ColorRef kBlue = rgb(0, 0, 255);

QMdiSubWindow* resultWindow() {
  for (QWidget* w = detail::canvasOf(kResultUnit); w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return nullptr;
}

class ResultWindows : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    resetFitWords();
    resetEditorStartHooks();
    closeUnit(kResultUnit);
  }
  void TearDown() override {
    closeUnit(kResultUnit);
    SessionTest::TearDown();
  }
  // 40 points of 10 + x / 10 with a constant background of 10 fitted: the residuals are x / 10.
  static void fitted(int first, int last) {
    std::vector<double> y;
    for (int i = 1; i <= 40; ++i) y.push_back(10.0 + i / 10.0);
    load(y);
    show(1, 40);
    Records& r = records();
    r.fitstate.IMODEL = 1;
    r.fitstate.NPEAK = 0;
    r.fitstate.BCG(1) = 10.0;
    r.peaktab.BCGCONST = 10.0;
    range(first, last);
  }
  static void range(int first, int last) {
    records().fitstate.IFIRST = first;
    records().fitstate.ILAST = last;
  }
  static bool blue(int x, int yUp) {
    return surface(kResultUnit).getPixel(x, records().plot31.WINH31 - yUp) == kBlue;
  }
  static std::string row(int k) {
    std::string s = textRow(kResultUnit, k);
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
  }
  // Peaks at 100, 110, ... of height 1000.4 and width 2.5 after a fit of `model`.
  static void peaks(int model, int n) {
    load(std::vector<double>(200, 1.0));
    peakTable(model, n);
  }
  static void peakTable(int model, int n) {
    Records& r = records();
    r.fitstate.IMODEL = model;
    r.fitstate.NPEAK = n;
    r.peaktab.PKRESULTS = true;
    PEAKTAB& t = r.peaktab;
    for (int k = 1; k <= n; ++k) {
      t.PKPOS(k) = 100.0 + 10 * (k - 1) + 0.123456;
      t.PKDPOS(k) = 0.01;
      t.PKINT(k) = 1000.4;
      t.PKDINT(k) = 31.6;
      t.PKFWHM(k) = 2.5 + k;
      t.PKDFWHM(k) = 0.05;
    }
    t.FWHMC = 2.5;
    t.DFWHMC = 0.05;
    t.BCGCONST = 12.5;
    t.DBCGCONST = 0.25;
    fitWords().CHISQR = 1.234;
  }
};

TEST_F(ResultWindows, ResidualWindowTakesTheFittedAndShownChannels) {
  fitted(10, 40);
  show(5, 30);
  range(10, 40);
  const int i2 = records().plotscale.IPLOT2;
  run(600);
  const PLOT31& p = records().plot31;
  const UnitConfig c = unitConfig(kResultUnit);
  EXPECT_EQ(c.widthPx, 624);
  EXPECT_EQ(c.heightPx, 448);
  EXPECT_EQ(c.title, "Plot Of Residuals (Obs-Fit)");
  EXPECT_EQ(p.X31ORG, 66);
  EXPECT_EQ(p.Y31ORG, 66);
  EXPECT_EQ(p.W31, 554);
  EXPECT_EQ(p.H31, 380);
  EXPECT_DOUBLE_EQ(p.X31LO, 9.5);
  EXPECT_DOUBLE_EQ(p.X31HI, i2 + 0.5);
  EXPECT_DOUBLE_EQ(p.Y31LO, 2.0 * (1.0 - 1.0)) << "channel 10: 1 - 1";
  EXPECT_DOUBLE_EQ(p.Y31HI, 2.0 * (i2 / 10.0 + 1.0));
  // The cross of channel 20 (residual 2 +- 1) in blue.
  const int px = p.X31ORG + static_cast<int>(std::trunc((20.0 - p.X31LO) * p.XS31 + 0.5));
  const int py = p.Y31ORG + static_cast<int>(std::trunc((2.0 - p.Y31LO) * p.YS31 + 0.5));
  EXPECT_TRUE(blue(px, py));
  EXPECT_TRUE(blue(px, py + static_cast<int>(std::trunc(p.YS31 + 0.5))));
}

TEST_F(ResultWindows, ResidualWindowHasNoTitleButtonsFromItsFirstShow) {
  createFrame();  // a real window this time
  showFrame();
  FirstShowFlags first;
  fitted(10, 40);
  run(600);
  const auto flags = first.of(kResultUnit);
  ASSERT_TRUE(flags.has_value());
  EXPECT_FALSE(anyTitleButton(*flags));
}

TEST_F(ResultWindows, PositiveResidualsPutTheZeroLineOnTheBottomEdge) {
  fitted(1, 40);
  for (int i = 1; i <= 40; ++i) records().dataset.IDATA(i) += 5.0;
  run(600);
  const PLOT31& p = records().plot31;
  EXPECT_DOUBLE_EQ(p.Y31LO, 2.0 * (5.1 - 1.0));
  EXPECT_TRUE(blue(p.X31ORG + p.W31 / 2, p.Y31ORG));
}

TEST_F(ResultWindows, GenericFunctionFitHasItsResidualsAgainstIt) {
  fitted(1, 40);
  Records& r = records();
  r.fitstate.IMODEL = -3;  // a + b / (x + c) + ..., only a used: 5
  r.peaktab.BCGCONST = 0.0;
  r.fitcontrol.NSPFUSE.fill(false);
  r.fitcontrol.NSPFUSE(1) = true;
  r.fitcontrol.NSPFPAR(1) = 5.0;
  run(600);
  EXPECT_DOUBLE_EQ(records().plot31.Y31LO, 2.0 * (5.1 - 1.0));
}

TEST_F(ResultWindows, LastChannelAloneTakesTheStepBeforeIt) {
  fitted(40, 40);
  run(600);
  const PLOT31& p = records().plot31;
  EXPECT_DOUBLE_EQ(p.X31LO, 39.5);
  EXPECT_DOUBLE_EQ(p.X31HI, 40.5);
}

TEST_F(ResultWindows, FitRangeOutsideTheShownRangeGivesTheFrameWithoutPoints) {
  fitted(1, 10);
  show(20, 40);
  range(1, 10);
  run(600);
  const PLOT31& p = records().plot31;
  EXPECT_EQ(unitConfig(kResultUnit).title, "Plot Of Residuals (Obs-Fit)");
  EXPECT_DOUBLE_EQ(p.X31LO, 19.5) << "the shown channels";
  EXPECT_DOUBLE_EQ(p.X31HI, 40.5);
  EXPECT_LT(p.Y31LO, p.Y31HI);
  EXPECT_TRUE(blue(p.X31ORG, p.Y31ORG)) << "the frame";
  EXPECT_TRUE(blue(p.X31ORG + p.W31, p.Y31ORG + p.H31));
  EXPECT_NE(row(p.ROWS31 - 3).find(editWrite("(1P,E13.6)", 19.5)), std::string::npos) << row(p.ROWS31 - 3);
  EXPECT_NE(row(1).find(editWrite("(1P,E8.1)", p.Y31HI)), std::string::npos) << row(1);
  int inked = 0;
  const int tick = std::max(2, p.WINW31 / 100);
  for (int x = p.X31ORG + tick + 1; x < p.X31ORG + p.W31 - tick; ++x)
    for (int y = p.Y31ORG + tick + 1; y < p.Y31ORG + p.H31 - tick; ++y) inked += blue(x, y) ? 1 : 0;
  EXPECT_EQ(inked, 0) << "no points and no zero line";
}

TEST_F(ResultWindows, WeightlessPointStaysOutOfTheLimits) {
  fitted(1, 40);
  records().dataset.WDATA(20) = 0.0;
  run(600);
  const PLOT31& p = records().plot31;
  EXPECT_DOUBLE_EQ(p.Y31LO, 2.0 * (0.1 - 1.0));
  EXPECT_DOUBLE_EQ(p.Y31HI, 2.0 * (4.0 + 1.0));
  EXPECT_TRUE(std::isfinite(p.YS31));
  const int px = p.X31ORG + static_cast<int>(std::trunc((20.0 - p.X31LO) * p.XS31 + 0.5));
  EXPECT_TRUE(blue(px, p.Y31ORG + p.H31 - 1)) << "its bar reaches the frame";
}

TEST_F(ResultWindows, TotalResultsOfAGaussFit) {
  peaks(1, 5);
  std::vector<int> bars;
  editorStartHooks().totalResultBar = [&] { bars.push_back(records().menustate.IEDITMODE); };
  run('U');
  const UnitConfig c = unitConfig(kResultUnit);
  EXPECT_EQ(c.cols, 125);
  EXPECT_EQ(c.rows, 9);
  EXPECT_EQ(c.title, "Total Fit Result");
  EXPECT_EQ(bars.size(), 1u);
  EXPECT_EQ(row(1), "           WAVELENGTH            INTENSITY               FWHM-G                   FWHM-L"
                    "             BCG-CONST    RED.XI2");
  EXPECT_EQ(row(2), std::string(125, '='));
  EXPECT_EQ(row(3), "     100.12346 +-   0.01000       1000.+-    32.     2.50000 +-  0.05000"
                    "                          12.50 +-    0.25  1.23E+00");
  EXPECT_EQ(row(4), "     110.12346 +-   0.01000       1000.+-    32.");
  EXPECT_EQ(row(7), "     140.12346 +-   0.01000       1000.+-    32.");
  EXPECT_EQ(row(8), "");
}

TEST_F(ResultWindows, TotalResultsLayoutsByModel) {
  struct Case {
    int model;
    std::string second;
  } cases[] = {
      {5, "     110.12346 +-   0.01000       1000.+-    32.     4.50000 +-  0.05000"},
      {9, "     110.12346 +-   0.01000       1000.+-    32." + std::string(24, ' ') + "   4.50000 +-  0.05000"},
  };
  for (const Case& k : cases) {
    peaks(k.model, 2);
    const auto lines = totalResultLines();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3], k.second) << k.model;
  }
}

// Channels 1 to 200 at X 1, 1.5, ..., 100.5, all shown: a mean step of 99.5 / 199 = 0.5, so
// the common width 2.5 is 5 channels. The area is 5 x 1.0645 x 1000.4 = 5324.629, its
// uncertainty that times sqrt((31.6 / 1000.4)^2 + (0.05 / 2.5)^2) = 0.0373867: 199.070.
TEST_F(ResultWindows, AreaModeListsAreas) {
  load(std::vector<double>(200, 1.0), 1.0, 0.5);
  show(1, 200);
  peakTable(1, 2);
  records().outformats.AREAMODE = 1;
  const auto lines = totalResultLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[3].substr(29, 19), "     5325.+-   199.") << lines[3];
}

TEST_F(ResultWindows, FoundPeaksGetShortRecordsAndZeroUncertainties) {
  peaks(-1, 2);
  records().outformats.AREAMODE = 1;
  run('U');
  const PEAKTAB& t = records().peaktab;
  EXPECT_EQ(t.PKDPOS(1), 0.0);
  EXPECT_EQ(t.PKDINT(2), 0.0);
  EXPECT_EQ(t.FWHMC, 3.5) << "the first peak's width becomes the common one";
  EXPECT_EQ(row(3), "     100.12346 +-   0.00000     1000.40 +-   0.00");
  EXPECT_EQ(row(4), "     110.12346 +-   0.00000     1000.40 +-   0.00");
}

TEST_F(ResultWindows, ManyPeaksMakeAWiderWindowShownPartly) {
  peaks(1, 40);
  records().winmetrics.IROWS = 30;
  run('U');
  const UnitConfig c = unitConfig(kResultUnit);
  EXPECT_EQ(c.cols, 128);
  EXPECT_EQ(c.rows, 44);
}

// The window takes min(rows, IROWS - 2) rows and min(columns, ICOLS) columns, with a vertical
// bar beside whole lines when the rows do not fit. Its horizontal bar is taken away when the
// lines fit and the rows do not: a window a column narrower (where a vertical bar takes width
// from the lines) shows none then, and shows one in every other case.
TEST_F(ResultWindows, TotalResultsLoseTheHorizontalBarWhenOnlyTheRowsDoNotFit) {
  createFrame();  // a real window this time
  showFrame();
  struct Case {
    const char* what;
    int npeak, irows, icols;
    bool hbar;
  } cases[] = {
      {"rows and lines fit", 5, 57, 158, true},
      {"rows do not fit, lines do", 40, 30, 158, false},
      {"rows and lines do not fit", 40, 30, 100, true},
      {"rows fit, lines do not", 5, 57, 100, true},
      {"rows do not fit, lines do, in the window of the row before", 40, 30, 158, false},
  };
  // The window is reused from row to row, as the program reuses it.
  int row = 0;
  for (const Case& c : cases) {
    ++row;
    peaks(1, c.npeak);
    records().winmetrics.IROWS = c.irows;
    records().winmetrics.ICOLS = c.icols;
    run('U');
    const UnitConfig u = unitConfig(kResultUnit);
    const bool rowsFit = u.rows <= c.irows - 2, linesFit = u.cols <= c.icols;
    const QRect client = unitClientRect(kResultUnit);
    EXPECT_EQ(client.width(), std::min(u.cols, c.icols) * 8) << c.what;
    EXPECT_EQ(client.height(), std::min(u.rows, c.irows - 2) * 16) << c.what;
    const auto bars = [] {
      auto* area = qobject_cast<QAbstractScrollArea*>(detail::canvasOf(kResultUnit)->parentWidget()->parentWidget());
      return std::make_pair(area->horizontalScrollBar()->isVisible(), area->verticalScrollBar()->isVisible());
    };
    EXPECT_EQ(bars(), std::make_pair(!linesFit, !rowsFit)) << c.what;

    const std::string picture = "total-result-narrowed-" + std::to_string(row) + ".png";
    runOnGui([&picture] {
      QMdiSubWindow* sub = resultWindow();
      ASSERT_NE(sub, nullptr);
      sub->resize(sub->width() - 8, sub->height());
      QCoreApplication::sendPostedEvents();
      test::savePicture(sub->grab().toImage(), picture);
    });
    EXPECT_EQ(runOnGui(bars).first, c.hbar) << c.what << ", a column narrower (picture " << picture << ")";
  }
}

TEST_F(ResultWindows, TotalResultsRefused) {
  peaks(1, 0);
  run('U');
  ASSERT_EQ(boxes().size(), 1u);
  EXPECT_EQ(boxes()[0].caption, "Cannot Perform Miracles !");
  EXPECT_EQ(boxes()[0].text, "Sorry, no fit results are available!");
  peaks(1, 3);
  records().fileseries.FSMODE = 0;
  run('U');
  EXPECT_FALSE(unitOpen(kResultUnit));
}

}  // namespace
}  // namespace vexa::test
