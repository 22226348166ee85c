#include "platform/frame.h"

#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "platform/unit_view.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QCoreApplication>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QScrollBar>
#include <QWindow>

#include <atomic>
#include <chrono>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace vexa {
namespace {

using FrameUnitsTest = FrameTest;

QMdiSubWindow* subOf(int unit) {
  for (QWidget* w = detail::canvasOf(unit); w; w = w->parentWidget())
    if (auto* sub = qobject_cast<QMdiSubWindow*>(w)) return sub;
  return nullptr;
}

TEST_F(FrameUnitsTest, UnitsOpenCloseAndCarryTheirTitles) {
  setFrameTitle("Vexa. Spectrum Analyzer 11.0");
  EXPECT_EQ(frameTitle(), "Vexa. Spectrum Analyzer 11.0");
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
  setUnitTitle(kGraphicsUnit, "Multiple Data Sets");
  setUnitTitle(kResultUnit, "Total Fit Result");
  EXPECT_EQ(unitTitle(kGraphicsUnit), "Multiple Data Sets");
  const auto units = openUnits();
  ASSERT_EQ(units.size(), 2u);
  EXPECT_EQ(units[0].first, kGraphicsUnit);
  EXPECT_EQ(units[1].second, "Total Fit Result");
  closeUnit(kResultUnit);
  EXPECT_FALSE(unitOpen(kResultUnit));
  EXPECT_TRUE(unitOpen(kGraphicsUnit));
  const auto titles = testmode::records(testmode::kTitle);
  ASSERT_GE(titles.size(), 3u);
  EXPECT_EQ(titles[0].caption, "frame");
  EXPECT_EQ(titles[1].caption, "0");
  EXPECT_EQ(titles[1].text, "Multiple Data Sets");
  closeUnit(kGraphicsUnit);
}

// Every window service called from a worker is carried out on the GUI thread.
TEST_F(FrameUnitsTest, AWorkerDrivesTheFrameThroughTheGuiThread) {
  std::atomic<bool> done{false};
  std::thread worker([&] {
    setFrameTitle("Vexa. Spectrum Analyzer 11.0");
    setFramePlacement(10, 20, 900, 700);
    setFrameMaximizable(false);
    openUnit(kResultUnit, UnitKind::Text);
    setUnitTitle(kResultUnit, "Total Fit Result");
    focusUnit(kResultUnit);
    done = true;
  });
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  worker.join();
  EXPECT_EQ(frameWindow()->windowTitle(), "Vexa. Spectrum Analyzer 11.0");
  EXPECT_EQ(framePlacement(), QRect(10, 20, 900, 700));  // border and title bar included
  EXPECT_FALSE(frameWindow()->windowFlags() & Qt::WindowMaximizeButtonHint);
  EXPECT_TRUE(frameWindow()->isVisible());  // new flags do not hide it
  EXPECT_EQ(unitTitle(kResultUnit), "Total Fit Result");
  EXPECT_EQ(activeUnit(), kResultUnit);
  setFrameMaximizable(true);
  closeUnit(kResultUnit);
}

// A window manager that takes the frame reports its size or place to the frame's window before the
// widget hears of it. A placement that keeps the widget's own size (or place) is still given whole
// to the window, not with the size (or place) the window last heard of.
struct HeardElse {
  const char* name;
  QRect heard;   // where the window heard it lies, border and title bar included
  QRect placed;  // the placement asked for then, from the frame at (10, 20) 900 x 700
};

TEST_F(FrameUnitsTest, APlacementGivesTheFramesWindowTheWholeRectangle) {
  // The frame's window with its border and title bar.
  const auto windowOuter = [] {
    return runOnGui([] {
      QWindow* w = frameWindow()->windowHandle();
      return w->geometry().marginsAdded(w->frameMargins());
    });
  };
  for (const HeardElse& c : {HeardElse{"the same size elsewhere", QRect(10, 20, 500, 400), QRect(30, 40, 900, 700)},
                             HeardElse{"another size in place", QRect(300, 200, 900, 700), QRect(10, 20, 800, 600)}}) {
    ASSERT_TRUE(setFramePlacement(10, 20, 900, 700));
    ASSERT_TRUE(waitOnGui([&] { return windowOuter() == QRect(10, 20, 900, 700); }, kMustHappenMs));
    runOnGui([&] {
      QWindow* w = frameWindow()->windowHandle();
      w->setGeometry(c.heard.marginsRemoved(w->frameMargins()));
      setFramePlacement(c.placed.x(), c.placed.y(), c.placed.width(), c.placed.height());
    });
    const bool placed =
        waitOnGui([&] { return windowOuter() == c.placed && framePlacement() == c.placed; }, kMustHappenMs);
    const QRect window = windowOuter();
    EXPECT_TRUE(placed) << c.name << ": the window lies at (" << window.x() << ", " << window.y() << ") "
                        << window.width() << " x " << window.height();
  }
}

TEST_F(FrameUnitsTest, ActivationIsReportedFromAndTo) {
  std::vector<std::pair<int, int>> seen;
  onActivation([&](int from, int to) { seen.push_back({from, to}); });
  openUnit(kGraphicsUnit, UnitKind::Graphics);
  openUnit(kEditorUnit, UnitKind::Text);
  activateUnit(kEditorUnit);
  seen.clear();
  activateUnit(kGraphicsUnit);
  activateUnit(kEditorUnit);
  EXPECT_EQ(activeUnit(), kEditorUnit);
  ASSERT_GE(seen.size(), 2u);
  EXPECT_EQ(seen[0], std::make_pair(kEditorUnit, kGraphicsUnit));
  EXPECT_EQ(seen[1], std::make_pair(kGraphicsUnit, kEditorUnit));
  onActivation(nullptr);
  closeUnit(kEditorUnit);
  closeUnit(kGraphicsUnit);
}

TEST_F(FrameUnitsTest, TheWindowListMenuNamesTheOpenWindows) {
  resetMenus();
  insertMenuItem(1, 0, MenuState::Enabled, "Help", nullptr);
  appendMenuItem(1, MenuState::Enabled, "About Vexa", nullptr);
  setWindowListMenu(1);
  openUnit(kGraphicsUnit, UnitKind::Graphics);
  setUnitTitle(kGraphicsUnit, "spectrum.dat");
  flushGui();
  QMenu* help = frameWindow()->menuBar()->actions().at(0)->menu();
  ASSERT_NE(help, nullptr);
  emit help->aboutToShow();
  QStringList texts;
  for (QAction* a : help->actions()) texts << a->text();
  EXPECT_TRUE(texts.contains("About Vexa"));
  EXPECT_TRUE(texts.filter("spectrum.dat").size() == 1) << texts.join("|").toStdString();
  closeUnit(kGraphicsUnit);
}

TEST_F(FrameUnitsTest, AWindowWithoutCloseBoxStaysOpenForTheUser) {
  openUnit(kEditorUnit, UnitKind::Text);
  setUnitButtons(kEditorUnit, false, false, false);
  const bool closedByUser = runOnGui([] {
    QMdiSubWindow* sub = subOf(kEditorUnit);
    return !sub || sub->close();
  });
  EXPECT_FALSE(closedByUser);
  EXPECT_TRUE(unitOpen(kEditorUnit));
  closeUnit(kEditorUnit);
  EXPECT_FALSE(unitOpen(kEditorUnit));
}

TEST_F(FrameUnitsTest, TextWindowsScrollByLinesAndMouseCountsTheOffset) {
  UnitConfig c;
  c.cols = 75;
  c.rows = 40;
  c.charWidth = 8;
  c.rowHeight = 16;
  c.title = "Peak List";
  setUnitConfig(kEditorUnit, c);
  ASSERT_TRUE(openUnit(kEditorUnit, UnitKind::Text));
  ASSERT_TRUE(setUnitPlacementCells(kEditorUnit, 2, 0, 10, 75));
  EXPECT_EQ(unitClientRect(kEditorUnit).height(), 160);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 1);
  scrollUnit(kEditorUnit, Scroll::Bottom);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 31);
  scrollUnit(kEditorUnit, Scroll::LineUp);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 30);
  EXPECT_EQ(scrollOffsetPixels(kEditorUnit), 29 * 16);
  scrollUnitToRow(kEditorUnit, 5);
  scrollUnit(kEditorUnit, Scroll::LineDown);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 6);
  scrollUnit(kEditorUnit, Scroll::Top);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 1);

  // A press on row 30 reaches the routine in the coordinates of the whole text.
  int gotY = -1;
  registerMouseEvent(kEditorUnit, kLeftDown, [&](int, int, int, int, int y) { gotY = y; });
  scrollUnit(kEditorUnit, Scroll::Bottom);
  runOnGui([] {
    auto* canvas = detail::canvasOf(kEditorUnit);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(4, 29 * 16 + 3), QPointF(4, 29 * 16 + 3),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(canvas, &press);
  });
  EXPECT_EQ(gotY, 29 * 16 + 3);
  unregisterMouseEvent(kEditorUnit, kLeftDown);
  closeUnit(kEditorUnit);
}

TEST_F(FrameUnitsTest, ATextWiderThanItsWindowScrollsSideways) {
  struct Case {
    const char* name;
    int textCols;
    int shownCols;
    bool sideways;
  } cases[] = {{"fits", 75, 75, false}, {"wider", 100, 50, true}};
  for (const Case& c : cases) {
    UnitConfig cfg;
    cfg.cols = c.textCols;
    cfg.rows = 40;
    setUnitConfig(kResultUnit, cfg);
    ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
    ASSERT_TRUE(setUnitPlacementCells(kResultUnit, 0, 0, 10, c.shownCols));
    const QRect client = unitClientRect(kResultUnit);
    EXPECT_EQ(client.width(), c.shownCols * 8) << c.name;
    EXPECT_EQ(client.height(), 160) << c.name;  // rows stay whole under a sideways bar
    const bool bar = runOnGui([] {
      auto* area = qobject_cast<QAbstractScrollArea*>(detail::canvasOf(kResultUnit)->parentWidget()->parentWidget());
      return area && area->horizontalScrollBar()->isVisible();
    });
    EXPECT_EQ(bar, c.sideways) << c.name;
    closeUnit(kResultUnit);
  }
}

TEST_F(FrameUnitsTest, AResizedWindowReportsWhenItHasSettled) {
  ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
  std::vector<int> settled;
  onMoveSizeDone([&](int unit) { settled.push_back(unit); });
  runOnGui([] { subOf(kResultUnit)->resize(300, 200); });
  EXPECT_TRUE(waitOnGui([&] { return !settled.empty(); }, kMustHappenMs));
  EXPECT_EQ(settled.at(0), kResultUnit);
  onMoveSizeDone(nullptr);
  closeUnit(kResultUnit);
}

// The timings that give a test one order of events: at once, the report comes before the next
// task on the GUI thread; held, none comes until delivered, and then one per window.
TEST_F(FrameUnitsTest, SettleReportsComeAtOnceOrWhenDelivered) {
  ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
  std::vector<int> settled;
  onMoveSizeDone([&](int unit) { settled.push_back(unit); });
  // A short bound: it checks that no report comes, past the 250 ms of calm.
  const auto noneComes = [&] { return !waitOnGui([&] { return !settled.empty(); }, 600); };

  setSettleTiming(SettleTiming::AtOnce);
  runOnGui([] { subOf(kResultUnit)->resize(300, 200); });
  flushGui();
  ASSERT_FALSE(settled.empty());
  EXPECT_EQ(settled.front(), kResultUnit);

  settled.clear();
  setSettleTiming(SettleTiming::Held);
  runOnGui([] {
    subOf(kResultUnit)->resize(320, 210);
    subOf(kResultUnit)->move(30, 20);
  });
  EXPECT_TRUE(noneComes());
  deliverSettleReports();
  EXPECT_EQ(settled, std::vector<int>{kResultUnit});
  deliverSettleReports();
  EXPECT_EQ(settled.size(), 1u) << "a held report is delivered once";

  // A report waiting for calm when the reports are held is held too, and a return to the
  // usual timing delivers it. The test runs on the GUI thread, whose event loop alone fires the
  // calm's timer: it does not run between the move and the switch, however long they take.
  settled.clear();
  setSettleTiming(SettleTiming::AfterCalm);
  runOnGui([] { subOf(kResultUnit)->move(10, 10); });
  setSettleTiming(SettleTiming::Held);
  EXPECT_TRUE(noneComes());
  setSettleTiming(SettleTiming::AfterCalm);
  EXPECT_EQ(settled, std::vector<int>{kResultUnit});

  onMoveSizeDone(nullptr);
  closeUnit(kResultUnit);
}

TEST_F(FrameUnitsTest, CursorsAreSetPerUnitAndReturnThePrevious) {
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  setUnitCursor(kGraphicsUnit, Cursor::Arrow);
  EXPECT_EQ(setUnitCursor(kGraphicsUnit, Cursor::Cross), Cursor::Arrow);
  EXPECT_EQ(setUnitCursor(kGraphicsUnit, Cursor::Wait), Cursor::Cross);
  EXPECT_EQ(runOnGui([] { return detail::canvasOf(kGraphicsUnit)->cursor().shape(); }),
            Qt::WaitCursor);
  captureMouse(kGraphicsUnit);
  EXPECT_EQ(runOnGui([] { return QWidget::mouseGrabber(); }),
            runOnGui([] { return static_cast<QWidget*>(detail::canvasOf(kGraphicsUnit)); }));
  releaseMouseCapture();
  EXPECT_EQ(runOnGui([] { return QWidget::mouseGrabber(); }), nullptr);
  closeUnit(kGraphicsUnit);
}

TEST(Screen, MetricsCanBeOverriddenForTests) {
  ScreenMetrics m;
  m.width = 800;
  m.height = 599;
  setScreenMetricsOverride(m);
  EXPECT_EQ(screenMetrics().height, 599);
  setScreenMetricsOverride(std::nullopt);
  const ScreenMetrics real = screenMetrics();
  EXPECT_GT(real.height, 0);
  EXPECT_GT(real.caption, 0);
  EXPECT_GT(real.captionFontHeight, 0);
  EXPECT_GE(real.frameMargins.top(), 0);
  EXPECT_GE(real.frameMargins.left(), 0);
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

// A closed window is deleted later; when it goes, a window opened since under the same unit
// number stays open and active.
TEST_F(FrameTest, AReopenedUnitOutlivesTheDeletionOfItsClosedWindow) {
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  closeUnit(kGraphicsUnit);
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  ASSERT_TRUE(focusUnit(kGraphicsUnit));
  runOnGui([] { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); });
  EXPECT_TRUE(unitOpen(kGraphicsUnit));
  EXPECT_EQ(activeUnit(), kGraphicsUnit);
  closeUnit(kResultUnit);
  closeUnit(kGraphicsUnit);
}

}  // namespace
}  // namespace vexa

namespace vexa {
namespace {

// A size as a reader writes it, for the messages of failed checks.
std::string text(QSize s) { return std::to_string(s.width()) + " x " + std::to_string(s.height()); }

// The window system's side of a request for the frame maximised. The offscreen platform grants
// every state at once; a filter on the frame's window holds back its reports of the state and
// the resizes that come with them, as a slower desktop sends them later, or as one that grants
// another state never sends them.
class WindowSystemStandIn : public QObject {
 public:
  bool holdReports = false;
  bool holdResizes = false;
  int heldResizes = 0;
  int passedReports = 0;
  bool heldMaximum = false;  // a report of the frame maximised was held back

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (!e->spontaneous()) return false;
    if (e->type() == QEvent::WindowStateChange) {
      if (holdReports) {
        heldMaximum |= bool(static_cast<QWindow*>(watched)->windowStates() & Qt::WindowMaximized);
        return true;
      }
      ++passedReports;
    }
    if (e->type() == QEvent::Resize && holdResizes) return ++heldResizes, true;
    return false;
  }
};

// A frame shown in a size of its own (640 x 480 inside its border), as before the program's
// set-up; the offscreen screen is 800 x 800, all of it free. On a desktop that places the
// windows the frame's position says nothing: the sizes do. The answers are waited for within
// the tests' own bound.
class FrameAnswerTest : public FrameTest {
 protected:
  static constexpr QSize kOwnSize{640, 480};
  static constexpr QSize kScreen{800, 800};

  void SetUp() override {
    FrameTest::SetUp();
    // Half the tests' own bound: an answer that never comes is told as such before a test's
    // wait for it ends.
    setFrameAnswerBound(kMustHappenMs / 2);
    setFrameNormalSize(QSize());
    ASSERT_TRUE(backInOwnSize());
    runOnGui([this] { frameWindow()->windowHandle()->installEventFilter(&standIn_); });
  }
  void TearDown() override {
    setFrameNormalSize(QSize());
    runOnGui([this] {
      if (QWindow* w = frameWindow()->windowHandle()) w->removeEventFilter(&standIn_);
      frameWindow()->showNormal();
    });
    flushGui();
    setFrameAnswerBound(kFrameAnswerMs);
  }

  // The frame's window and the widget both have the size (inside the border).
  static bool sizesAgreeAt(QSize size) {
    return runOnGui([&] {
      QMainWindow* w = frameWindow();
      return w->size() == size && w->windowHandle() && w->windowHandle()->size() == size;
    });
  }
  // The frame shown again in its own size, neither maximised nor full screen.
  static bool backInOwnSize() {
    runOnGui([] {
      frameWindow()->showNormal();
      frameWindow()->resize(kOwnSize);
    });
    return waitOnGui([] { return sizesAgreeAt(kOwnSize); }, kMustHappenMs);
  }
  static QRect outer() { return runOnGui([] { return frameWindow()->frameGeometry(); }); }
  // What the window system does when it changes the frame's state on its own.
  static void windowSystemSets(Qt::WindowStates state) {
    runOnGui([&] { frameWindow()->windowHandle()->setWindowStates(state); });
  }

  // The request as the program's thread makes it. However the test ends, the GUI thread serves
  // the request until its answer has come.
  struct Asked {
    std::future<FrameAnswer> answer =
        std::async(std::launch::async, [] { return maximizeFrame(); });
    ~Asked() { waitOnGui([this] { return came(); }, kMustHappenMs); }
    bool came() {
      return !answer.valid() ||
             answer.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    // A short bound: it checks that no answer comes while the frame lacks what it waits for.
    bool notYet() { return !waitOnGui([this] { return came(); }, 300); }
    // The answer, which comes within the frame's bound.
    std::optional<FrameAnswer> take() {
      if (!waitOnGui([this] { return came(); }, kMustHappenMs)) return std::nullopt;
      return answer.get();
    }
  };

  // The request's answer came, with `state` and a frame of `size`.
  static void expectAnswered(Asked& asked, Qt::WindowStates state, QSize size) {
    const std::optional<FrameAnswer> a = asked.take();
    ASSERT_TRUE(a) << "no answer within the bound";
    EXPECT_TRUE(a->answered);
    EXPECT_EQ(a->state, state);
    EXPECT_EQ(text(a->frame.size()), text(size));
  }

  WindowSystemStandIn standIn_;
};

TEST_F(FrameAnswerTest, AGrantedMaximumIsTheAnswerOnceTheFrameHasTakenItsSize) {
  standIn_.holdResizes = true;
  Asked asked;
  ASSERT_TRUE(waitOnGui([&] { return standIn_.heldResizes > 0 && standIn_.passedReports > 0; },
                        kMustHappenMs));
  EXPECT_TRUE(asked.notYet()) << "answered before the frame had the size";
  standIn_.holdResizes = false;
  runOnGui([] {
    QWindow* w = frameWindow()->windowHandle();
    QResizeEvent resize(w->size(), kOwnSize);
    QCoreApplication::sendEvent(w, &resize);
  });
  ASSERT_NO_FATAL_FAILURE(expectAnswered(asked, Qt::WindowMaximized, kScreen));
  EXPECT_EQ(text(outer().size()), text(kScreen));
  // Asked again, a maximised frame has its answer without a word from the window system.
  EXPECT_TRUE(maximizeFrame().answered);
}

TEST_F(FrameAnswerTest, TheAnswerIsTheWindowSystemsOwnReport) {
  standIn_.holdReports = true;
  Asked asked;
  ASSERT_TRUE(waitOnGui([&] { return standIn_.heldMaximum && outer().size() == kScreen; },
                        kMustHappenMs));
  EXPECT_TRUE(asked.notYet()) << "answered on the size alone";
  standIn_.holdReports = false;
  windowSystemSets(Qt::WindowMaximized);
  ASSERT_NO_FATAL_FAILURE(expectAnswered(asked, Qt::WindowMaximized, kScreen));
}

// A desktop that never grants the maximum answers with a state and a size of its own: the frame
// takes them as they come.
TEST_F(FrameAnswerTest, AStateOfTheDesktopsOwnWithASizeIsTheAnswer) {
  const struct {
    const char* name;
    Qt::WindowStates state;
    QSize tile;  // the size the desktop gives a frame in neither state
    QSize frame;
  } cases[] = {
      {"full screen, as a kiosk desktop makes every window", Qt::WindowFullScreen, {}, kScreen},
      {"tiled, neither maximised nor full screen", Qt::WindowNoState, {400, 800}, {400, 800}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(backInOwnSize());
    standIn_.holdReports = standIn_.holdResizes = true;  // the maximum never reaches the frame
    standIn_.heldMaximum = false;
    Asked asked;
    ASSERT_TRUE(waitOnGui([&] { return standIn_.heldMaximum; }, kMustHappenMs));
    standIn_.holdReports = standIn_.holdResizes = false;
    windowSystemSets(c.state);
    if (!c.tile.isEmpty()) setFramePlacement(0, 0, c.tile.width(), c.tile.height());
    ASSERT_NO_FATAL_FAILURE(expectAnswered(asked, c.state, c.frame));
  }
}

// A desktop that answers in neither state and leaves the frame the size it had has given it
// none: the request waits out its bound and says so.
TEST_F(FrameAnswerTest, ASizeLeftToTheProgramIsNoAnswer) {
  // A short bound: no answer can come here; the bound only ends the wait.
  setFrameAnswerBound(1000);
  standIn_.holdReports = standIn_.holdResizes = true;
  Asked asked;
  ASSERT_TRUE(waitOnGui([&] { return standIn_.heldMaximum; }, kMustHappenMs));
  standIn_.holdReports = standIn_.holdResizes = false;
  windowSystemSets(Qt::WindowNoState);
  const std::optional<FrameAnswer> answer = asked.take();
  ASSERT_TRUE(answer);
  const FrameAnswer& a = *answer;
  EXPECT_FALSE(a.answered);
  EXPECT_EQ(a.state, Qt::WindowNoState);
  EXPECT_EQ(text(a.frame.size()), text(outer().size()));
  EXPECT_NE(text(a.frame.size()), text(kScreen));
}

// The title bar's restore, as the window system gives the frame back: smaller than the frame's
// own size, it takes that size; otherwise it keeps what it was given. Maximised again, it fills
// the screen.
TEST_F(FrameAnswerTest, ARestoredFrameTakesItsOwnSizeWhereTheWindowSystemGivesLess) {
  const QSize given = outer().size();  // the offscreen platform gives back the size it had
  const struct {
    const char* name;
    QSize own;
    QSize restored;
  } cases[] = {
      {"own size larger", QSize(700, 600), QSize(700, 600)},
      {"own size taller only", QSize(given.width() - 40, 700), QSize(given.width() - 40, 700)},
      {"own size smaller", given - QSize(40, 40), given},
      {"no own size", QSize(), given},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    setFrameNormalSize(c.own);
    ASSERT_TRUE(maximizeFrame().answered);
    ASSERT_EQ(text(outer().size()), text(kScreen));
    const int reports = standIn_.passedReports;
    runOnGui([] { frameWindow()->windowHandle()->setWindowState(Qt::WindowNoState); });
    ASSERT_TRUE(waitOnGui([&] { return standIn_.passedReports > reports; }, kMustHappenMs));
    EXPECT_TRUE(waitOnGui([&] { return outer().size() == c.restored; }, kMustHappenMs))
        << "restored to " << text(outer().size());
    flushGui();
    flushGui();
    EXPECT_EQ(text(outer().size()), text(c.restored)) << "the frame changed its size later";
    runOnGui([] { frameWindow()->windowHandle()->setWindowState(Qt::WindowMaximized); });
    EXPECT_TRUE(waitOnGui([] { return outer().size() == kScreen; }, kMustHappenMs));
    setFrameNormalSize(QSize());
    ASSERT_TRUE(backInOwnSize());
  }
}

}  // namespace
}  // namespace vexa
