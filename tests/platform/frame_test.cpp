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
#include <QScrollBar>

#include <atomic>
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
