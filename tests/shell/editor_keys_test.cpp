#include "editor_fixture.h"

namespace vexa::test {
namespace {

constexpr int kLeft = kKeyArrowLeft, kRight = kKeyArrowRight;

struct KeyCase {
  const char* name;
  std::vector<std::string> lines;
  int startLine;  // EDSTARTLINE; the caret starts at the end of that line
  std::vector<int> keys;
  std::vector<std::string> after;
  int row, col;  // the caret afterwards
};

const KeyCase kKeyCases[] = {
    {"x inside ABCD", {"ABCD"}, 0, {kLeft, kLeft, kLeft, 'x'}, {"AxBCD"}, 1, 3},
    {"Delete at the caret", {"ABCD"}, 0, {kLeft, kLeft, kLeft, kKeyDelete}, {"ACD"}, 1, 2},
    {"Delete on the last character", {"ABCD"}, 0, {kLeft, kKeyDelete}, {"ABC"}, 1, 4},
    {"Backspace before the caret", {"ABCD"}, 0, {kLeft, kLeft, kLeft, 8}, {"BCD"}, 1, 1},
    {"Backspace at column 1", {"ABCD"}, 0, {kLeft, kLeft, kLeft, kLeft, kLeft, 8}, {"ABCD"}, 1, 1},
    {"Delete after the end", {"ABCD"}, 0, {kKeyDelete}, {"ABCD"}, 1, 5},
    {"Right at the end", {"ABCD"}, 0, {kRight}, {"ABCD"}, 1, 5},
    {"Up on the first line", {"ABC", "DEF"}, 0, {kKeyUp}, {"ABC", "DEF"}, 1, 4},
    {"Down on the last line", {"ABC", "DEF"}, 1, {kKeyDown}, {"ABC", "DEF"}, 2, 4},
    {"Enter on the last line", {"ABC", "DEF"}, 1, {13}, {"ABC", "DEF"}, 2, 4},
    {"F1 without scrolling", {"ABC", "DEF"}, 1, {kKeyF1}, {"ABC", "DEF"}, 2, 4},
    {"F2 without scrolling", {"ABC", "DEF"}, 0, {kKeyF2}, {"ABC", "DEF"}, 1, 4},
    {"Home, End and F5 do nothing", {"ABC"}, 0, {kKeyHome, kKeyEnd, -8129}, {"ABC"}, 1, 4},
    {"Insert puts in character 133, in UTF-8", {"AB"}, 0, {133}, {"AB\xC2\x85"}, 1, 4},
    {"u acute is a character, in UTF-8", {"AB"}, 0, {250}, {"AB\xC3\xBA"}, 1, 4},
    {"Enter keeps the column", {"ABCDEF", "UVWXYZ"}, 0, {kLeft, kLeft, 13}, {"ABCDEF", "UVWXYZ"}, 2, 5},
    {"Enter clamps to the end", {"ABCDEFGH", "XY"}, 0, {kLeft, 13}, {"ABCDEFGH", "XY"}, 2, 3},
    {"Up keeps no column", {"AB", "UVWXYZ"}, 1, {kKeyUp, kKeyDown}, {"AB", "UVWXYZ"}, 2, 3},
    {"Left stops at column 1", {"A"}, 0, {kLeft, kLeft, kLeft}, {"A"}, 1, 1},
    {"Tab outside the peak list", {"AB"}, 0, {9}, {"AB"}, 1, 3},
};

TEST_F(EditorTest, KeysEditTheCaretLine) {
  for (const KeyCase& c : kKeyCases) {
    SCOPED_TRACE(c.name);
    done_ = false;
    start(c.lines, c.startLine);
    for (int k : c.keys) key(k);
    EXPECT_EQ(caret().row, c.row);
    EXPECT_EQ(caret().col, c.col);
    for (std::size_t k = 0; k < c.after.size(); ++k) EXPECT_EQ(line(static_cast<int>(k) + 1), c.after[k]);
    expectScreenShowsLines();
    EXPECT_EQ(finish(), -8058);
  }
}

TEST_F(EditorTest, ALineTakesCharactersUpToTheLimitAndAPasteOneFewer) {
  start({std::string(73, 'a'), std::string(72, 'b'), std::string(73, 'c')}, 0);
  text("yz");
  EXPECT_EQ(line(1), std::string(73, 'a') + "y");
  EXPECT_EQ(caret().col, 75);
  screen_->setClipboard("p");
  key(kKeyDown);  // 72 b's: a paste of one leaves it shorter than the limit
  key(22);
  EXPECT_EQ(line(2), std::string(72, 'b') + "p");
  EXPECT_TRUE(screen_->messages().empty());
  key(kKeyDown);  // 73 c's refuse it
  key(22);
  EXPECT_EQ(line(3), std::string(73, 'c'));
  EXPECT_EQ(screen_->messages(),
            std::vector<std::string>{"Not Possible to Paste: Too many characters in Clipboard string"});
  expectScreenShowsLines();
  EXPECT_EQ(finish(136), 27);
}

TEST_F(EditorTest, PasteInsertsTheClipboardLineAtTheCaret) {
  start({"ABCD"}, 0);
  keys({kLeft, kLeft, kLeft});
  screen_->setClipboard("xy");
  key(22);
  EXPECT_EQ(line(1), "AxyBCD");
  EXPECT_EQ(caret().col, 4);
  screen_->setClipboard(std::nullopt);  // no text: nothing
  key(22);
  screen_->setClipboard("");
  key(22);
  EXPECT_EQ(line(1), "AxyBCD");
  EXPECT_TRUE(screen_->messages().empty());
  expectScreenShowsLines();
  EXPECT_EQ(finish(), -8058);
}

TEST_F(EditorTest, ColumnsBeyondTheLimitSurviveDeletionAndPaste) {
  // A peak-file line carries reference data in columns 75-80.
  const std::string ref = "REF123";
  start({"ABCDE" + std::string(69, ' ') + ref}, 0);
  EXPECT_EQ(caret().col, 75);  // the line counts as 74 long
  for (int i = 0; i < 73; ++i) key(kLeft);
  EXPECT_EQ(caret().col, 2);
  key(kKeyDelete);
  key(8);
  screen_->setClipboard("x");
  key(22);
  EXPECT_EQ(line(1), "xCDE" + std::string(70, ' ') + ref);
  EXPECT_EQ(screen_->row(1), line(1));
  EXPECT_EQ(finish(), -8058);
}

}  // namespace
}  // namespace vexa::test
