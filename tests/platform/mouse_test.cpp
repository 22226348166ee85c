#include "platform/mouse.h"

#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/statusbar.h"
#include "platform/unit_view.h"

#include "fixture.h"
#include "tests/frame_click.h"
#include "tests/wait_bound.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

#include <atomic>
#include <thread>

namespace vexa {
namespace {

using MouseTest = FrameTest;

TEST_F(MouseTest, WaitOnTheGuiThreadReturnsScriptedEvents) {
  testmode::pushMouse({0, kRightDown, kKeyRight | kKeyShift, 120, 45});
  const MouseHit hit = waitMouseEvent(kLeftDown | kRightDown);
  ASSERT_TRUE(hit.ok());
  EXPECT_EQ(hit.event, kRightDown);
  EXPECT_EQ(hit.keystate, kKeyRight | kKeyShift);
  EXPECT_EQ(hit.x, 120);
  EXPECT_EQ(hit.y, 45);
  EXPECT_EQ(hit.unit, 0);
}

TEST_F(MouseTest, WaitOnAWorkerReturnsScriptedEvents) {
  testmode::pushMouse({0, kLeftDown, kKeyLeft, 7, 8});
  std::atomic<bool> done{false};
  MouseHit hit;
  std::thread t([&] {
    hit = waitMouseEvent(kLeftDown);
    done = true;
  });
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  t.join();
  EXPECT_EQ(hit.event, kLeftDown);
  EXPECT_EQ(hit.x, 7);
}

TEST_F(MouseTest, ScriptedEventsOutsideTheSetGoToTheRoutines) {
  std::vector<int> routed;
  registerMouseEvent(0, kMove,
                     [&](int, int ev, int, int, int y) { routed.push_back(ev * 1000 + y); });
  testmode::pushMouse({0, kMove, 0, 1, 5});
  testmode::pushMouse({0, kLeftDown, kKeyLeft, 1, 6});
  const MouseHit hit = waitMouseEvent(kLeftDown);
  EXPECT_EQ(hit.y, 6);
  EXPECT_EQ(routed, (std::vector<int>{kMove * 1000 + 5}));
  unregisterMouseEvent(0, kMove);
}

TEST_F(MouseTest, OneRoutinePerUnitAndEventKind) {
  std::vector<std::string> calls;
  registerMouseEvent(0, kLeftDown | kLeftDouble, [&](int, int ev, int, int, int) {
    calls.push_back("cb1:" + std::to_string(ev));
  });
  registerMouseEvent(0, kLeftUp | kMove, [&](int, int ev, int, int, int) {
    calls.push_back("up:" + std::to_string(ev));
  });
  deliverMouseEvent(0, kLeftDown, kKeyLeft, 1, 1);
  deliverMouseEvent(0, kLeftUp, 0, 1, 1);
  deliverMouseEvent(0, kLeftDouble, kKeyLeft, 1, 1);
  deliverMouseEvent(31, kLeftDown, kKeyLeft, 1, 1);  // another unit: nobody
  unregisterMouseEvent(0, kLeftUp | kMove);          // leaves the first routine alone
  deliverMouseEvent(0, kLeftUp, 0, 1, 1);
  deliverMouseEvent(0, kLeftDown, kKeyLeft, 1, 1);
  EXPECT_EQ(calls, (std::vector<std::string>{"cb1:1", "up:2", "cb1:4", "cb1:1"}));
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDown));
  EXPECT_FALSE(mouseEventRegistered(0, kLeftUp));
  unregisterMouseEvent(0, kLeftDown | kLeftDouble);
}

TEST_F(MouseTest, AClickInTheWindowAnswersAWorkersWaitAndShowsThePrompt) {
  setStatusText(StatusText::MouseWait, "Click the peak");
  std::atomic<bool> done{false};
  MouseHit hit;
  std::thread t([&] {
    hit = waitMouseEvent(kLeftDown, 0);
    done = true;
  });
  // The worker shows the prompt just after it joins the waiters.
  ASSERT_TRUE(
      waitOnGui([] { return mouseWaitPending() && shownStatusText() == "Click the peak"; }, kMustHappenMs));
  deliverMouseEvent(31, kLeftDown, kKeyLeft, 1, 1);  // other unit: not for this wait
  deliverMouseEvent(0, kLeftDown, kKeyLeft | kKeyCtrl, 33, 44);
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  t.join();
  EXPECT_EQ(hit.keystate, kKeyLeft | kKeyCtrl);
  EXPECT_EQ(hit.x, 33);
  EXPECT_NE(shownStatusText(), "Click the peak");
}

TEST_F(MouseTest, AClickOnTheMenuBarDuringACapturedWaitOpensTheMenuAndTheWaitGoesOn) {
  // A window of this unit that another test left open keeps its size and buffer: the click
  // below must land on a canvas of the size made here.
  closeUnit(kGraphicsUnit);
  // A frame that another test left small would hide it: the frame gets its size here too.
  ASSERT_TRUE(setFramePlacement(100, 100, 800, 600));
  ASSERT_TRUE(setUnitConfig(kGraphicsUnit, UnitConfig{}));
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  const int help = menuCount() + 1;
  ASSERT_TRUE(insertMenuItem(help, 0, MenuState::Enabled, "Help", nullptr));
  ASSERT_TRUE(appendMenuItem(help, MenuState::Enabled, "Help: Text Output", [](bool) {}));
  // A "Help" that an earlier test left last on the bar is not this one: the rebuild must run.
  flushGui();
  QMenuBar* bar = frameWindow()->menuBar();
  ASSERT_EQ(bar->actions().size(), help);
  ASSERT_EQ(bar->actions().back()->text(), "Help");
  std::atomic<bool> done{false};
  MouseHit hit;
  std::thread t([&] {
    captureMouse(kGraphicsUnit);
    hit = waitMouseEvent(kLeftDown | kRightDown, kGraphicsUnit);
    releaseMouseCapture();
    done = true;
  });
  struct Join {
    std::thread& t;
    ~Join() {
      cancelMouseWaits();
      if (t.joinable()) t.join();
    }
  } join{t};
  ASSERT_TRUE(waitOnGui([] { return mouseWaitPending() && QWidget::mouseGrabber(); }, kMustHappenMs));

  const QRect title = bar->actionGeometry(bar->actions().back());
  test::clickFrameAt(bar->mapTo(frameWindow(), title.center()));
  QWidget* menu = QApplication::activePopupWidget();
  EXPECT_NE(menu, nullptr) << "the Help menu opened";
  if (menu) menu->close();
  EXPECT_FALSE(waitOnGui([&] { return done.load(); }, 100)) << "the menu bar is not a plot point";
  EXPECT_TRUE(mouseWaitPending()) << "the wait goes on";

  QWidget* canvas = detail::canvasOf(kGraphicsUnit);
  test::clickFrameAt(canvas->mapTo(frameWindow(), QPoint(40, 30)));
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  t.join();
  EXPECT_EQ(hit.event, kLeftDown);
  EXPECT_EQ(hit.x, 40);
  EXPECT_EQ(hit.y, 30);
  deleteMenuItem(help, 0);
  closeUnit(kGraphicsUnit);
}

TEST_F(MouseTest, AClickAnswersAWaitOnTheGuiThread) {
  postToGui([] { deliverMouseEvent(0, kRightDown, kKeyRight, 3, 4); });
  const MouseHit hit = waitMouseEvent(kRightDown);
  EXPECT_EQ(hit.event, kRightDown);
}

TEST_F(MouseTest, WaitsFailWhenTheFrameCloses) {
  std::atomic<bool> done{false};
  MouseHit hit{1, 0, 0, 0, 0};
  std::thread t([&] {
    hit = waitMouseEvent(kLeftDown);
    done = true;
  });
  ASSERT_TRUE(waitOnGui([] { return mouseWaitPending(); }, kMustHappenMs));
  stopProgram();
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  t.join();
  EXPECT_FALSE(hit.ok());
  EXPECT_TRUE(shuttingDown());
  // Callers that retry get the failure at once.
  EXPECT_FALSE(waitMouseEvent(kLeftDown).ok());
  EXPECT_EQ(testmode::unanswered(), 0);
}

}  // namespace
}  // namespace vexa
