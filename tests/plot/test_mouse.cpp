// The mouse of the graphics window with scripted and delivered events: what each click starts
// (recorded through the mouse hooks) and what the modal wait returns.

#include <atomic>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "common/records.h"
#include "platform/executor.h"
#include "platform/mouse.h"
#include "platform/test_mode.h"
#include "plot/boxes.h"
#include "plot/curves.h"
#include "plot/mouse_callback.h"
#include "plot/panel_gestures.h"
#include "platform/gui.h"
#include "plot_fixture.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

class Mouse : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    testmode::reset();
    resetMouseHooks();
    useCurves();
    std::vector<double> x, y;
    for (int i = 0; i < 400; ++i) {
      x.push_back(1000.0 + 0.5 * i);
      y.push_back(100.0 + i % 7);
    }
    loadData(x, y);
    DEFINEBOXES();
    show(51, 250);
    MouseHooks& h = mouseHooks();
    h.session = [this](int code, int icmd) {
      sessions.emplace_back(code, icmd);
      return true;
    };
    h.action = [this](std::function<void()> a) {
      ++actions;
      a();
      return true;
    };
    h.ZORNIK = [this](int code) { nested.push_back(code); };
    h.WR2TB = [this](int mode, std::string_view line, int) {
      if (mode == 0) lines.emplace_back(line);
    };
  }
  void TearDown() override {
    resetMouseHooks();
    PlotTest::TearDown();
  }
  // Window pixels of a point in plot units.
  static std::pair<int, int> at(double x, double y) {
    const Records& r = records();
    const PLOTFRAME& f = r.plotframe;
    const PLOTSCALE& s = r.plotscale;
    const int px = f.IX0 + static_cast<int>(std::lround((x - s.XLOW) * s.XSCALE));
    const int py = f.IY0 + static_cast<int>(std::lround((y - s.YLOW) * s.YSCALE));
    return {px, f.IWINH - py};
  }
  static std::pair<int, int> centre(const Array1<int, 4>& b) {
    return {(b(1) + b(3)) / 2, (b(2) + b(4)) / 2};
  }
  static void click(int event, int keystate, std::pair<int, int> p) {
    MOUSECB1(0, event, keystate, p.first, p.second);
  }

  std::vector<std::pair<int, int>> sessions;
  std::vector<int> nested;
  std::vector<std::string> lines;
  int actions = 0;
};

// Holds the executor with a command until released.
class RunningCommand {
 public:
  RunningCommand() {
    submitCommand(7, [this](int) {
      while (!release_.load()) std::this_thread::yield();
    });
  }
  ~RunningCommand() {
    release_ = true;
    waitExecutorIdle(kMustHappenMs);
  }

 private:
  std::atomic<bool> release_{false};
};

TEST_F(Mouse, DoubleClickInThePlotStartsTheQuickFitAtItsX) {
  const auto p = at(1060.0, 101.0);
  click(kLeftDouble, 1, p);
  ASSERT_EQ(sessions, (std::vector<std::pair<int, int>>{{50, 0}}));
  const PlotControl& pc = records().plotcontrol;
  EXPECT_NEAR(pc.XDCLICK, 1060.0, 1.0 / records().plotscale.XSCALE);
  EXPECT_EQ(pc.IXDCLICK, p.first);
  EXPECT_EQ(pc.IYDCLICK, p.second);
}

TEST_F(Mouse, DoubleClickDoesNothingWithShiftCtrlOrARunningCommandOrOutside) {
  click(kLeftDouble, 5, at(1060.0, 101.0));
  click(kLeftDouble, 9, at(1060.0, 101.0));
  click(kLeftDouble, 1, {5, 5});
  {
    RunningCommand busy;
    click(kLeftDouble, 1, at(1060.0, 101.0));
  }
  records().menustate.MENUSBUSY = true;
  click(kLeftDouble, 1, at(1060.0, 101.0));
  records().menustate.MENUSBUSY = false;
  EXPECT_TRUE(sessions.empty());
  EXPECT_EQ(records().plotcontrol.XDCLICK, 0.0);
}

TEST_F(Mouse, YMaximumBoxes) {
  Records& r = records();
  PLOTSCALE& ps = r.plotscale;
  const double yhigh = ps.YHIGH;
  click(kLeftDown, 1, centre(r.boxtable.IBOXB));
  EXPECT_DOUBLE_EQ(ps.YMAXREQ, 2.0 * yhigh);
  click(kLeftDown, 5, centre(r.boxtable.IBOXA));
  EXPECT_DOUBLE_EQ(ps.YMAXREQ, 0.0) << "Shift: automatic";
  // Halving would put the top at or below the bottom: nothing happens.
  ps.YLOW = 0.6 * ps.YHIGH;
  const int before = actions;
  click(kLeftDown, 1, centre(r.boxtable.IBOXA));
  EXPECT_EQ(actions, before);
  EXPECT_DOUBLE_EQ(ps.YMAXREQ, 0.0);
}

// Box A and box B compare, halve and double data values on both scales, as the Y-range
// commands do; on a log plot YHIGH and YLOW are logarithms.
TEST_F(Mouse, YMaximumBoxesWorkInDataUnitsOnBothScales) {
  struct Case {
    const char* what;
    bool log, halve;
    double yhigh, ylow;
    double want;  // -1: nothing happens
  } cases[] = {
      {"linear, half", false, true, 100.0, 40.0, 50.0},
      {"linear, half at the bottom", false, true, 100.0, 50.0, -1},
      {"linear, double", false, false, 100.0, 40.0, 200.0},
      {"log, half of e above e^0.4 is not", true, true, 1.0, 0.4, -1},
      {"log, half", true, true, 1.0, -1.0, 0.5 * std::exp(1.0)},
      {"log, double", true, false, 1.0, 0.4, 2.0 * std::exp(1.0)},
  };
  Records& r = records();
  PLOTSCALE& ps = r.plotscale;
  for (const Case& c : cases) {
    ps.LOGPLOT = c.log;
    ps.YHIGH = c.yhigh;
    ps.YLOW = c.ylow;
    ps.YMAXREQ = -1;
    const int before = actions;
    click(kLeftDown, 1, centre(c.halve ? r.boxtable.IBOXA : r.boxtable.IBOXB));
    if (c.want < 0) {
      EXPECT_EQ(actions, before) << c.what;
      EXPECT_EQ(ps.YMAXREQ, -1) << c.what;
    } else {
      EXPECT_EQ(actions, before + 1) << c.what;
      EXPECT_NEAR(ps.YMAXREQ, c.want, 1e-12) << c.what;
    }
  }
}

TEST_F(Mouse, ArrowBoxesPushTheRangeAndMove) {
  Records& r = records();
  ASSERT_TRUE(r.boxtable.BOXCSHOWN);
  ASSERT_TRUE(r.boxtable.BOXDSHOWN);
  struct Case {
    const char* what;
    bool left;
    int keystate;
    int icmd;
  } cases[] = {{"left", true, 1, 177},
               {"left, Shift: half", true, 5, 178},
               {"right", false, 1, 77},
               {"right, Shift: half", false, 5, 179}};
  int depth = r.xundostack.NXUNDO;
  for (const Case& c : cases) {
    sessions.clear();
    click(kLeftDown, c.keystate, centre(c.left ? r.boxtable.IBOXC : r.boxtable.IBOXD));
    EXPECT_EQ(sessions, (std::vector<std::pair<int, int>>{{13, c.icmd}})) << c.what;
    EXPECT_EQ(r.xundostack.NXUNDO, ++depth) << c.what;
    EXPECT_EQ(r.xundostack.IXUFIRST(depth), 51) << c.what;
    EXPECT_EQ(r.xundostack.IXULAST(depth), 250) << c.what;
  }
  sessions.clear();
  RunningCommand busy;
  click(kLeftDown, 5, centre(r.boxtable.IBOXC));
  EXPECT_TRUE(sessions.empty()) << "nothing while a command runs";
  EXPECT_EQ(r.xundostack.NXUNDO, depth);
}

TEST_F(Mouse, ShiftClickShowsThePlotCoordinates) {
  const auto p = at(1070.0, 104.0);
  click(kLeftDown, 5, p);
  ASSERT_EQ(lines.size(), 3u);
  const PLOTSCALE& s = records().plotscale;
  const double x = (p.first - records().plotframe.IX0) / s.XSCALE + s.XLOW;
  char want[32];
  std::snprintf(want, sizeof want, "X(plot):%13.4f", x);
  EXPECT_EQ(lines[0], want);
  EXPECT_EQ(lines[1].substr(0, 8), "Y(plot):");
  EXPECT_EQ(lines[1].size(), 21u);
  EXPECT_NEAR(std::stod(lines[1].substr(8)), 104.0, 1.0 / s.YSCALE);
  EXPECT_EQ(lines[2], "");
  EXPECT_NEAR(records().plotcontrol.XCLICK, x, 1e-9);
}

TEST_F(Mouse, CtrlClickAsksForTheClosestPoint) {
  click(kLeftDown, 9, at(1070.0, 104.0));
  EXPECT_EQ(sessions, (std::vector<std::pair<int, int>>{{39, 0}}));
  sessions.clear();
  click(kLeftDown, 1, at(1070.0, 104.0));
  EXPECT_TRUE(sessions.empty()) << "a plain click does nothing";
}

struct WaitCase {
  const char* what;
  int mode;
  int event;
  int keystate;
  int kind;
};

TEST_F(Mouse, ZormusGivesTheClickKind) {
  const WaitCase cases[] = {
      {"left", 1, kLeftDown, 1, 1},
      {"left, Shift", 1, kLeftDown, 5, 11},
      {"left, Ctrl", 1, kLeftDown, 9, 111},
      {"left, Shift and Ctrl", 1, kLeftDown, 13, 1},
      {"right, Shift", 2, kRightDown, 6, 12},
      {"right, Ctrl", 2, kRightDown, 10, 112},
      {"either: right", 3, kRightDown, 2, 2},
      {"either: left, Ctrl", 3, kLeftDown, 9, 111},
      {"either with Shift and Ctrl", 3, kRightDown, 14, 3},
  };
  const auto p = at(1080.0, 103.0);
  for (const WaitCase& c : cases) {
    testmode::pushMouse({0, c.event, c.keystate, p.first, p.second});
    int mode = c.mode;
    double x = 0, y = 0;
    ZORMUS(mode, x, y);
    EXPECT_EQ(mode, c.kind) << c.what;
    EXPECT_NEAR(x, 1080.0, 1.0 / records().plotscale.XSCALE) << c.what;
    EXPECT_NEAR(y, 103.0, 1.0 / records().plotscale.YSCALE) << c.what;
  }
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDown)) << "MOUSECB1 is back";
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDouble));
}

TEST_F(Mouse, ZormusRestrictsToThePlotUnlessMinusThree) {
  const auto outside = std::make_pair(5, 5);
  const auto inside = at(1080.0, 103.0);
  testmode::pushMouse({0, kLeftDown, 1, outside.first, outside.second});
  testmode::pushMouse({0, kLeftDown, 1, inside.first, inside.second});
  int mode = 3;
  double x = 0, y = 0;
  ZORMUS(mode, x, y);
  EXPECT_EQ(mode, 1);
  EXPECT_NEAR(x, 1080.0, 1.0 / records().plotscale.XSCALE);

  testmode::pushMouse({0, kRightDown, 2, outside.first, outside.second});
  mode = -3;
  ZORMUS(mode, x, y);
  EXPECT_EQ(mode, 2);
  const Records& r = records();
  EXPECT_NEAR(x, (5 - r.plotframe.IX0) / r.plotscale.XSCALE + r.plotscale.XLOW, 1e-9);
}

TEST_F(Mouse, ZormusYBoxesChangeTheMaximumAndTheWaitGoesOn) {
  const Records& r = records();
  const auto b = centre(r.boxtable.IBOXB);
  const auto a = centre(r.boxtable.IBOXA);
  const auto inside = at(1080.0, 103.0);
  testmode::pushMouse({0, kLeftDown, 1, b.first, b.second});
  testmode::pushMouse({0, kLeftDown, 5, b.first, b.second});
  testmode::pushMouse({0, kRightDown, 2, a.first, a.second});
  testmode::pushMouse({0, kLeftDown, 1, inside.first, inside.second});
  int mode = 3;
  double x = 0, y = 0;
  ZORMUS(mode, x, y);
  EXPECT_EQ(nested, (std::vector<int>{45, 44, 46}));
  EXPECT_EQ(mode, 1);
}

TEST_F(Mouse, ZormusWithoutAClickReturnsNone) {
  testmode::setWaitLimitMs(50);  // no click must come
  int mode = 3;
  double x = 7, y = 8;
  ZORMUS(mode, x, y);
  testmode::setWaitLimitMs(kMustHappenMs);
  EXPECT_EQ(mode, 0);
  EXPECT_EQ(x, 7);
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDown));
}


TEST_F(Mouse, ReturnToEditorButtonResumesTheEditor) {
  EditorWords& e = records().editorwords;
  e.BTNSHOWN = true;
  e.IEDACTIVE = 2;
  e.IBTNRECT(1) = 300;
  e.IBTNRECT(2) = 20;
  e.IBTNRECT(3) = 380;
  e.IBTNRECT(4) = 40;
  int resumed = 0;
  mouseHooks().resumeEditor = [&](int editor) { resumed = editor; };
  MOUSECB1(0, kLeftDown, 9, 340, 30);  // any key state
  EXPECT_EQ(resumed, 2);
  EXPECT_EQ(e.BTNRESUME.load(), 1);
  EXPECT_FALSE(e.BTNSHOWN.load());
  EXPECT_EQ(canvas->ops.back().kind, "polygon");
  EXPECT_EQ(canvas->ops.back().pts.size(), 5u);
  resumed = 0;
  MOUSECB1(0, kLeftDown, 1, 340, 30);
  EXPECT_EQ(resumed, 0) << "the button is gone";
}

TEST_F(Mouse, PanelClicksThatDoNothing) {
  TextPanel& p = records().textpanel;
  int cleared = 0;
  mouseHooks().WR2TB = [&](int mode, std::string_view, int) { cleared += mode == -3; };
  MOUSECB1(0, kLeftDown, 9, 10 * 8, 100);
  EXPECT_EQ(cleared, 0) << "Ctrl+click on an empty panel";
  p.TBCOUNT = 10;
  p.TBTOP = 1;
  p.TBBOT = 10;
  records().publayout.IPUBSCREEN = 1;
  MOUSECB1(0, kLeftDown, 9, 10 * 8, 100);
  EXPECT_EQ(cleared, 0) << "Ctrl+click in the publication layout";
  records().publayout.IPUBSCREEN = 0;
  MOUSECB1(0, kLeftDown, 1, 8, 16 * 10 + 3);  // row 11, below the last line
  MOUSECB1(0, kLeftDown, 1, 8, 16 * 56 + 3);  // the last text row
  EXPECT_FALSE(panelGestureLive());
  MOUSECB1(0, kLeftDown, 1, 8, 16 * 4 + 3);  // row 5: line 5
  EXPECT_TRUE(panelGestureLive()) << "select and copy runs";
  deliverMouseEvent(0, kLeftUp, 0, 8, 16 * 4 + 3);
  ASSERT_TRUE(waitOnGui([] { return !panelGestureLive(); }, kMustHappenMs));
  MOUSECB1(0, kLeftDown, 9, 10 * 8, 100);
  EXPECT_EQ(cleared, 1);
}

}  // namespace
}  // namespace vexa::test
