#include "shell/fit_window_hooks.h"

#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "fixture.h"
#include "platform/mouse.h"
#include "platform/statusbar.h"
#include "shell/editor_sessions.h"
#include "shell/window_setup.h"

namespace vexa {
namespace {

class FitWindowHooks : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    ASSERT_TRUE(ZORWSETUP());
    installQtDialogs();
    dlgScript().reset();
  }
};

TEST_F(FitWindowHooks, BusyCursorIsGivenBackAsItWas) {
  setUnitCursor(kGraphicsUnit, Cursor::Cross);
  FitHooks hooks = windowFitHooks();
  hooks.setCursor(2);
  EXPECT_EQ(setUnitCursor(kGraphicsUnit, Cursor::Wait), Cursor::Wait);
  hooks.setCursor(-1);
  EXPECT_EQ(setUnitCursor(kGraphicsUnit, Cursor::Arrow), Cursor::Cross);
  EXPECT_TRUE(hooks.calls.empty());
}

TEST_F(FitWindowHooks, TheBusyCursorIsTheOneTheCursorRoutineChoseLast) {
  setUnitCursor(kGraphicsUnit, Cursor::Arrow);
  CH_MOUSE(3);
  CH_MOUSE(-1);  // the cross is now the one chosen last
  FitHooks hooks = windowFitHooks();
  hooks.setCursor(2);
  hooks.setCursor(-1);
  CH_MOUSE(5);
  EXPECT_EQ(setUnitCursor(kGraphicsUnit, Cursor::Arrow), Cursor::Wait);
  CH_MOUSE(-1);
}

TEST_F(FitWindowHooks, IterationsShowInTheStatusLineUntilTheFitEnds) {
  setStatusText(StatusText::Running, "Vexa");
  FitHooks hooks = windowFitHooks();
  hooks.setStatus("Iteration:  2", 1);
  EXPECT_EQ(shownStatusText(), "Iteration:  2");
  hooks.setStatus("", 0);
  EXPECT_EQ(shownStatusText(), "Vexa");
}

TEST_F(FitWindowHooks, TheReorderingNoticeIsTheDialogOfItsTemplate) {
  dlgScript().dialog(164).click(1);
  FitHooks hooks = windowFitHooks();
  hooks.showNotice();
  ASSERT_EQ(dlgScript().runs().size(), 1u);
  EXPECT_EQ(dlgScript().runs()[0].caption, "Set fixed parameters free");
  EXPECT_EQ(dlgScript().runs()[0].returnValue, 1);
  EXPECT_TRUE(dlgScript().failures().empty());
}

}  // namespace
}  // namespace vexa
