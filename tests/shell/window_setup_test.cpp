#include "shell/window_setup.h"

#include "fixture.h"

#include "platform/exit.h"
#include "platform/statusbar.h"
#include "platform/surface.h"
#include "tests/first_show.h"
#include "tests/wait_bound.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QStatusBar>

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

// The graphics window never shows a title-bar button, not even for the moment it first shows.
TEST_F(WindowSetUp, GraphicsWindowHasNoTitleButtonsFromItsFirstShow) {
  test::FirstShowFlags first;
  ASSERT_TRUE(ZORWSETUP());
  const auto flags = first.of(kGraphicsUnit);
  ASSERT_TRUE(flags.has_value());
  EXPECT_FALSE(test::anyTitleButton(*flags));
  const Qt::WindowFlags now = runOnGui([] {
    QWidget* w = detail::canvasOf(kGraphicsUnit);
    while (w && !qobject_cast<QMdiSubWindow*>(w)) w = w->parentWidget();
    return w ? w->windowFlags() : Qt::WindowFlags();
  });
  EXPECT_TRUE(now.testFlag(Qt::SubWindow));
  EXPECT_FALSE(test::anyTitleButton(now));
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

// A desktop whose compositor places the windows (Wayland): the screen reports the whole output
// as its work area, and the compositor gives a maximised frame the size that is really free.
// Here the output is 800 x 832 with a panel of 32 pixels, and the frame gets 800 x 800 (the
// offscreen screen).
class CompositorFrame : public WindowSetUp {
 protected:
  void SetUp() override {
    WindowSetUp::SetUp();
    ASSERT_EQ(runOnGui([] { return QGuiApplication::primaryScreen()->availableGeometry(); }),
              QRect(0, 0, 800, 800));
  }
  void TearDown() override {
    runOnGui([] { frameWindow()->showNormal(); });
    WindowSetUp::TearDown();
  }
  static ScreenMetrics output(int caption, int menu) {
    ScreenMetrics s = test::referenceScreen();
    s.width = 800;
    s.height = 832;
    s.workArea = QRect(0, 0, 800, 832);
    s.caption = caption;
    s.menu = menu;
    s.windowSystemPlaces = true;
    return s;
  }
  static QRect statusBarOnScreen() {
    return runOnGui([] {
      QStatusBar* bar = frameWindow()->statusBar();
      return bar->isVisible() ? QRect(bar->mapToGlobal(QPoint(0, 0)), bar->size()) : QRect();
    });
  }
  static QRect frameOnScreen() { return runOnGui([] { return frameWindow()->frameGeometry(); }); }
};

TEST_F(CompositorFrame, WindowsAreLaidOutInTheFrameTheCompositorGives) {
  setScreenMetricsOverride(output(18, 19));
  ASSERT_TRUE(ZORWSETUP());
  EXPECT_EQ(frameOnScreen(), QRect(0, 0, 800, 800));
  // The 800 x 800 frame, as wide as the output: 100 cells less 2, and 800 - 19 - 18 - 2 = 761
  // pixels, of which 761 - 22 - 20 = 719 for the graphics window: 44 rows of 16.
  const WINMETRICS& w = records().winmetrics;
  EXPECT_EQ(w.ICOLS, 98);
  EXPECT_EQ(w.IWINWPX, 784);
  EXPECT_EQ(w.IROWS, 44);
  EXPECT_EQ(w.IWINHPX, 704);
  EXPECT_EQ(w.PLOTLIBH, 704);
  EXPECT_EQ(unitClientRect(kGraphicsUnit).size(), QSize(784, 704));
  const QRect frame = frameOnScreen();
  EXPECT_TRUE(frame.contains(unitClientOnScreen(kGraphicsUnit))) << "graphics window cut off";
  const QRect status = statusBarOnScreen();
  EXPECT_FALSE(status.isEmpty()) << "no status bar";
  EXPECT_TRUE(frame.contains(status)) << "status bar cut off";
  EXPECT_FALSE(status.intersects(unitClientOnScreen(kGraphicsUnit)));
}

// Bars larger than the layout reckons with (here with no title bars and a menu bar of 1 pixel):
// the frame cannot grow, so the graphics window loses whole rows until it shows whole above the
// status bar.
TEST_F(CompositorFrame, GraphicsWindowGivesUpRowsThatTheDecorationsTake) {
  setScreenMetricsOverride(output(0, 1));
  ASSERT_TRUE(ZORWSETUP());
  // As reckoned, 800 - 1 - 2 - 4 - 2 = 791 pixels would hold 49 rows.
  const WINMETRICS& w = records().winmetrics;
  EXPECT_LT(w.IROWS, 49);
  EXPECT_EQ(w.IWINHPX, w.IROWS * 16);
  EXPECT_EQ(w.IWINWPX, w.ICOLS * 8);
  EXPECT_EQ(w.PLOTLIBH, w.IWINHPX);
  EXPECT_EQ(unitConfig(kGraphicsUnit).rows, w.IROWS);
  EXPECT_EQ(unitClientRect(kGraphicsUnit).size(), QSize(w.IWINWPX, w.IWINHPX))
      << "graphics window shown with scroll bars";
  const QRect frame = frameOnScreen();
  EXPECT_TRUE(frame.contains(unitClientOnScreen(kGraphicsUnit))) << "graphics window cut off";
  const QRect status = statusBarOnScreen();
  EXPECT_TRUE(frame.contains(status)) << "status bar cut off";
  EXPECT_FALSE(status.intersects(unitClientOnScreen(kGraphicsUnit)));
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
