#include "platform/textgrid.h"

#include <vector>

#include "platform/frame.h"
#include "platform/gui.h"

#include "fixture.h"

namespace vexa {
namespace {

using TextGridTest = FrameTest;

TEST_F(TextGridTest, WritesCellsWithoutAdvancingTheRow) {
  UnitConfig c;
  c.cols = 22;
  c.rows = 5;
  c.charWidth = 8;
  c.rowHeight = 16;
  setUnitConfig(77, c);
  clearText(77);
  setTextBkColor(77, rgb(0, 0, 0));
  setTextColor(77, rgb(255, 255, 0));
  setTextPosition(77, 2, 3);
  outText(77, "Func 1");
  EXPECT_EQ(textPosition(77).row, 2);
  EXPECT_EQ(textPosition(77).col, 9);
  outText(77, "!");
  EXPECT_EQ(textRow(77, 2), "  Func 1!             ");
  EXPECT_EQ(textRow(77, 1), std::string(22, ' '));
  // The text is drawn in its cells in the text colour.
  Surface& s = surface(77);
  bool inkInCell = false;
  for (int y = 16; y < 32; ++y)
    for (int x = 16; x < 24; ++x) inkInCell |= s.getPixel(x, y) == rgb(255, 255, 0);
  EXPECT_TRUE(inkInCell);
  EXPECT_EQ(s.getPixel(4, 4), rgb(0, 0, 0));
  // Writing blanks erases.
  setTextPosition(77, 2, 1);
  outText(77, std::string(22, ' '));
  EXPECT_EQ(textRow(77, 2), std::string(22, ' '));
  bool anyInk = false;
  for (int y = 16; y < 32; ++y)
    for (int x = 0; x < 176; ++x) anyInk |= s.getPixel(x, y) != rgb(0, 0, 0);
  EXPECT_FALSE(anyInk);
  EXPECT_EQ(setTextColor(77, rgb(1, 1, 1)), rgb(255, 255, 0));
}

TEST_F(TextGridTest, ControlBytesShowAPlaceholder) {
  UnitConfig c;
  c.cols = 10;
  c.rows = 2;
  setUnitConfig(76, c);
  setTextBkColor(76, rgb(0, 0, 0));
  setTextColor(76, rgb(0, 255, 0));
  clearText(76);
  setTextPosition(76, 1, 1);
  const std::string bytes{'\x01', '\x85', '\x7f', ' '};
  outText(76, bytes);
  // A byte that is no UTF-8 is the Latin-1 character of that byte, read back in UTF-8.
  EXPECT_EQ(textRow(76, 1).substr(0, 5), std::string("\x01\xC2\x85\x7F "));
  auto inked = [](int col) {
    for (int y = 0; y < 16; ++y)
      for (int x = (col - 1) * 8; x < col * 8; ++x)
        if (surface(76).getPixel(x, y) == rgb(0, 255, 0)) return true;
    return false;
  };
  EXPECT_TRUE(inked(1));
  EXPECT_TRUE(inked(2));
  EXPECT_TRUE(inked(3));
  EXPECT_FALSE(inked(4));
}

// A file name in UTF-8 takes one cell a character, two for a wide letter, as the user wrote it.
TEST_F(TextGridTest, ANameBeyondAsciiTakesACellALetterAndAWideLetterTwo) {
  UnitConfig c;
  c.cols = 20;
  c.rows = 2;
  setUnitConfig(74, c);
  setTextBkColor(74, rgb(0, 0, 0));
  setTextColor(74, rgb(0, 255, 0));
  clearText(74);
  setTextPosition(74, 1, 1);
  outText(74, "Maß λ光.dat");
  EXPECT_EQ(textRow(74, 1), "Maß λ光.dat" + std::string(9, ' '));
  EXPECT_EQ(surface(74).textPosition().col, 12);
  auto inked = [](int col) {
    for (int y = 0; y < 16; ++y)
      for (int x = (col - 1) * 8; x < col * 8; ++x)
        if (surface(74).getPixel(x, y) == rgb(0, 255, 0)) return true;
    return false;
  };
  for (int col : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11}) EXPECT_TRUE(inked(col)) << col;
  for (int col : {4, 12, 13}) EXPECT_FALSE(inked(col)) << col;
}

// Pixels of `cells` cells from column col of row 1 on unit u.
std::vector<ColorRef> span(int u, int col, int cells) {
  std::vector<ColorRef> px;
  for (int y = 0; y < 16; ++y)
    for (int x = (col - 1) * 8; x < (col - 1 + cells) * 8; ++x) px.push_back(surface(u).getPixel(x, y));
  return px;
}

// A unit of 20 x 2 cells of 8 x 16, green on black, cleared.
void greenOnBlack(int u) {
  UnitConfig c;
  c.cols = 20;
  c.rows = 2;
  c.charWidth = 8;
  c.rowHeight = 16;
  setUnitConfig(u, c);
  setTextBkColor(u, rgb(0, 0, 0));
  setTextColor(u, rgb(0, 255, 0));
  clearText(u);
}

bool inked(int u, int col) {
  for (ColorRef p : span(u, col, 1))
    if (p != rgb(0, 0, 0)) return true;
  return false;
}

// A wide letter is drawn across two cells, as a terminal draws it: in a row each looks as it
// does alone, and the next letter covers none of it.
TEST_F(TextGridTest, AWideLetterTakesTwoCells) {
  greenOnBlack(72);
  setTextPosition(72, 1, 1);
  outText(72, "光谱");
  EXPECT_EQ(textRow(72, 1), "光谱" + std::string(16, ' '));
  EXPECT_EQ(textPosition(72).col, 5);
  const char* letters[] = {"光", "谱"};
  for (int k = 0; k < 2; ++k) {
    greenOnBlack(71);
    setTextPosition(71, 1, 1);
    outText(71, letters[k]);
    ASSERT_TRUE(inked(71, 1) && inked(71, 2)) << letters[k] << " alone is no wide glyph";
    EXPECT_EQ(span(72, 1 + 2 * k, 2), span(71, 1, 2)) << letters[k];
  }
  EXPECT_FALSE(inked(72, 5));
}

// Writing over one half of a wide letter blanks its other half, in the row and on the screen.
TEST_F(TextGridTest, AWideLetterHalfOverwrittenGoesWhole) {
  const std::string blanks(14, ' ');
  const struct {
    const char* what;
    int col;
    std::string text, row;
    std::vector<int> blank;
    int next;
  } cases[] = {
      {"its second half", 2, "a", " a谱  " + blanks, {1}, 3},
      {"its first half", 3, "a", "光a   " + blanks, {4}, 4},
      {"two halves of two letters", 2, "谱", " 谱   " + blanks, {1, 4}, 4},
      {"the whole letter", 1, "ab", "ab谱  " + blanks, {}, 3},
      // The row does not wrap.
      {"a wide letter with no room in the last cell", 19, "x光", "光谱" + blanks + "x ", {20}, 22},
  };
  for (const auto& c : cases) {
    greenOnBlack(70);
    setTextPosition(70, 1, 1);
    outText(70, "光谱");
    setTextPosition(70, 1, c.col);
    outText(70, c.text);
    EXPECT_EQ(textRow(70, 1), c.row) << c.what;
    for (int col : c.blank) EXPECT_FALSE(inked(70, col)) << c.what << ", column " << col;
    EXPECT_EQ(textPosition(70).col, c.next) << c.what;
  }
}

// A grid made one column narrower keeps no half of the wide letter it cut.
TEST_F(TextGridTest, ANarrowerGridKeepsNoHalfLetter) {
  greenOnBlack(69);
  setTextPosition(69, 1, 18);
  outText(69, "a光");
  surface(69).setTextGrid(19, 2);
  EXPECT_EQ(textRow(69, 1), std::string(17, ' ') + "a ");
  surface(69).setTextGrid(20, 2);
  EXPECT_EQ(textRow(69, 1), std::string(17, ' ') + "a  ");
}

TEST_F(TextGridTest, ANewCaretStandsAtTheTextPositionAndMovesWithIt) {
  UnitConfig c;
  c.cols = 80;
  c.rows = 10;
  setUnitConfig(79, c);
  createCaret(79, 2, 16);
  showCaret(79, true);
  setTextPosition(79, 3, 5);
  EXPECT_EQ(surface(79).caret(), QRect(32, 32, 2, 16));
  outText(79, "ab");
  EXPECT_EQ(surface(79).caret(), QRect(48, 32, 2, 16));
  outText(79, "光");
  EXPECT_EQ(surface(79).caret(), QRect(64, 32, 2, 16));
  destroyCaret(79);
  EXPECT_TRUE(surface(79).caret().isEmpty());
}

TEST_F(TextGridTest, CaretFollowsItsPosition) {
  createCaret(78, 2, 16);
  EXPECT_TRUE(surface(78).caret().isEmpty());
  setCaretPos(78, 24, 32);
  showCaret(78, true);
  EXPECT_EQ(surface(78).caret(), QRect(24, 32, 2, 16));
  destroyCaret(78);
  EXPECT_TRUE(surface(78).caret().isEmpty());
}

}  // namespace
}  // namespace vexa
