#include "shell/window_setup.h"

#include "fixture.h"

#include "platform/exit.h"
#include "platform/statusbar.h"
#include "platform/surface.h"
#include "tests/wait_bound.h"

namespace vexa {
namespace {

class WindowSetUp : public test::ShellTest {};

TEST_F(WindowSetUp, FitsFrameAndGraphicsWindowToTheScreen) {
  ASSERT_TRUE(ZORWSETUP());
  const WINMETRICS& w = records().winmetrics;
  EXPECT_EQ(w.ICOLS, 158);
  EXPECT_EQ(w.IROWS, 57);
  EXPECT_EQ(w.IWINWPX, 1264);
  EXPECT_EQ(w.IWINHPX, 912);
  EXPECT_EQ(w.PLOTLIBH, 912);
  EXPECT_EQ(w.IFONTSZ, (8 << 16) | 16);
  EXPECT_EQ(w.SMALLFONT, 0);
  EXPECT_FALSE(w.FONTFAIL);
  EXPECT_EQ(frameTitle(), "Vexa. Spectrum Analyzer 11.0");
  EXPECT_TRUE(unitOpen(kGraphicsUnit));
  EXPECT_EQ(unitTitle(kGraphicsUnit), " ");
  const UnitConfig c = unitConfig(kGraphicsUnit);
  EXPECT_EQ(c.widthPx, 1264);
  EXPECT_EQ(c.heightPx, 912);
  EXPECT_EQ(c.cols, 158);
  EXPECT_EQ(c.rows, 57);
  // Shown whole, without scroll bars, whatever the decorations of this desktop.
  EXPECT_EQ(unitClientRect(kGraphicsUnit).size(), QSize(1264, 912));
  // Black window, white text.
  EXPECT_EQ(surface(kGraphicsUnit).getPixel(5, 5), rgb(0, 0, 0));
  EXPECT_EQ(surface(kGraphicsUnit).textColorRGB(), rgb(255, 255, 255));
}

TEST_F(WindowSetUp, SmallScreenCellsAndFonts) {
  ScreenMetrics s = test::referenceScreen();
  s.width = 1024;
  s.height = 768;
  s.workArea = QRect(0, 0, 1024, 738);
  s.captionFontHeight = 10;
  setScreenMetricsOverride(s);
  ASSERT_TRUE(ZORWSETUP());
  EXPECT_EQ(records().winmetrics.ICHARW, 7);
  EXPECT_EQ(records().winmetrics.IROWH, 14);
  EXPECT_EQ(records().winmetrics.SMALLFONT, 1);
  EXPECT_EQ(records().winmetrics.IWINHPX % 14, 0);
}

TEST_F(WindowSetUp, GraphicsWindowTitleFollowsTheData) {
  ASSERT_TRUE(ZORWSETUP());
  const struct {
    const char* name;
    const char* title;
  } cases[] = {
      {"/data/run 1.spe   ", "/data/run 1.spe"},
      {"**MULTI**", "Multiple Data Sets"},
      {"**MULTI**  ", "Multiple Data Sets"},
  };
  for (const auto& c : cases) {
    records().inputchoice.DATANAME = c.name;
    CHILDWINTITLE();
    EXPECT_EQ(unitTitle(kGraphicsUnit), c.title) << c.name;
  }
  records().inputchoice.DATANAME = std::string(300, 'x');
  CHILDWINTITLE();
  EXPECT_EQ(unitTitle(kGraphicsUnit).size(), 255u);
}

TEST_F(WindowSetUp, StatusTextIsShownAndTakenBack) {
  setStatusText(StatusText::Running, "Vexa");
  WRITESTATUSWIN(1, "Iteration:    3     ");
  EXPECT_EQ(shownStatusText(), "Iteration:    3");
  WRITESTATUSWIN(1, std::string(400, 'y'));
  EXPECT_EQ(shownStatusText().size(), 299u);
  WRITESTATUSWIN(0);
  EXPECT_EQ(shownStatusText(), "Vexa");
}

// The refusal stops the program; the next test starts a fresh frame.
TEST_F(WindowSetUp, RefusesAScreenLowerThan600) {
  ScreenMetrics s = test::referenceScreen();
  s.height = 599;
  s.workArea = QRect(0, 0, 800, 569);
  setScreenMetricsOverride(s);
  EXPECT_FALSE(ZORWSETUP());
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Please Change Video Mode");
  EXPECT_EQ(boxes[0].text, "Video Modes less than 800*600 are not supported");
  EXPECT_FALSE(unitOpen(kGraphicsUnit));
  EXPECT_TRUE(waitOnGui([] { return !frameExists(); }, kMustHappenMs));
  EXPECT_TRUE(shuttingDown());
}

}  // namespace
}  // namespace vexa
