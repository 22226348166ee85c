// The command door and the mouse of the graphics window on the real executor and text panel:
// commands never overlap, the plot stays live while a command waits for a click, and the
// panel's jumps and pages.

#include <atomic>
#include <string>

#include "platform/executor.h"
#include "platform/gui.h"
#include "session_fixture.h"
#include "zornik_seam.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

class Door : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    {
      std::lock_guard lock(zornikMutex());
      zornikCalls().clear();
    }
    zornikAction() = nullptr;
    std::vector<double> y;
    for (int i = 0; i < 40; ++i) y.push_back(10.0 + (i % 5));
    load(y);
    show(1, 40);
  }
  void TearDown() override {
    testmode::setWaitLimitMs(kMustHappenMs);
    waitExecutorIdle(kMustHappenMs);
    zornikAction() = nullptr;
    SessionTest::TearDown();
  }
  static std::vector<int> calls() {
    std::lock_guard lock(zornikMutex());
    return zornikCalls();
  }
};

TEST_F(Door, WhileAMarkingWaitsThePlotStaysLiveMenusQueueAndTheMouseIsDropped) {
  testmode::setWaitLimitMs(kMustHappenMs);
  ASSERT_TRUE(runFitCommand('S', CommandOrigin::Menu));
  ASSERT_TRUE(waitOnGui([] { return mouseWaitPending(); }, kMustHappenMs));
  EXPECT_EQ(shownStatusText(), "Click Mouse to the Left of the First Peak to be Included");

  // The GUI thread is free: it redraws the plot while the command waits.
  std::atomic<bool> redrawn{false};
  postToGui([&] {
    CLEAR02(2);
    redrawn = true;
  });
  EXPECT_TRUE(waitOnGui([&] { return redrawn.load(); }, kMustHappenMs));

  EXPECT_TRUE(runFitCommand('D', CommandOrigin::Menu)) << "a menu command queues";
  const auto p = at(20.0, 11.0);
  deliverMouseEvent(0, kLeftDouble, 1, p.first, p.second);
  EXPECT_FALSE(runSessionCommand(50, CommandOrigin::Mouse)) << "a mouse command is dropped";
  EXPECT_FALSE(runFitCommand('P', CommandOrigin::Mouse));

  deliverMouseEvent(0, kLeftDown, 1, p.first, p.second);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(fitSession().ICLICK, 20) << "the start was marked";
  EXPECT_EQ(records().fitstate.IFIRST, 1) << "then the queued reset ran";
  EXPECT_TRUE(calls().empty());
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDouble));
}

TEST_F(Door, MouseCommandsReachTheSessionRoutineWithTheirFitCode) {
  std::atomic<int> icmdSeen{0};
  zornikAction() = [&](int) { icmdSeen = records().cmdword.ICMD; };
  const auto p = at(20.0, 11.0);
  deliverMouseEvent(0, kLeftDouble, 1, p.first, p.second);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(calls(), std::vector<int>{50});
  EXPECT_NEAR(records().plotcontrol.XDCLICK, 20.0, 1.0 / records().plotscale.XSCALE);

  records().plotscale.IPLOT1 = 5;  // box C is shown from a range that does not start at 1
  records().boxtable.BOXCSHOWN = true;
  const Array1<int, 4>& c = records().boxtable.IBOXC;
  deliverMouseEvent(0, kLeftDown, 5, (c(1) + c(3)) / 2, (c(2) + c(4)) / 2);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(calls(), (std::vector<int>{50, 13}));
  EXPECT_EQ(icmdSeen.load(), 178);
  EXPECT_EQ(records().xundostack.NXUNDO, 1);
}

// Every editor bar raises MENUSBUSY: only the quick fit waits for it. The Y-max boxes and the
// Shift and Ctrl clicks act; an open Set/Fix session keeps its fit range from boxes C, D and E.
TEST_F(Door, WhileAnEditorBarIsUpThePlotBoxesAndClicksAct) {
  struct Bar {
    const char* what;
    int editor;  // IEDACTIVE
    bool rangeMoves;
  } bars[] = {{"peak-list editor", 1, true},
              {"Set/Fix editor", 2, false},
              {"Total Fit Result", 0, true}};
  Records& r = records();
  BOXTABLE& bt = r.boxtable;
  auto clickBox = [](const Array1<int, 4>& b, int keystate = 1) {
    deliverMouseEvent(0, kLeftDown, keystate, (b(1) + b(3)) / 2, (b(2) + b(4)) / 2);
    return waitExecutorIdle(kMustHappenMs);
  };
  const auto p = at(20.0, 11.0);
  for (const Bar& b : bars) {
    SCOPED_TRACE(b.what);
    {
      std::lock_guard lock(zornikMutex());
      zornikCalls().clear();
    }
    r.menustate.MENUSBUSY = true;
    r.editorwords.IEDACTIVE = b.editor;
    const int undo = r.xundostack.NXUNDO;

    const double top = r.plotscale.YHIGH;
    ASSERT_TRUE(clickBox(bt.IBOXB));
    EXPECT_DOUBLE_EQ(r.plotscale.YMAXREQ, 2.0 * top) << "box B doubles";
    ASSERT_TRUE(clickBox(bt.IBOXA, 9));
    EXPECT_EQ(r.plotscale.YMAXREQ, 0.0) << "box A with Ctrl: automatic";

    deliverMouseEvent(0, kLeftDown, 9, p.first, p.second);
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
    EXPECT_EQ(calls(), std::vector<int>{39}) << "Ctrl+click: the closest point";
    const int lines = r.textpanel.TBCOUNT;
    deliverMouseEvent(0, kLeftDown, 5, p.first, p.second);
    EXPECT_EQ(r.textpanel.TBCOUNT, lines + 3) << "Shift+click: the coordinate block";
    EXPECT_EQ(r.textpanel.TBLINE(lines + 1).substr(0, 8), "X(plot):");
    deliverMouseEvent(0, kLeftDouble, 1, p.first, p.second);
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
    EXPECT_EQ(calls(), std::vector<int>{39}) << "the quick fit waits";

    bt.BOXCSHOWN = bt.BOXDSHOWN = bt.BOXESHOWN = true;  // as after a zoom; the redraws hid them
    ASSERT_TRUE(clickBox(bt.IBOXC));
    ASSERT_TRUE(clickBox(bt.IBOXD, 5));
    ASSERT_TRUE(clickBox(bt.IBOXE));
    if (b.rangeMoves) {
      EXPECT_EQ(calls(), (std::vector<int>{39, 13, 13, 36}));
      EXPECT_EQ(r.xundostack.NXUNDO, undo + 2);
    } else {
      EXPECT_EQ(calls(), std::vector<int>{39}) << "boxes C, D and E wait for the session";
      EXPECT_EQ(r.xundostack.NXUNDO, undo) << "nothing pushed";
      EXPECT_FALSE(runSessionCommand(13, CommandOrigin::Mouse, 177));
    }
  }
  r.menustate.MENUSBUSY = false;
  r.editorwords.IEDACTIVE = 0;
}

class PanelMouse : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    load(std::vector<double>(40, 10.0));
    show(1, 40);
    std::lock_guard lock(textPanelMutex());
    TextPanel& p = records().textpanel;
    for (int i = 1; i <= 200; ++i) {
      std::string t = i == 100 ? "Func  1" : i == 150 ? "Poly 2" : i == 50 ? "Func  3" : "line " + std::to_string(i);
      t.resize(22, ' ');
      p.TBLINE(i) = t;
    }
    p.TBCOUNT = 200;
    setView(101, 150);
    records().boxtable.SCBARSHOWN = true;
    MOVESC(records().boxtable.ITRACKTOP + 20);  // room in the shaft above and below the thumb
  }
  static void setView(int top, int bottom) {
    records().textpanel.TBTOP = top;
    records().textpanel.TBBOT = bottom;
  }
  static void clickBox(const Array1<int, 4>& b, int keystate = 1) {
    MOUSECB1(0, kLeftDown, keystate, (b(1) + b(3)) / 2, (b(2) + b(4)) / 2);
  }
  static void clickShaft(bool above) {
    const BOXTABLE& bt = records().boxtable;
    const int y = above ? (bt.IBOXUP(4) + bt.IBOXTHUMB(2)) / 2 : (bt.IBOXTHUMB(4) + bt.IBOXDOWN(2)) / 2;
    MOUSECB1(0, kLeftDown, 1, bt.IBOXUP(1) + 3, y);
  }
  static std::pair<int, int> view() {
    return {records().textpanel.TBTOP, records().textpanel.TBBOT};
  }
};

TEST_F(PanelMouse, CtrlOnTheArrowsJumpsToTheEndsAndUnlocks) {
  const BOXTABLE& bt = records().boxtable;
  clickBox(bt.IBOXUP, 9);
  EXPECT_EQ(view(), std::make_pair(1, 50));
  EXPECT_FALSE(records().textpanel.TBLOCK.load());
  EXPECT_EQ(bt.IBOXTHUMB(2), bt.ITRACKTOP);
  clickBox(bt.IBOXDOWN, 9);
  EXPECT_EQ(view(), std::make_pair(151, 200));
  EXPECT_FALSE(records().textpanel.TBLOCK.load());
}

TEST_F(PanelMouse, ShaftPagesBetweenResultBlocks) {
  clickShaft(true);
  EXPECT_EQ(view(), std::make_pair(100, 149));
  MOVESC(records().boxtable.ITRACKTOP + 20);
  clickShaft(true);
  EXPECT_EQ(view(), std::make_pair(50, 99));
  MOVESC(records().boxtable.ITRACKTOP + 20);
  clickShaft(true);
  EXPECT_EQ(view(), std::make_pair(50, 99)) << "no block above: nothing moves";

  setView(1, 50);
  MOVESC(records().boxtable.ITRACKTOP + 20);
  clickShaft(false);
  EXPECT_EQ(view(), std::make_pair(50, 99));
  MOVESC(records().boxtable.ITRACKTOP + 20);
  clickShaft(false);
  EXPECT_EQ(view(), std::make_pair(100, 149)) << "the block right below is skipped";
  MOVESC(records().boxtable.ITRACKTOP + 20);
  clickShaft(false);
  EXPECT_EQ(view(), std::make_pair(151, 200)) << "no further block: the newest lines";
  EXPECT_FALSE(records().textpanel.TBLOCK.load());
}

TEST_F(PanelMouse, AGestureWaitsForTheWriterWithoutBlocking) {
  records().textpanel.TBBUSY = true;
  clickBox(records().boxtable.IBOXUP, 9);
  EXPECT_EQ(view(), std::make_pair(101, 150)) << "returned at once";
  records().textpanel.TBBUSY = false;
  EXPECT_TRUE(waitOnGui([] { return records().textpanel.TBTOP == 1; }, kMustHappenMs));
  EXPECT_FALSE(records().textpanel.TBLOCK.load());
}

TEST_F(PanelMouse, CtrlClickOnThePanelTextClearsIt) {
  MOUSECB1(0, kLeftDown, 9, 10 * 8, 100);
  EXPECT_EQ(records().textpanel.TBCOUNT, 0);
}

}  // namespace
}  // namespace vexa::test
