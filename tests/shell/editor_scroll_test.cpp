#include "editor_fixture.h"

namespace vexa::test {
namespace {

TEST_F(EditorTest, ScrwinMovesTheViewByRowsOrToAnEnd) {
  FakeEditorScreen screen(40, 10);  // 30 rows of 16 pixels can scroll
  setEditorScreen(&screen);
  struct Case {
    int n;
    int startPx;
    int px;
  } cases[] = {
      {999999, 160, 0},  // the top
      {0, 0, 480},       // the end
      {3, 160, 112},     // three rows up
      {-3, 160, 208},    // three rows down
      {999900, 160, 160},
  };
  for (const Case& c : cases) {
    screen.setScroll(c.startPx);
    SCRWIN(c.n);
    EXPECT_EQ(screen.scrollPixels(), c.px) << c.n;
  }
}

TEST_F(EditorTest, GetfirstlineCountsARowFirstWhenNineTenthsShow) {
  FakeEditorScreen screen(40, 10);
  setEditorScreen(&screen);
  struct Case {
    int px;
    float value;
    int row;
  } cases[] = {{64, 5.9f, 5}, {66, 6.025f, 6}, {0, 1.9f, 1}};
  for (const Case& c : cases) {
    screen.setScroll(c.px);
    int dummy = 7;
    const float v = GETFIRSTLINE(dummy);
    EXPECT_NEAR(v, c.value, 1e-4) << c.px;
    EXPECT_EQ(static_cast<int>(v), c.row) << c.px;
    EXPECT_EQ(dummy, 0);
  }
}

LineCells cells80(std::u32string_view text) {
  LineCells s(text);
  s.resize(80, U' ');
  return s;
}

TEST(LineStorad, AddressesFixedAndEditableLinesByEditorLineNumber) {
  EditLines lines{line80("one"), line80("two")};
  EditLines fixed{line80("f1"), line80("f2"), line80("f3")};
  LineCells got = U"unchanged";
  EditLines none;
  LINESTORAD(1, got, 0, 2, lines, 0, none);  // K 0 without fixed lines: nothing
  EXPECT_EQ(got, U"unchanged");
  LINESTORAD(1, got, -2, 2, lines, 3, fixed);
  EXPECT_EQ(got, cells80(U"f1"));
  LINESTORAD(1, got, 2, 2, lines, 3, fixed);
  EXPECT_EQ(got, cells80(U"two"));
  LINESTORAD(0, got = cells80(U"new"), 0, 2, lines, 3, fixed);
  EXPECT_EQ(fixed[2], line80("new"));
  LINESTORAD(0, got = U"x", 3, 2, lines, 3, fixed);  // beyond N
  LINESTORAD(0, got, -3, 2, lines, 3, fixed);        // before the first fixed line
  EXPECT_EQ(lines, (EditLines{line80("one"), line80("two")}));
  EXPECT_EQ(fixed, (EditLines{line80("f1"), line80("f2"), line80("new")}));
}

// Cells as the row shows them; a line stored back unchanged keeps its bytes, a changed one is
// stored whole in UTF-8.
TEST(LineStorad, KeepsAnUnchangedLineAsItsBytesAndStoresAChangedOneInUtf8) {
  const std::string latin1 = "Linie gr\xFC" "n 20\xB0" "C";
  EditLines lines{latin1, "\xE5\x85\x89\xE8\xB0\xB1 1"};
  EditLines none;
  LineCells got;
  LINESTORAD(1, got, 1, 2, lines, 0, none);
  EXPECT_EQ(got, cells80(U"Linie grün 20°C"));
  LINESTORAD(0, got, 1, 2, lines, 0, none);
  EXPECT_EQ(lines[0], latin1);
  LINESTORAD(1, got, 2, 2, lines, 0, none);
  EXPECT_EQ(got, cells80(std::u32string{U'光', kWideRest, U'谱', kWideRest, U' ', U'1'}));
  got[0] = U'ä';  // 光 becomes ä and a blank
  got[1] = U' ';
  LINESTORAD(0, got, 2, 2, lines, 0, none);
  EXPECT_EQ(test::trimmedLine(lines[1]), "\xC3\xA4 \xE8\xB0\xB1 1");
  got = cells80(U"Linie grün 20°C!");
  LINESTORAD(0, got, 1, 2, lines, 0, none);
  EXPECT_EQ(test::trimmedLine(lines[0]), "Linie gr\xC3\xBCn 20\xC2\xB0" "C!");
}

TEST_F(EditorTest, ARunStartedOnTheLastLineStandsAtItsEndWithoutScrolling) {
  start({"first", "second", "the last"}, 2);
  EXPECT_EQ(caret().row, 3);
  EXPECT_EQ(caret().col, 9);
  EXPECT_TRUE(screen_->scrolls().empty());
  EXPECT_TRUE(screen_->directionKeys());
  EXPECT_EQ(finish(), -8058);
  EXPECT_FALSE(screen_->directionKeys());
}

TEST_F(EditorTest, ALongListScrollsWithTheCaretAndGoesToItsEnds) {
  records().editorwords.EDSCROLL = true;
  std::vector<std::string> lines;
  for (int k = 1; k <= 30; ++k) lines.push_back("line " + std::to_string(k));
  start(lines, 0);  // 10 of 30 rows show
  for (int i = 0; i < 9; ++i) key(kKeyDown);
  EXPECT_EQ(screen_->scrollPixels(), 0);
  key(kKeyDown);  // from the last visible row
  EXPECT_EQ(screen_->scrollPixels(), 16);
  EXPECT_EQ(caret().row, 11);
  key(kKeyF2);  // the end: the first row of the last page
  EXPECT_EQ(screen_->scrollPixels(), 20 * 16);
  EXPECT_EQ(caret().row, 21);
  EXPECT_EQ(caret().col, 8);
  key(kKeyUp);
  EXPECT_EQ(screen_->scrollPixels(), 19 * 16);
  key(kKeyF1);
  EXPECT_EQ(screen_->scrollPixels(), 0);
  EXPECT_EQ(caret().row, 1);
  EXPECT_EQ(caret().col, 7);
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, F2InAViewLongerThanTheLinesStopsOnTheLastLine) {
  records().editorwords.EDSCROLL = true;
  start({"one", "two", "three"}, 0, {}, 2, 8);  // a window of 8 rows shows 2 at a time
  key(kKeyF2);
  EXPECT_EQ(screen_->scrollPixels(), 6 * 16);
  EXPECT_EQ(caret().row, 3);
  EXPECT_EQ(caret().col, 6);
  key('!');
  EXPECT_EQ(line(3), "three!");
  expectScreenShowsLines();
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, AStartLineFarDownIsShownAtTheTopOfTheView) {
  records().editorwords.EDSCROLL = true;
  std::vector<std::string> lines;
  for (int k = 1; k <= 30; ++k) lines.push_back("line " + std::to_string(k));
  start(lines, 14);  // IROWS 12: ten rows
  EXPECT_EQ(screen_->scrollPixels(), 14 * 16);
  EXPECT_EQ(caret().row, 15);
  EXPECT_EQ(finish(), -8058);
}

}  // namespace
}  // namespace vexa::test
