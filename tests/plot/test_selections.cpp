// The rubber-band rectangle and the row-range selection on scripted mouse events: the
// result in SELRECT, what stays on the screen and what is put back.

#include <gtest/gtest.h>

#include <vector>

#include "common/colscheme.h"
#include "common/records.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/surface.h"
#include "platform/test_mode.h"
#include "plot/hooks.h"
#include "plot/mouse_callback.h"
#include "plot/selections.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

constexpr ColorRef kWhite = rgb(255, 255, 255);
ColorRef red() { return static_cast<ColorRef>(COLORTAB(4)); }

struct Ev {
  int event, keystate, x, y;
};

class Selections : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetPlotHooks();
    testmode::enable();
    Surface& s = surface(0);
    s.resize(300, 200);
    s.setBkColorRGB(kWhite);
    s.clear();
    SELRECT& sel = records().selrect;
    sel.ISELAREA(1) = 10;
    sel.ISELAREA(2) = 10;
    sel.ISELAREA(3) = 200;
    sel.ISELAREA(4) = 150;
    plotHooks().GRAYMENUS = [this] { ++grayed; };
    plotHooks().ENABLEMENUS = [this] { ++enabled; };
  }
  void TearDown() override {
    resetPlotHooks();
    testmode::setWaitLimitMs(kMustHappenMs);
    testmode::enable();
  }
  static void script(const std::vector<Ev>& events) {
    for (const Ev& e : events) testmode::pushMouse({0, e.event, e.keystate, e.x, e.y});
  }
  static std::vector<int> result() {
    const auto& r = records().selrect.ISELRES;
    return {r(1), r(2), r(3), r(4)};
  }
  int grayed = 0;
  int enabled = 0;
};

TEST_F(Selections, RubberBandTable) {
  const struct {
    const char* name;
    int colour;
    std::vector<Ev> events;
    std::vector<int> res;
    std::vector<QPoint> redPixels, whitePixels;
  } cases[] = {
      {"a press outside starts at the nearest point; the outline stays at the border", COLORTAB(4),
       {{kLeftDown, 1, 5, 5}, {kMove, 1, 300, 300}, {kLeftUp, 0, 300, 300}},
       {10, 10, 200, 150},
       {{100, 10}, {200, 100}, {10, 100}, {100, 150}},
       {{100, 100}}},
      {"press and release without a move draw nothing", COLORTAB(4),
       {{kLeftDown, 1, 50, 60}, {kLeftUp, 0, 50, 60}},
       {50, 60, 50, 60},
       {},
       {{50, 60}}},
      {"dragging up and to the left leaves the corners unordered", COLORTAB(4),
       {{kLeftDown, 1, 100, 100}, {kMove, 1, 50, 40}, {kLeftUp, 0, 50, 40}},
       {100, 100, 50, 40},
       {{75, 40}, {50, 70}},
       {}},
      {"each move puts back what the last outline covered", COLORTAB(4),
       {{kLeftDown, 1, 20, 20}, {kMove, 1, 100, 100}, {kMove, 1, 60, 60}, {kLeftUp, 0, 60, 60}},
       {20, 20, 60, 60},
       {{60, 40}},
       {{100, 50}, {50, 100}}},
      {"Shift while dragging ends the selection", COLORTAB(4),
       {{kLeftDown, 1, 20, 20}, {kMove, 1, 60, 60}, {kMove, 5, 80, 80}, {kMove, 1, 120, 120}},
       {20, 20, 80, 80},
       {{60, 40}},
       {{120, 70}}},
      {"a gray outline becomes red", COLORTAB(9),
       {{kLeftDown, 1, 20, 20}, {kMove, 1, 40, 40}, {kLeftUp, 0, 40, 40}},
       {20, 20, 40, 40},
       {{30, 20}},
       {}},
  };
  for (const auto& c : cases) {
    surface(0).clear();
    records().selrect.ISELCOLOR = c.colour;
    script(c.events);
    ASSERT_TRUE(GRAPHSELECT()) << c.name;
    EXPECT_EQ(result(), c.res) << c.name;
    for (QPoint p : c.redPixels) EXPECT_EQ(surface(0).getPixel(p.x(), p.y()), red()) << c.name;
    for (QPoint p : c.whitePixels) EXPECT_EQ(surface(0).getPixel(p.x(), p.y()), kWhite) << c.name;
    EXPECT_EQ(records().selrect.ISELCOLOR, COLORTAB(4)) << c.name;
    EXPECT_EQ(testmode::pendingMouse(), c.name[0] == 'S' ? 1u : 0u) << c.name;
    while (testmode::takeMouse()) {
    }
  }
}

TEST_F(Selections, LinesOfARowRange) {
  script({{kLeftDown, 1, 50, 5},
          {kLeftDown, 1, 50, 160},
          {kLeftDown, 1, 300, 40},
          {kMove, 1, 50, 60},
          {kMove, 1, 50, 80},
          {kLeftUp, 0, 50, 80}});
  ASSERT_TRUE(LINESELECT());
  EXPECT_EQ(result(), (std::vector<int>{10, 40, 200, 80})) << "presses outside the rows ignored, x not tested";
  Surface& s = surface(0);
  EXPECT_EQ(s.getPixel(10, 40), red()) << "the fixed line";
  EXPECT_EQ(s.getPixel(200, 40), red());
  EXPECT_EQ(s.getPixel(100, 80), red()) << "the last line";
  EXPECT_EQ(s.getPixel(100, 60), kWhite) << "the line of an earlier move put back";
  EXPECT_EQ(s.getPixel(9, 40), kWhite);
  EXPECT_EQ(grayed, 1);
  EXPECT_EQ(enabled, 1);
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDown)) << "MOUSECB1 registered again";
}

TEST_F(Selections, LinesDragUpwardAndClampToTheArea) {
  script({{kLeftDown, 1, 50, 100}, {kMove, 1, 50, 3}, {kLeftUp, 0, 50, 3}});
  ASSERT_TRUE(LINESELECT());
  EXPECT_EQ(result(), (std::vector<int>{10, 100, 200, 10}));
}

TEST_F(Selections, GrayedMenusStayGrayed) {
  records().menustate.MENUSBUSY = true;
  script({{kLeftDown, 1, 50, 40}, {kLeftUp, 0, 50, 40}});
  ASSERT_TRUE(LINESELECT());
  EXPECT_EQ(grayed, 0);
  EXPECT_EQ(enabled, 0) << "a command that grayed them";
  records().menustate.MENUSBUSY = false;
  resetMenus();
  insertMenuItem(1, 0, MenuState::Disabled, "&File", nullptr);
  script({{kLeftDown, 1, 50, 40}, {kLeftUp, 0, 50, 40}});
  ASSERT_TRUE(LINESELECT());
  EXPECT_EQ(enabled, 0) << "the first input runs with the menu bar disabled";
  EXPECT_EQ(menuState(1, 0), MenuState::Disabled);
  resetMenus();
}

TEST_F(Selections, FailedMouseWaitPutsEverythingBack) {
  testmode::setWaitLimitMs(20);  // the scripted drag must end without its release
  script({{kLeftDown, 1, 50, 40}, {kMove, 1, 50, 60}});
  EXPECT_FALSE(LINESELECT());
  Surface& s = surface(0);
  EXPECT_EQ(s.getPixel(100, 40), kWhite);
  EXPECT_EQ(s.getPixel(100, 60), kWhite);
  EXPECT_EQ(enabled, 1);
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDown));
  script({{kLeftDown, 1, 20, 20}, {kMove, 1, 60, 60}});
  EXPECT_FALSE(GRAPHSELECT());
  EXPECT_EQ(s.getPixel(60, 40), kWhite) << "the outline put back";
}

}  // namespace
}  // namespace vexa::test
