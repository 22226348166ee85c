#include "editor_fixture.h"

#include "platform/exit.h"
#include "shell/menu_state.h"

namespace vexa::test {
namespace {

TEST_F(EditorTest, TheEditorBarEndsTheRun) {
  struct Case {
    const char* name;
    void (*command)(bool);
    int exit;
  } cases[] = {{"Save and Exit", EDITCB_SAVE, 27}, {"Exit/Cancel", EDITCB_CANCEL, -8058}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    done_ = false;
    start({"AB"});
    key('c');
    c.command(false);
    EXPECT_EQ(join(), c.exit);
    EXPECT_FALSE(screen_->keysAttached());  // the keys are let go
    EXPECT_EQ(line(1), "ABc");               // kept either way; the caller decides
  }
}

TEST_F(EditorTest, EscAndCtrlSEndTheRun) {
  struct Case {
    int key;
    int exit;
  } cases[] = {{27, -8058}, {136, 27}};
  for (const Case& c : cases) {
    done_ = false;
    start({"AB"});
    EXPECT_EQ(finish(c.key), c.exit) << c.key;
    EXPECT_FALSE(screen_->keysAttached());
  }
}

TEST_F(EditorTest, WhileAKeyIsWorkedOnKeysAndCommandsAreLostButEscStillEndsTheRun) {
  start({"AB"});
  screen_->setClipboard("xy");
  screen_->blockPaste(true);
  screen_->type(22);
  ASSERT_TRUE(waitOnGui([this] { return screen_->inPaste(); }, kWait));
  screen_->type('q');     // dropped: the editor is busy
  EDITCB_SAVE(false);     // lost at the loop's top
  MOUSE_EDIT(30, 1, 1, x(1), y(1));  // lost too
  screen_->type(27);
  screen_->blockPaste(false);
  EXPECT_EQ(join(), -8058);
  EXPECT_EQ(line(1), "ABxy");
  EXPECT_EQ(screen_->row(1), "ABxy");
}

TEST_F(EditorTest, ACommandArrivingDuringAKeyIsLostAndTheRunGoesOn) {
  start({"AB"});
  screen_->setClipboard("x");
  screen_->blockPaste(true);
  screen_->type(22);
  ASSERT_TRUE(waitOnGui([this] { return screen_->inPaste(); }, kWait));
  EDITCB_CANCEL(false);
  screen_->blockPaste(false);
  ASSERT_TRUE(waitEditorIdle(kWait));
  EXPECT_FALSE(done_.load());
  key('y');
  EXPECT_EQ(line(1), "ABxy");
  EXPECT_EQ(finish(136), 27);
}

TEST_F(EditorTest, PeakListCommandsAreHooksThatDoNothingUntilFilled) {
  records().editorwords.EDPEAKMODE = 1;
  start({"ABC", "DEF"});
  key(9);
  key(kKeyF12);
  EDITCB_REF(false);
  ASSERT_TRUE(waitEditorIdle(kWait));
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_EQ(line(1), "ABC");
  std::vector<std::string> calls;
  peakListEditCommands().reference = [&](EditRun& run) { calls.push_back("ref " + std::to_string(run.K)); };
  peakListEditCommands().sort = [&](EditRun&) { calls.push_back("sort"); };
  peakListEditCommands().deleteRows = [&](EditRun&) { calls.push_back("delete"); };
  key(9);
  EDITCB_SORT(false);
  ASSERT_TRUE(waitEditorIdle(kWait));
  press(1, 1);
  dragTo(2, 2);
  release(2, 2);
  key(8);
  EXPECT_EQ(calls, (std::vector<std::string>{"ref 1", "sort", "delete"}));
  EXPECT_EQ(line(1), "ABC");
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, APressWhileHeldIsHandledAfterTheResume) {
  start({"ABCDEF"});
  ASSERT_TRUE(holdEditor());
  ASSERT_TRUE(waitEditorParked(kWait));
  MOUSE_EDIT(30, 1, 1, x(2), y(1));
  EXPECT_TRUE(waitEditorParked(0));
  EXPECT_EQ(caret().col, 7);
  EXPECT_EQ(line(1), "ABCDEF");
  EXPECT_EQ(screen_->row(1), "ABCDEF");
  resumeEditor();
  ASSERT_TRUE(waitEditorIdle(kWait));
  EXPECT_EQ(caret().col, 2);
  key('z');
  EXPECT_EQ(line(1), "AzBCDEF");
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, TheRunEndsAsACancelWhenTheProgramStops) {
  start({"AB"});
  detail::beginShutdown();
  EXPECT_EQ(join(), -8058);
  EXPECT_FALSE(screen_->keysAttached());
  detail::restartRuntime();
}

}  // namespace
}  // namespace vexa::test
