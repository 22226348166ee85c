// Every action of the bar, the submenus and the editor bars, chosen once in test mode.

#include "command_fixture.h"

#include <unistd.h>

#include <filesystem>

#include "dialogs/dialog_layer.h"
#include "fit/log_file.h"
#include "shell/menu_callbacks.h"
#include "tests/fake_backend.h"
#include "tests/wait_bound.h"

namespace vexa {
namespace {

class MenuWalk : public test::CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    setDlgBackend(&fake);
    menuHooks().FILEOPEN = [] { return FileChoice{}; };
    // The log, peak and export files of the walk go beside this name.
    dir = std::filesystem::temp_directory_path() / ("vexa_menu_walk_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    records().inputchoice.DATAFILE = (dir / "menu_walk.dat").string();
    // A dialog left unanswered ends as OK; those that ask again for a value they cannot
    // take are cancelled instead, on whichever bar opens them.
    for (int dialog : {101, 102, 103, 104, 105, 108, 143, 145, 149, 167, 200, 203})
      for (int bar = 0; bar < 4; ++bar)
        fake.answerIfOpened(dialog, [dialog](FakeDlgBackend& f, DLGREC& d) { f.click(d, dialog == 143 ? 1119 : 2); });
  }
  void TearDown() override {
    closeLogFile();
    std::filesystem::remove_all(dir);
    CommandTest::TearDown();
    setDlgBackend(nullptr);
  }

  // Chooses every item of the bar that has a routine; returns how many ran.
  int chooseAll() {
    int chosen = 0;
    for (int m = 1; m <= menuCount(); ++m)
      for (int i = 0; i <= menuItemCount(m); ++i) {
        if (menuItemId(m, i) == 0) continue;
        SCOPED_TRACE(menuText(m, i));
        const int before = menuCount();
        if (chooseMenuItem(m, i)) ++chosen;
        EXPECT_TRUE(waitExecutorIdle(kMustHappenMs)) << "hangs";
        if (menuCount() != before) return chosen;  // the bar was swapped
      }
    return chosen;
  }
  FakeDlgBackend fake;
  std::filesystem::path dir;
};

TEST_F(MenuWalk, EveryActionRunsAndEnds) {
  // "Input Calculated Spectrum" asks again until a list is read or it is cancelled.
  fake.answer(152, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 2); });
  // "P&rint Screen" of the black plot asks for a printer, "Save screen as a bitmap" for a
  // file (where a test before wired the save dialog): both cancelled.
  testmode::pushAnswer(testmode::kPrint, false);
  testmode::pushAnswer(testmode::kSaveFile, std::optional<std::string>());
  records().fitstate.IMODEL = 1;
  records().cmdword.FITREADY = true;
  modifyMenuState(kFitRepeatMenu, 0, MenuState::Enabled);
  // All 51 routines of the start bar but the three grayed items of the publication layout.
  EXPECT_EQ(chooseAll(), 48);
  for (int id = kFirstPopupId; id <= kLastPopupId; ++id) {
    ASSERT_TRUE(choosePopupCommand(id));
    EXPECT_TRUE(waitExecutorIdle(kMustHappenMs)) << id;
  }
  EXPECT_FALSE(records().menustate.MENUSBUSY.load());

  records().cmdword.MULTISETMENU = true;
  for (int bar : {1, 2, 3}) {
    SCOPED_TRACE(bar);
    records().menustate.IEDITMODE = bar;
    SHOWEDITMENUS();
    const int before = menuCount();
    chooseAll();
    if (menuCount() == before) {
      records().menustate.IEDITMODE = bar == 1 ? 0 : bar == 2 ? -1 : -3;
      SHOWEDITMENUS();
    }
    EXPECT_EQ(menuText(menuCount(), 0), "Help");
    EXPECT_EQ(records().menustate.IEDITMODE.load(), 0);
  }
  EXPECT_EQ(testmode::unanswered(), 0);
}

}  // namespace
}  // namespace vexa
