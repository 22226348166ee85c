#include "platform/menus.h"

#include "platform/gui.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>

namespace vexa {
namespace {

int gCalls = 0;
bool gLastCheck = false;
void subNew(bool checked) {
  ++gCalls;
  gLastCheck = checked;
}
void subLog(bool checked) {
  ++gCalls;
  gLastCheck = checked;
}
void subQuit(bool) { ++gCalls; }

QStringList barTexts() {
  QStringList t;
  for (QAction* a : frameWindow()->menuBar()->actions()) t << a->text();
  return t;
}

class MenusTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    resetMenus();
    gCalls = 0;
  }
};

TEST_F(MenusTest, IdentifiersFrom1101PerRoutineInRegistrationOrder) {
  ASSERT_TRUE(insertMenuItem(1, 0, MenuState::Enabled, "Fi&le", nullptr));
  ASSERT_TRUE(insertMenuItem(1, 1, MenuState::Enabled, "Input Ne&w Data Set", subNew));
  ASSERT_TRUE(insertMenuItem(1, 2, MenuState::Separator, "", nullptr));
  ASSERT_TRUE(insertMenuItem(1, 3, MenuState::Unchecked, "Enable Saving to &Log File", subLog));
  ASSERT_TRUE(appendMenuItem(1, MenuState::Enabled, "Quit", subQuit));
  ASSERT_TRUE(appendMenuItem(1, MenuState::Enabled, "Again new", subNew));
  EXPECT_EQ(routineId(subNew), 1101);
  EXPECT_EQ(routineId(subLog), 1102);
  EXPECT_EQ(routineId(subQuit), 1103);
  EXPECT_EQ(menuItemId(1, 1), 1101);
  EXPECT_EQ(menuItemId(1, 5), 1101);  // same routine, same identifier
  EXPECT_EQ(menuItemId(1, 2), 0);
  // A rebuilt bar keeps the identifiers.
  ASSERT_TRUE(deleteMenuItem(1, 0));
  ASSERT_TRUE(insertMenuItem(1, 0, MenuState::Enabled, "File", nullptr));
  ASSERT_TRUE(appendMenuItem(1, MenuState::Enabled, "Quit", subQuit));
  EXPECT_EQ(menuItemId(1, 1), 1103);
}

TEST_F(MenusTest, AddressingFollowsInsertAndDelete) {
  insertMenuItem(1, 0, MenuState::Enabled, "Main", nullptr);
  insertMenuItem(2, 0, MenuState::Enabled, "Help", nullptr);
  appendMenuItem(1, MenuState::Enabled, "A", subNew);
  appendMenuItem(1, MenuState::Enabled, "C", subNew);
  ASSERT_TRUE(insertMenuItem(1, 2, MenuState::Enabled, "B", subNew));
  EXPECT_EQ(menuText(1, 1), "A");
  EXPECT_EQ(menuText(1, 2), "B");
  EXPECT_EQ(menuText(1, 3), "C");
  // A new top-level menu before "Help" shifts it.
  ASSERT_TRUE(insertMenuItem(2, 0, MenuState::Enabled, "Next", subQuit));
  EXPECT_EQ(menuCount(), 3);
  EXPECT_EQ(menuText(3, 0), "Help");
  ASSERT_TRUE(deleteMenuItem(1, 2));
  EXPECT_EQ(menuText(1, 2), "C");
  EXPECT_EQ(menuItemCount(1), 2);
  EXPECT_FALSE(deleteMenuItem(1, 5));
  EXPECT_FALSE(insertMenuItem(9, 0, MenuState::Enabled, "Too far", nullptr));
  EXPECT_TRUE(modifyMenuText(1, 2, "Close Current Peak File"));
  EXPECT_EQ(menuText(1, 2), "Close Current Peak File");
}

TEST_F(MenusTest, GrayAndCheckStatesAreObservableAndGateTheRoutine) {
  insertMenuItem(1, 0, MenuState::Enabled, "Main", nullptr);
  appendMenuItem(1, MenuState::Unchecked, "Lo&g (base e) Plot", subLog);
  insertMenuItem(2, 0, MenuState::Grayed, "Fit &1/Repeat", subNew);

  EXPECT_FALSE(chooseMenuItem(2, 0));
  EXPECT_EQ(gCalls, 0);
  ASSERT_TRUE(modifyMenuState(2, 0, MenuState::Enabled));
  EXPECT_TRUE(chooseMenuItem(2, 0));
  EXPECT_EQ(gCalls, 1);

  EXPECT_TRUE(chooseMenuItem(1, 1));
  EXPECT_FALSE(gLastCheck);
  modifyMenuState(1, 1, MenuState::Checked);
  EXPECT_TRUE(chooseMenuItem(1, 1));
  EXPECT_TRUE(gLastCheck);  // the routine gets the check state
  // A disabled menu disables its items.
  modifyMenuState(1, 0, MenuState::Disabled);
  EXPECT_FALSE(chooseMenuItem(1, 1));
  EXPECT_EQ(menuState(1, 0), MenuState::Disabled);

  auto recs = testmode::records(testmode::kMenu);
  ASSERT_FALSE(recs.empty());
  EXPECT_EQ(recs.back().caption, "1,0");
  EXPECT_EQ(recs.back().text, "disabled");
}

TEST_F(MenusTest, SubmenuCommandsReachTheDispatcher) {
  insertMenuItem(1, 0, MenuState::Enabled, "Main", nullptr);
  appendMenuItem(1, MenuState::Enabled, "Undo X-range (blue box)", subNew);
  appendMenuItem(1, MenuState::Enabled, "Select X-Range", nullptr);
  ASSERT_TRUE(setPopup(1, 2, "Select &X-range", {{50001, "Use &Index"}, {50002, "Use &X-units"}}));
  EXPECT_EQ(menuText(1, 2), "Select &X-range");
  EXPECT_EQ(popupItems(1, 2).size(), 2u);
  EXPECT_FALSE(setPopup(1, 9, "Nowhere", {{50003, "x"}}));
  EXPECT_FALSE(setPopup(1, 2, "Bad id", {{50025, "x"}}));

  std::vector<int> got;
  setPopupDispatcher([&](int id) { got.push_back(id); });
  EXPECT_TRUE(choosePopupCommand(50001));
  EXPECT_TRUE(choosePopupCommand(50024));
  EXPECT_FALSE(choosePopupCommand(50000));
  EXPECT_FALSE(choosePopupCommand(50025));
  EXPECT_EQ(got, (std::vector<int>{50001, 50024}));
  // The submenu on screen sends its commands the same way.
  flushGui();
  QMenu* main = frameWindow()->menuBar()->actions().at(0)->menu();
  ASSERT_NE(main, nullptr);
  QMenu* sub = main->actions().at(1)->menu();
  ASSERT_NE(sub, nullptr);
  EXPECT_EQ(sub->title(), "Select &X-range");
  sub->actions().at(1)->trigger();
  EXPECT_EQ(got, (std::vector<int>{50001, 50024, 50002}));
  EXPECT_EQ(gCalls, 0);  // never a menu routine
}

TEST_F(MenusTest, TheStatusBarCommandKeepsItsOwnIdentifierAndHidesTheBar) {
  insertMenuItem(1, 0, MenuState::Enabled, "Help", nullptr);
  appendMenuItem(1, MenuState::Enabled, "Help: Fit Process", subNew);
  appendMenuItem(1, MenuState::Separator, "", nullptr);
  appendMenuItem(1, MenuState::Checked, "Statusbar", statusBarCommand);
  appendMenuItem(1, MenuState::Enabled, "About Vexa", subQuit);
  EXPECT_EQ(menuItemId(1, 3), kStatusBarCommandId);
  EXPECT_EQ(routineId(subNew), 1101);
  EXPECT_EQ(routineId(subQuit), 1102);  // the runtime's command takes no program identifier

  ASSERT_TRUE(chooseMenuItem(1, 3));
  EXPECT_EQ(menuState(1, 3), MenuState::Unchecked);
  flushGui();
  EXPECT_TRUE(frameWindow()->statusBar()->isHidden());
  ASSERT_TRUE(chooseMenuItem(1, 3));
  EXPECT_EQ(menuState(1, 3), MenuState::Checked);
  flushGui();
  EXPECT_FALSE(frameWindow()->statusBar()->isHidden());
}

TEST_F(MenusTest, TheCheckMarkOnScreenIsTheModelsNotAToggleOfItsOwn) {
  insertMenuItem(1, 0, MenuState::Enabled, "Main", nullptr);
  appendMenuItem(1, MenuState::Unchecked, "Lo&g (base e) Plot", subLog);  // leaves the mark
  flushGui();
  frameWindow()->menuBar()->actions().at(0)->menu()->actions().at(0)->trigger();
  EXPECT_EQ(gCalls, 1);
  flushGui();
  QAction* item = frameWindow()->menuBar()->actions().at(0)->menu()->actions().at(0);
  EXPECT_TRUE(item->isCheckable());
  EXPECT_FALSE(item->isChecked());
}

TEST_F(MenusTest, ABarSwappedInOneUpdateAppearsWhole) {
  insertMenuItem(1, 0, MenuState::Enabled, "Fi&le", nullptr);
  appendMenuItem(1, MenuState::Enabled, "Quit", subQuit);
  insertMenuItem(2, 0, MenuState::Enabled, "Help", nullptr);
  flushGui();
  EXPECT_EQ(barTexts(), QStringList({"Fi&le", "Help"}));
  {
    MenuBarUpdate update;
    deleteMenuItem(1, 0);
    insertMenuItem(1, 0, MenuState::Enabled, "File", nullptr);
    appendMenuItem(1, MenuState::Enabled, "Save and Exit \t (Ctrl S)", subNew);
    insertMenuItem(2, 0, MenuState::Enabled, "Zoom", subLog);
    flushGui();
    EXPECT_EQ(barTexts(), QStringList({"Fi&le", "Help"}));  // nothing half built
  }
  flushGui();
  EXPECT_EQ(barTexts(), QStringList({"File", "Zoom", "Help"}));
}

TEST_F(MenusTest, TheBarOnScreenFollowsTheModel) {
  insertMenuItem(1, 0, MenuState::Enabled, "Fi&le", nullptr);
  appendMenuItem(1, MenuState::Enabled, "Quit", subQuit);
  insertMenuItem(2, 0, MenuState::Grayed, "Zoom", subNew);
  insertMenuItem(3, 0, MenuState::Enabled, "Help", nullptr);
  setWindowListMenu(3);
  // Tasks run in order: once this one has run, the bar has been rebuilt.
  bool flushed = false;
  postToGui([&] { flushed = true; });
  ASSERT_TRUE(waitOnGui([&] { return flushed; }, kMustHappenMs));
  ASSERT_EQ(frameWindow()->menuBar()->actions().size(), 3);
  const auto acts = frameWindow()->menuBar()->actions();
  EXPECT_EQ(acts[0]->text(), "Fi&le");
  EXPECT_EQ(acts[1]->text(), "Zoom");
  EXPECT_FALSE(acts[1]->isEnabled());
  // Choosing the on-screen item runs the routine.
  ASSERT_NE(acts[0]->menu(), nullptr);
  acts[0]->menu()->actions().at(0)->trigger();
  EXPECT_EQ(gCalls, 1);
}

TEST_F(MenusTest, ATopLevelCommandInsertedBeforeTheWindowListRunsWhenChosen) {
  insertMenuItem(1, 0, MenuState::Enabled, "Fi&le", nullptr);
  appendMenuItem(1, MenuState::Enabled, "Quit", subQuit);
  insertMenuItem(2, 0, MenuState::Enabled, "Help", nullptr);
  setWindowListMenu(2);
  insertMenuItem(2, 0, MenuState::Enabled, "Next", subQuit);
  bool flushed = false;
  postToGui([&] { flushed = true; });
  ASSERT_TRUE(waitOnGui([&] { return flushed; }, kMustHappenMs));
  const auto acts = frameWindow()->menuBar()->actions();
  ASSERT_EQ(acts.size(), 3);
  EXPECT_EQ(acts[1]->text(), "Next");
  EXPECT_EQ(acts[1]->menu(), nullptr) << "a command, not a menu";
  ASSERT_NE(acts[2]->menu(), nullptr) << "Help stays the window list";
  acts[1]->trigger();
  EXPECT_EQ(gCalls, 1);
}

}  // namespace
}  // namespace vexa
