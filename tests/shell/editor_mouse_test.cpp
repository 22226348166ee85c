#include "editor_fixture.h"

namespace vexa::test {
namespace {

TEST_F(EditorTest, ACharacterSelectionIsReplacedByATypedCharacterEitherWay) {
  struct Case {
    const char* name;
    int from, to;
  } cases[] = {{"dragged right", 3, 5}, {"dragged left", 5, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    done_ = false;
    start({"ABCDEFG"});
    press(c.from, 1);
    dragTo(c.to, 1);
    release(c.to, 1);
    EXPECT_TRUE(records().editorwords.EDSEL);
    EXPECT_EQ(records().editorwords.EDCLIP, "CDE");
    key('x');
    EXPECT_EQ(line(1), "ABxFG");
    EXPECT_EQ(caret().col, 4);
    EXPECT_FALSE(screen_->highlighted(1, 3));
    expectScreenShowsLines();
    EXPECT_EQ(finish(), -8058);
  }
}

TEST_F(EditorTest, ALeftwardDragSelectsAndHighlightsItsColumns) {
  start({"ABCDEFGHIJ"});
  press(8, 1);
  dragTo(4, 1);
  EXPECT_EQ(caret().col, 4);
  EXPECT_EQ(screen_->caretWidth(), 2);
  for (int c = 1; c <= 10; ++c) EXPECT_EQ(screen_->highlighted(1, c), c >= 4 && c <= 8) << c;
  EXPECT_EQ(screen_->row(1), "ABCDEFGHIJ");
  release(4, 1);
  const EditorWords& w = records().editorwords;
  EXPECT_EQ(w.EDCLIP, "DEFGH");
  EXPECT_EQ(w.EDCLIPLEN, 5);
  EXPECT_EQ(w.EDSELDIR, -1);
  key(kKeyCopy);
  EXPECT_EQ(screen_->clipboard(), "DEFGH");
  EXPECT_FALSE(screen_->highlighted(1, 5));
  EXPECT_EQ(line(1), "ABCDEFGHIJ");
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, ARightwardDragLeavesAThinCaretAfterTheSelection) {
  start({"ABCDEFGHIJ"});
  press(2, 1);
  dragTo(4, 1);
  EXPECT_EQ(caret().col, 5);
  EXPECT_EQ(screen_->caretWidth(), 1);
  dragTo(20, 1);  // beyond the text: the selection stays
  EXPECT_EQ(caret().col, 5);
  EXPECT_TRUE(screen_->highlighted(1, 4));
  EXPECT_FALSE(screen_->highlighted(1, 5));
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, AClickPlacesTheCaretWithinTheLines) {
  start({"ABCDEFGHIJKL", "XY", "last"}, 0);
  press(30, 1);
  release(30, 1);
  EXPECT_EQ(caret().row, 1);
  EXPECT_EQ(caret().col, 13);
  press(2, 7);  // below the last line
  release(2, 7);
  EXPECT_EQ(caret().row, 3);
  EXPECT_EQ(caret().col, 2);
  press(1, 7);  // the caret is on the last line already: ignored
  EXPECT_EQ(caret().col, 2);
  EXPECT_FALSE(records().editorwords.EDSEL);
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, APressInTheFirstColumnsDragsWholeRows) {
  start({"row1", "row2", "row3", "row4", "row5", "row6", "row7", "row8"}, 0);
  press(3, 4);
  dragTo(3, 7);
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(screen_->highlighted(r, 1), r >= 4 && r <= 7) << r;
  EXPECT_EQ(caret().row, 7);
  EXPECT_EQ(caret().col, 5);
  dragTo(3, 5);
  for (int r = 1; r <= 8; ++r) EXPECT_EQ(screen_->highlighted(r, 1), r >= 4 && r <= 5) << r;
  release(3, 5);
  const EditorWords& w = records().editorwords;
  EXPECT_TRUE(w.EDSEL && w.EDSELLINES);
  EXPECT_EQ(w.EDSELROW1, 4);
  EXPECT_EQ(w.EDSELROW2, 5);
  key(kKeyCopy);
  EXPECT_EQ(screen_->clipboard(), "row4\nrow5\n");
  EXPECT_FALSE(screen_->highlighted(4, 1));
  expectScreenShowsLines();
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, APressBeyondColumnFiveSelectsCharactersOfItsRowOnly) {
  start({"0123456789ABCDEF", "another line here"}, 0);
  press(10, 1);
  dragTo(13, 2);
  EXPECT_FALSE(records().editorwords.EDSELLINES);
  for (int c = 1; c <= 16; ++c) EXPECT_EQ(screen_->highlighted(1, c), c >= 10 && c <= 13) << c;
  EXPECT_FALSE(screen_->highlighted(2, 13));
  release(13, 2);
  EXPECT_EQ(records().editorwords.EDCLIP, "9ABC");
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, APlainClickClearsTheSelection) {
  start({"ABCDEFGHIJ"});
  press(2, 1);
  dragTo(6, 1);
  release(6, 1);
  ASSERT_TRUE(records().editorwords.EDSEL);
  press(8, 1);
  release(8, 1);
  EXPECT_FALSE(records().editorwords.EDSEL);
  for (int c = 1; c <= 10; ++c) EXPECT_FALSE(screen_->highlighted(1, c)) << c;
  EXPECT_EQ(caret().col, 8);
  key(kKeyCopy);  // nothing selected: nothing copied
  EXPECT_EQ(screen_->clipboard(), std::nullopt);
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, AMoveWithoutTheButtonCountsAsTheMissedRelease) {
  start({"ABCDEFGHIJ"});
  press(2, 1);
  EXPECT_EQ(screen_->mouseEvents(), kLeftUp | kMove);
  dragTo(6, 1);
  MOUSE_UM(30, kMove, 0, x(9), y(1));
  ASSERT_TRUE(waitEditorIdle(kWait));
  EXPECT_EQ(screen_->mouseEvents(), 0);
  EXPECT_TRUE(records().editorwords.EDSEL);
  EXPECT_EQ(records().editorwords.EDCLIP, "BCDEF");
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, SelectedCharactersGoWithBackspaceDeleteAndPaste) {
  struct Case {
    const char* name;
    int key;
    const char* after;
  } cases[] = {{"Backspace", 8, "AEFG"}, {"Delete", kKeyDelete, "AEFG"}, {"paste", 22, "AxyEFG"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    done_ = false;
    start({"ABCDEFG"});
    screen_->setClipboard("xy");
    press(2, 1);
    dragTo(4, 1);
    release(4, 1);
    key(c.key);
    EXPECT_EQ(line(1), c.after);
    expectScreenShowsLines();
    EXPECT_EQ(finish(), -8058);
  }
}

TEST_F(EditorTest, ASelectionLeftBehindByF1IsNotCutFromTheNewLine) {
  records().editorwords.EDSCROLL = true;
  start({"first line", "second line"}, 1);
  press(1, 2);
  dragTo(6, 2);
  release(6, 2);
  key(kKeyF1);  // moves the caret, the selection stays shown
  EXPECT_EQ(caret().row, 1);
  key('x');
  EXPECT_EQ(line(1), "first linex");
  EXPECT_EQ(line(2), "second line");
  EXPECT_FALSE(screen_->highlighted(2, 3));
  expectScreenShowsLines();
  EXPECT_EQ(finish(), -8058);
}

}  // namespace
}  // namespace vexa::test
