#include "shell/menu_state.h"

#include "command_fixture.h"

#include "shell/initialsettings.h"
#include "shell/menu_callbacks.h"
#include "tests/wait_bound.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <vector>

namespace vexa {
namespace {

// The whole bar as the model holds it: per item its place, text, state, identifier and the
// identifiers of a submenu.
std::vector<std::string> walk() {
  std::vector<std::string> out;
  for (int m = 1; m <= menuCount(); ++m)
    for (int i = 0; i <= menuItemCount(m); ++i) {
      std::string s = std::to_string(m) + "," + std::to_string(i) + " " + menuText(m, i) + " [" +
                      menuStateName(menuState(m, i)) + "] " + std::to_string(menuItemId(m, i));
      for (const PopupItem& p : popupItems(m, i)) s += " " + std::to_string(p.id);
      out.push_back(s);
    }
  return out;
}

std::vector<std::string> barTexts() {
  std::vector<std::string> out;
  for (int m = 1; m <= menuCount(); ++m) out.push_back(menuText(m, 0));
  return out;
}

// The menus that the input puts on the bar for several sets or a file series.
void addSets() {
  records().cmdword.MULTISETMENU = records().cmdword.NEXTMENU = true;
  insertMenuItem(13, 0, MenuState::Enabled, "Multip&le Sets", nullptr);
  insertMenuItem(15, 0, MenuState::Enabled, "Next", &SUBACTN);
}
void addSeries() {
  records().cmdword.NEXTMENU = true;
  insertMenuItem(14, 0, MenuState::Enabled, "Next", &SUBGETNEXT);
}

void showBar(int mode) {
  records().menustate.IEDITMODE = mode;
  SHOWEDITMENUS();
}

class MenuState_ : public test::CommandTest {};

TEST_F(MenuState_, GrayAndEnableFollowSetsSeriesAndFitResult) {
  const struct {
    const char* name;
    bool sets, series, fitReady;
    int help;
  } cases[] = {
      {"one set, no fit", false, false, false, 14},
      {"one set, fit result", false, false, true, 14},
      {"series alone", false, true, false, 15},
      {"series and fit result", false, true, true, 15},
      {"sets, no fit (after a reset)", true, true, false, 16},
      {"sets and fit result", true, true, true, 16},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecords();
    resetMenus();
    INITIALSETTINGS();
    if (c.sets) addSets();
    else if (c.series) addSeries();
    records().cmdword.FITREADY = c.fitReady;
    if (c.fitReady) modifyMenuState(kFitRepeatMenu, 0, MenuState::Enabled);
    ASSERT_EQ(menuCount(), c.help);
    ASSERT_EQ(menusBeforeHelp(), c.help - 1);
    const MenuState repeat = c.fitReady ? MenuState::Enabled : MenuState::Grayed;

    GRAYMENUS();
    EXPECT_TRUE(records().menustate.MENUSBUSY.load());
    for (int m = 1; m < c.help; ++m) {
      const MenuState want =
          m == kFitRepeatMenu && !c.fitReady ? MenuState::Grayed : MenuState::Disabled;
      EXPECT_EQ(menuState(m, 0), want) << menuText(m, 0);
    }
    EXPECT_EQ(menuState(c.help, 0), MenuState::Enabled) << "Help";

    ENABLEMENUS();
    EXPECT_FALSE(records().menustate.MENUSBUSY.load());
    for (int m = 1; m <= c.help; ++m) {
      const MenuState want = m == kFitRepeatMenu ? repeat : MenuState::Enabled;
      EXPECT_EQ(menuState(m, 0), want) << menuText(m, 0);
    }
  }
}

TEST_F(MenuState_, PeakListBarWithAndWithoutSets) {
  showBar(1);
  EXPECT_TRUE(records().menustate.MENUSBUSY.load());
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"File", "Edit", "Zoom", "Plot Func", "Help"}));
  EXPECT_EQ(menuText(1, 1), "Save and Exit \t (Ctrl S)");
  EXPECT_EQ(menuText(1, 2), "Exit/Cancel \t (Esc)");
  EXPECT_EQ(menuText(2, 1), "Insert Reference \t (Tab)");
  EXPECT_EQ(menuText(2, 2), "Sort \t (F12)");
  EXPECT_EQ(routineId(&EDITCB_SAVE), 1152);
  EXPECT_EQ(routineId(&EDITCB_CANCEL), 1153);
  EXPECT_EQ(routineId(&EDITCB_REF), 1154);
  EXPECT_EQ(routineId(&EDITCB_SORT), 1155);
  EXPECT_EQ(menuItemId(3, 0), 1121) << "Zoom keeps the identifier of SUBGRA";
  showBar(0);

  addSets();
  showBar(1);
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"File", "Edit", "Zoom", "Plot Func",
                                                  "Multip&le Sets", "Help"}));
  EXPECT_EQ(menuText(5, 1), "Show Only Active Set / Show All Sets");
  EXPECT_EQ(menuText(5, 2), "Set Offset");

  GRAYMENUS();
  EXPECT_EQ(menuState(6, 0), MenuState::Enabled) << "Help of the editor bar";
  ENABLEMENUS();
  records().menustate.MENUSBUSY = true;

  GRAYEDIT();
  for (int m : {3, 4, 5}) EXPECT_EQ(menuState(m, 0), MenuState::Disabled) << m;
  EXPECT_EQ(menuState(1, 0), MenuState::Enabled);
  EXPECT_TRUE(records().menustate.MENUSBUSY.load()) << "left as the bar set it";
  ENABLEEDIT();
  for (int m : {3, 4, 5}) EXPECT_EQ(menuState(m, 0), MenuState::Enabled) << m;
}

TEST_F(MenuState_, ResultAndPlainEditorBars) {
  showBar(2);
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"File", "Help"}));
  EXPECT_EQ(menuItemCount(1), 2);
  showBar(-1);
  showBar(3);
  EXPECT_EQ(barTexts(), (std::vector<std::string>{"File", "Exit", "Help"}));
  EXPECT_EQ(menuText(1, 1), "Write to logfile");
  EXPECT_EQ(menuText(1, 2), "Print Screen");
  EXPECT_EQ(menuItemCount(2), 0) << "Exit is a command on the bar";
  EXPECT_TRUE(records().menustate.MENUSBUSY.load());
}

TEST_F(MenuState_, LeavingEachBarRebuildsTheStartBar) {
  const auto start = walk();
  for (auto [enter, leave] : {std::pair{1, 0}, std::pair{2, -1}, std::pair{3, -3}}) {
    SCOPED_TRACE(enter);
    showBar(enter);
    showBar(leave);
    EXPECT_EQ(walk(), start);
    EXPECT_EQ(records().menustate.IEDITMODE.load(), 0);
    EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  }
  EXPECT_EQ(menuItemId(1, 1), 1101) << "SUBNEW";
  EXPECT_EQ(menuItemId(4, 0), 1121) << "SUBGRA";
  EXPECT_EQ(menuItemId(14, 8), 1151) << "VXABOUT";
}

TEST_F(MenuState_, PrintScreenOfTheResultBarPrintsTheActiveWindow) {
  showBar(3);
  ASSERT_TRUE(chooseMenuItem(1, 2));
  EXPECT_EQ(ran(), std::vector<std::string>{"print"});
  EXPECT_TRUE(testmode::records(testmode::kBox).empty()) << "no not-available box";
}

TEST_F(MenuState_, ExitOfTheResultBarRebuildsTheMainBar) {
  const auto start = walk();
  showBar(3);
  ASSERT_TRUE(chooseMenuItem(2, 0));
  EXPECT_EQ(walk(), start);
  EXPECT_EQ(records().menustate.IEDITMODE.load(), 0);
}

TEST_F(MenuState_, EachFlagAddsItsPartToTheRebuild) {
  std::vector<std::string> parts;
  barPartHooks().addSeriesMenus = [&] { parts.push_back("series"); };
  barPartHooks().addSetMenus = [&](int n) { parts.push_back("sets " + std::to_string(n)); };
  const struct {
    const char* name;
    std::function<void(Records&)> set;
    int menu, item;
    const char* text;  // nullptr: not compared
    MenuState state;
  } cases[] = {
      {"peak file", [](Records& r) { r.peakfilestate.PEAKFILEOPEN = true; }, 1, 4,
       "Close Current Peak File", MenuState::Enabled},
      {"log file", [](Records& r) { r.logstate.LOGON = true; }, 1, 5, nullptr,
       MenuState::Checked},
      {"log plot", [](Records& r) { r.plotscale.LOGPLOT = true; }, 3, 11, nullptr,
       MenuState::Checked},
      {"smoothed", [](Records& r) { r.smoothing.SMOOTHED = true; }, 3, 14, nullptr,
       MenuState::Checked},
      {"absorption", [](Records& r) { r.absorption.ABSORPTION = true; }, 6, 10, nullptr,
       MenuState::Checked},
      {"publication layout", [](Records& r) { r.publayout.IPUBSCREEN = 1; }, 3, 9,
       "     &Postscript File", MenuState::Enabled},
      {"calculated spectrum", [](Records& r) { r.calcspec.ICSPTYPE = 1; }, 3, 21,
       "Calculated Spectrum", MenuState::Enabled},
      {"fit result", [](Records& r) { r.cmdword.FITREADY = true; }, 10, 0, "Fit &1/Repeat",
       MenuState::Enabled},
  };
  const auto start = walk();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecords();
    showBar(2);
    c.set(records());
    showBar(-1);
    if (c.text) {
      EXPECT_EQ(menuText(c.menu, c.item), c.text);
    }
    EXPECT_EQ(menuState(c.menu, c.item), c.state);
    // Back at the start flags the bar is the start bar again.
    resetRecords();
    showBar(2);
    showBar(-1);
    EXPECT_EQ(walk(), start);
  }
  EXPECT_TRUE(parts.empty());
  records().cmdword.NEXTMENU = true;
  showBar(2);
  showBar(-1);
  records().cmdword.MULTISETMENU = true;
  records().menustate.MULTISETITEMS = 3;
  showBar(2);
  showBar(-1);
  EXPECT_EQ(parts, (std::vector<std::string>{"series", "sets 3"}));
}

TEST_F(MenuState_, SortChosenTwiceLeavesSort) {
  showBar(1);
  ASSERT_TRUE(chooseMenuItem(2, 2));
  ASSERT_TRUE(chooseMenuItem(2, 2));
  EXPECT_EQ(records().menustate.IEDITCMD.load(), 4);
  const struct {
    int menu, item, code;
  } choices[] = {{1, 1, 1}, {1, 2, 2}, {2, 1, 3}};
  for (const auto& c : choices) {
    ASSERT_TRUE(chooseMenuItem(c.menu, c.item));
    EXPECT_EQ(records().menustate.IEDITCMD.load(), c.code);
  }
}

TEST_F(MenuState_, CallableFromAnotherThread) {
  std::atomic<bool> done = false;
  std::thread t([&] {
    GRAYMENUS();
    records().menustate.IEDITMODE = 2;
    SHOWEDITMENUS();
    records().menustate.IEDITMODE = -1;
    SHOWEDITMENUS();
    done = true;
    wakeGui();
  });
  EXPECT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  t.join();
  EXPECT_EQ(menuCount(), 14);
  EXPECT_EQ(menuState(1, 0), MenuState::Enabled);
}

}  // namespace
}  // namespace vexa
