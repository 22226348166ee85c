#include "shell/window_setup.h"

#include "fixture.h"

#include "platform/exit.h"
#include "platform/statusbar.h"
#include "platform/surface.h"
#include "tests/first_show.h"
#include "tests/wait_bound.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProxyStyle>
#include <QScreen>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTimer>
#include <QWindow>

#include <list>
#include <string>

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

// A size as a reader writes it, for the messages of failed checks.
std::string text(QSize s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

// A desktop whose compositor places the windows (Wayland): the screen reports the whole output
// as its work area, and the compositor gives a maximised frame the size that is really free.
// Here the output is 800 x 832 with a panel of 32 pixels, and the frame gets 800 x 800 (the
// offscreen screen). The compositor's answer is waited for within the tests' own bound.
class CompositorFrame : public WindowSetUp {
 protected:
  void SetUp() override {
    WindowSetUp::SetUp();
    setFrameAnswerBound(kMustHappenMs);
    ASSERT_EQ(runOnGui([] { return QGuiApplication::primaryScreen()->availableGeometry(); }),
              QRect(0, 0, 800, 800));
  }
  void TearDown() override {
    setFrameNormalSize(QSize());
    runOnGui([] { frameWindow()->showNormal(); });
    setFrameAnswerBound(kFrameAnswerMs);
    WindowSetUp::TearDown();
  }
  static ScreenMetrics output(int caption, int menu, int width = 800) {
    ScreenMetrics s = test::referenceScreen();
    s.width = width;
    s.height = 832;
    s.workArea = QRect(0, 0, width, 832);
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
  // The graphics window shows whole, without scroll bars, above the status bar in the frame.
  static void expectGraphicsWindowWhole(QSize size) {
    EXPECT_EQ(text(unitClientRect(kGraphicsUnit).size()), text(size))
        << "graphics window behind scroll bars";
    const QRect frame = frameOnScreen();
    EXPECT_TRUE(frame.contains(unitClientOnScreen(kGraphicsUnit))) << "graphics window cut off";
    const QRect status = statusBarOnScreen();
    EXPECT_FALSE(status.isEmpty()) << "no status bar";
    EXPECT_TRUE(frame.contains(status)) << "status bar cut off";
    EXPECT_FALSE(status.intersects(unitClientOnScreen(kGraphicsUnit)));
  }
  // The metrics of a graphics window of 8 x 16 cells, laid out and shown whole.
  static void expectLaidOut(int cols, int rows) {
    const WINMETRICS& w = records().winmetrics;
    EXPECT_EQ(w.ICOLS, cols);
    EXPECT_EQ(w.IROWS, rows);
    EXPECT_EQ(w.IWINWPX, cols * 8);
    EXPECT_EQ(w.IWINHPX, rows * 16);
    EXPECT_EQ(w.PLOTLIBH, rows * 16);
    EXPECT_EQ(unitConfig(kGraphicsUnit).cols, cols);
    EXPECT_EQ(unitConfig(kGraphicsUnit).rows, rows);
    expectGraphicsWindowWhole(QSize(cols * 8, rows * 16));
  }
};

TEST_F(CompositorFrame, WindowsAreLaidOutInTheFrameTheCompositorGives) {
  setScreenMetricsOverride(output(18, 19));
  ASSERT_TRUE(ZORWSETUP());
  EXPECT_EQ(frameOnScreen(), QRect(0, 0, 800, 800));
  // The 800 x 800 frame, as wide as the output: 100 cells less 2, and 800 - 19 - 18 - 2 = 761
  // pixels, of which 761 - 22 - 20 = 719 for the graphics window: 44 rows of 16.
  expectLaidOut(98, 44);
}

// Decorations larger than the layout reckons with: the frame cannot grow, so the graphics window
// loses whole rows or columns until it shows whole above the status bar. On this desktop the
// 800 x 800 frame has a border of 2 and, inside it, a menu bar of 19 and a status bar of 22,
// which leave 796 x 755 for the windows; the graphics window's own border and title bar take 8
// across (4 a side) and 28 down (24 above, 4 below), so it has room for 788 x 727 pixels: 98
// columns and 45 rows.
struct GivenUp {
  const char* name;
  int outputWidth;  // wider than the frame: the layout takes the frame for a tile
  int caption;
  int menu;
  int cols;
  int rows;
};

class DecorationsTakeMore : public CompositorFrame,
                            public ::testing::WithParamInterface<GivenUp> {};

TEST_P(DecorationsTakeMore, GraphicsWindowGivesUpWholeRowsAndColumns) {
  const GivenUp& c = GetParam();
  setScreenMetricsOverride(output(c.caption, c.menu, c.outputWidth));
  ASSERT_TRUE(ZORWSETUP());
  expectLaidOut(c.cols, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    CompositorFrame, DecorationsTakeMore,
    ::testing::Values(
        // No title bars and a menu bar of 1 reckoned: 800 - 1 - 2 = 797 for the frame, of which
        // 797 - 4 - 2 = 791 for 49 rows; 100 - 2 = 98 columns fit. 4 rows are given up.
        GivenUp{"taller_bars", 800, 0, 1, 98, 45},
        // The frame narrower than the output: 100 columns, less 1 as 800 leaves no 4 pixels
        // over, are 99 (792 pixels), one more than fits; rows as reckoned, 800 - 19 - 18 - 2 =
        // 761, and 761 - 22 - 20 = 719 for 44 rows, fit. 1 column is given up.
        GivenUp{"narrower_frame", 1000, 18, 19, 98, 44},
        // Both: 99 columns and 49 rows reckoned, 1 column and 4 rows given up.
        GivenUp{"both", 1000, 0, 1, 98, 45}),
    [](const ::testing::TestParamInfo<GivenUp>& info) { return std::string(info.param.name); });

// The title bar's restore: the window system gives the frame back at a size of its own (the one
// it had before it was first maximised); the frame takes the size it was laid out for, grown as
// on a desktop where the program places it until the graphics window shows whole. As laid out
// it is 800 - 8 = 792 wide and 761 - 15 = 746 high; the graphics window, 784 x 704, with its
// border and title bar (8 x 28), the frame's bars (19 + 22) and border (4 x 4) needs 796 x 777.
// Maximised again, it is 800 x 800 as before; the layout stays.
TEST_F(CompositorFrame, ARestoredFrameTakesItsLaidOutSizeAndIsMaximisedAgain) {
  setScreenMetricsOverride(output(18, 19));
  ASSERT_TRUE(ZORWSETUP());
  ASSERT_EQ(text(frameOnScreen().size()), "800 x 800");
  runOnGui([] { frameWindow()->windowHandle()->setWindowState(Qt::WindowNoState); });
  EXPECT_TRUE(waitOnGui([] { return frameOnScreen().size() == QSize(796, 777); }, kMustHappenMs))
      << "restored to " << text(frameOnScreen().size());
  expectGraphicsWindowWhole(QSize(784, 704));

  runOnGui([] { frameWindow()->windowHandle()->setWindowState(Qt::WindowMaximized); });
  EXPECT_TRUE(waitOnGui([] { return frameOnScreen().size() == QSize(800, 800); }, kMustHappenMs));
  expectGraphicsWindowWhole(QSize(784, 704));
  EXPECT_EQ(records().winmetrics.IROWS, 44);
  EXPECT_EQ(records().winmetrics.ICOLS, 98);
}

// A desktop that never grants the maximum: it tiles the frame in the size given, or shows it full
// screen (the whole 800 x 800 screen, without title bar or border).
class StandInDesktop : public QObject {
 public:
  explicit StandInDesktop(QSize tile) : tile_(tile) { watch(); }
  explicit StandInDesktop(Qt::WindowState state) : state_(state) { watch(); }
  ~StandInDesktop() override {
    runOnGui([this] {
      if (QWindow* w = frameWindow()->windowHandle()) w->removeEventFilter(this);
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    auto* w = static_cast<QWindow*>(watched);
    if (!e->spontaneous() || e->type() != QEvent::WindowStateChange ||
        !(w->windowStates() & Qt::WindowMaximized))
      return false;
    QTimer::singleShot(0, this, [this, w] {
      w->setWindowStates(state_);
      if (state_ == Qt::WindowNoState) setFramePlacement(0, 0, tile_.width(), tile_.height());
    });
    return true;
  }

 private:
  void watch() {
    runOnGui([this] { frameWindow()->windowHandle()->installEventFilter(this); });
  }
  QSize tile_;
  Qt::WindowState state_ = Qt::WindowNoState;
};

// A tile without room for a row of the graphics window gives no size to lay the windows out in:
// the frame asks for the size the output gives it, as on a desktop where the program places it.
// The tile is a strip across the output as low as the frame can be, 113 pixels; with title bars
// and a menu bar of 24, 113 - 24 - 24 - 2 = 63 for the frame leave 63 - 28 - 26 < 16 for the
// graphics window. The 800 x 832 output, with 832 - 50 = 782 for the frame and 782 - 54 = 728
// for the graphics window, holds 45 rows, and 98 columns.
TEST_F(CompositorFrame, ATileWithoutRoomForARowLeavesTheLayoutToTheOutput) {
  setScreenMetricsOverride(output(24, 24));
  setFrameMaximizable(false);  // the flags stay: the desktop's filter stays on the frame's window
  {
    StandInDesktop tiler(QSize(800, 113));
    ASSERT_TRUE(ZORWSETUP());
  }
  expectLaidOut(98, 45);
}

// A desktop that shows the frame full screen (a kiosk) gives it the whole screen, which it cannot
// leave: the graphics window takes every whole row and column the frame holds, as on a desktop
// where the program sizes the frame to it. On this desktop a full-screen frame has no border: its
// menu bar (19) and status bar (22) leave 800 x 759 for the windows, and the graphics window's own
// border and title bar (8 across, 28 down) room for 792 x 731 pixels: 99 columns, with none beside
// them, and 45 rows, with 11 pixels below them.
struct FullScreenReckoning {
  const char* name;
  int caption;
  int menu;
};

class FullScreenFrame : public CompositorFrame, public ::testing::WithParamInterface<FullScreenReckoning> {};

TEST_P(FullScreenFrame, GraphicsWindowTakesTheWholeRowsAndColumnsTheFrameHolds) {
  const FullScreenReckoning& c = GetParam();
  ScreenMetrics s = output(c.caption, c.menu);
  s.height = 800;
  s.workArea = QRect(0, 0, 800, 800);
  setScreenMetricsOverride(s);
  setFrameMaximizable(false);
  {
    StandInDesktop kiosk(Qt::WindowFullScreen);
    ASSERT_TRUE(ZORWSETUP());
  }
  ASSERT_EQ(text(frameOnScreen().size()), "800 x 800");
  expectLaidOut(99, 45);
}

INSTANTIATE_TEST_SUITE_P(
    CompositorFrame, FullScreenFrame,
    ::testing::Values(
        // 800 - 19 = 781 for the frame, 781 - 22 - 20 = 739 for 46 rows: 1 given up; 800 / 8 - 2 =
        // 98 columns: 1 taken up.
        FullScreenReckoning{"rows_given_up", 18, 19},
        // 800 - 24 = 776 for the frame, 776 - 34 - 32 = 710 for 44 rows: 1 taken up; 98 columns.
        FullScreenReckoning{"rows_taken_up", 30, 24}),
    [](const ::testing::TestParamInfo<FullScreenReckoning>& info) { return std::string(info.param.name); });

// The graphics window's own decorations heavier than this desktop's: title bars or borders of
// the size given (0: as Fusion draws them).
class HeavyDecorations : public QProxyStyle {
 public:
  HeavyDecorations(int titleBar, int border)
      : QProxyStyle(QStyleFactory::create("Fusion")), titleBar_(titleBar), border_(border) {}
  int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
    if (m == PM_TitleBarHeight && titleBar_ > 0) return titleBar_;
    if (m == PM_MdiSubWindowFrameWidth && border_ > 0) return border_;
    return QProxyStyle::pixelMetric(m, o, w);
  }

 private:
  int titleBar_, border_;
};

// A tile that holds a row and a column as reckoned, but not under the graphics window's own
// decorations: the frame asks for the size the output gives it, 98 columns and, with 832 - 19 -
// 18 - 2 = 793 for the frame and 793 - 22 - 20 = 751 for the graphics window, 46 rows.
struct TileWithoutRoom {
  const char* name;
  int titleBar;
  int border;
  QSize tile;
};

class DecorationsLeaveNoRoom : public CompositorFrame, public ::testing::WithParamInterface<TileWithoutRoom> {};

TEST_P(DecorationsLeaveNoRoom, TheTileLeavesTheLayoutToTheOutput) {
  const TileWithoutRoom& c = GetParam();
  static std::list<HeavyDecorations> styles;  // outlive the window, which is deleted later
  HeavyDecorations* heavy = &styles.emplace_back(c.titleBar, c.border);
  setScreenMetricsOverride(output(18, 19));
  setFrameMaximizable(false);
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  runOnGui([heavy] {
    auto* mdi = qobject_cast<QMdiArea*>(frameWindow()->centralWidget());
    mdi->subWindowList().at(0)->setStyle(heavy);
  });
  {
    StandInDesktop tiler(c.tile);
    ASSERT_TRUE(ZORWSETUP());
  }
  const WINMETRICS& w = records().winmetrics;
  EXPECT_EQ(w.ICOLS, 98);
  EXPECT_EQ(w.IROWS, 46);
  EXPECT_EQ(unitConfig(kGraphicsUnit).cols, 98);
  EXPECT_EQ(unitConfig(kGraphicsUnit).rows, 46);
  closeUnit(kGraphicsUnit);
}

INSTANTIATE_TEST_SUITE_P(
    CompositorFrame, DecorationsLeaveNoRoom,
    ::testing::Values(
        // The 113 pixels of the tile leave 109 - 19 - 22 = 68 for the windows, 64 of which a title
        // bar of 60 and the bottom border take.
        TileWithoutRoom{"title_bars_leave_no_row", 60, 0, QSize(400, 113)},
        // The frame's least width, 196, leaves 192 for the windows, less than borders of 100 at
        // each side; the 800 pixels of height hold rows.
        TileWithoutRoom{"borders_leave_no_column", 0, 100, QSize(196, 800)}),
    [](const ::testing::TestParamInfo<TileWithoutRoom>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa
