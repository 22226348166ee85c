// Select and copy: a press in the panel's left strip and a vertical move select lines, which
// are on the clipboard at the release.

#include <set>

#include "gesture_fixture.h"

namespace vexa::test {
namespace {

class SelectCopy : public GestureTest {
 protected:
  static std::string lines(int first, int last) {
    std::string s;
    for (int i = first; i <= last; ++i) s += "line " + std::to_string(i) + "\n";
    return s;
  }
  std::string lastStatus() {
    const auto s = statuses();
    return s.empty() ? "" : s.back();
  }
  // Background of a blank cell of the row, and the colours of the glyph in its first cell.
  static ColorRef background(int row) { return window().getPixel(19 * 8 + 4, rowY(row)); }
  static std::set<ColorRef> ink(int row) {
    std::set<ColorRef> c;
    const ColorRef bk = background(row);
    for (int y = (row - 1) * 16; y < row * 16; ++y)
      for (int x = 0; x < 8; ++x)
        if (window().getPixel(x, y) != bk) c.insert(window().getPixel(x, y));
    return c;
  }
};

TEST_F(SelectCopy, PressAndReleaseCopiesTheAnchorLine) {
  fillPanel(100);  // rows 1..56 show lines 45..100
  clock.at(1, [] { release(); });
  press({8, rowY(5)});
  ASSERT_TRUE(finished());
  EXPECT_EQ(clipboard(), "line 49\n");
  const auto s = statuses();
  ASSERT_GE(s.size(), 4u);
  EXPECT_EQ(trimmed(s[1]), "Select and Copy. Move mouse vertically to select lines. Release mouse to copy");
  EXPECT_EQ(s[1].size(), 127u);
  EXPECT_EQ(trimmed(lastStatus()), "One Line Copied to Clipboard");
  EXPECT_EQ(lastStatus().size(), 127u);
  EXPECT_FALSE(panel().TBLOCK.load());
}

TEST_F(SelectCopy, TwelveLinesDownward) {
  fillPanel(100);
  clock.at(1, [] { moveTo(rowY(16)); });
  clock.at(3, [] { release(); });
  press({8, rowY(5)});
  ASSERT_TRUE(finished());
  EXPECT_EQ(clipboard(), lines(49, 60));
  EXPECT_EQ(trimmed(lastStatus()), " 12 Lines Copied to Clipboard");
}

TEST_F(SelectCopy, OnTheLastRowItScrollsToTheNewestLineAndCountsPast999AsStars) {
  fillPanel(1100);
  viewFrom(1);
  clock.at(1, [] { moveTo(rowY(56)); });
  clock.at(1100, [] { release(); });
  press({8, rowY(1)});
  ASSERT_TRUE(finished());  // a thousand redraws of the panel, however long they take
  EXPECT_EQ(panel().TBBOT, 1100);
  EXPECT_EQ(panel().TBTOP, 1045);
  EXPECT_EQ(clipboard(), lines(1, 1100));
  EXPECT_EQ(trimmed(lastStatus()), "*** Lines Copied to Clipboard");
  const BOXTABLE& bt = records().boxtable;
  EXPECT_EQ(bt.IBOXTHUMB(2), bt.ITRACKTOP + static_cast<int>(1044 * bt.TRACKPERLINE));
}

TEST_F(SelectCopy, OnRowOneItScrollsUpToTheFirstLine) {
  fillPanel(100);  // rows 1..56 show lines 45..100
  clock.at(1, [] { moveTo(rowY(1)); });
  ColorRef litWhileScrolling = 0;
  int topWhileScrolling = 0;
  clock.at(20, [&] {
    topWhileScrolling = panel().TBTOP;
    litWhileScrolling = background(2);
  });
  clock.at(200, [] { release(); });
  press({8, rowY(10)});  // line 54
  ASSERT_TRUE(finished());
  EXPECT_LT(topWhileScrolling, 45);
  EXPECT_EQ(litWhileScrolling, 0xFFFFFFu) << "the selection stays lit as the view moves";
  EXPECT_EQ(panel().TBTOP, 1);
  EXPECT_EQ(clipboard(), lines(1, 54));
  EXPECT_EQ(trimmed(lastStatus()), " 54 Lines Copied to Clipboard");
  EXPECT_EQ(trimmed(textRow(0, 1)), "line 1");
}

TEST_F(SelectCopy, LinesGoWithoutTrailingBlanksEachWithALineFeed) {
  {
    std::lock_guard lock(textPanelMutex());
    TextPanel& p = records().textpanel;
    p.TBLINE(1) = "A                     ";
    p.TBLINE(2) = std::string(22, ' ');
    p.TBLINE(3) = "B                     ";
    p.TBCOUNT = 3;
  }
  EXPECT_TRUE(COPYSCREEN2CB(1, 1));
  EXPECT_EQ(clipboard(), "A\n");
  EXPECT_TRUE(COPYSCREEN2CB(1, 3));
  EXPECT_EQ(clipboard(), "A\n\nB\n");
}

struct Scheme {
  const char* name;
  bool bw;
  ColorRef window;     // the window's background
  ColorRef litBk, litInk, normalBk, normalInk;
};

TEST_F(SelectCopy, HighlightedAndReleasedRowsInEachScheme) {
  const Scheme schemes[] = {
      {"scheme 1", false, 0x000000, 0xFFFFFF, 0x000000, 0x000000, 0x00FF00},
      {"black and white", true, 0xFFFFFF, 0x000000, 0xFFFFFF, 0xFFFFFF, 0x000000},
  };
  for (const Scheme& s : schemes) {
    SCOPED_TRACE(s.name);
    resetRecords();
    setUpReferenceWindow();
    DEFINEBOXES();
    records().colscheme.PLOTBW = s.bw;
    window().setBkColorRGB(s.window);
    window().clear();
    fillPanel(100);
    std::vector<ColorRef> litBk, normalBk;
    std::vector<std::set<ColorRef>> litInk;
    clock.reset();
    clock.at(1, [] { moveTo(rowY(7)); });
    clock.at(3, [&] {
      for (int row : {5, 6, 7}) {
        litBk.push_back(background(row));
        litInk.push_back(ink(row));
      }
      normalBk.push_back(background(8));
      release();
    });
    press({8, rowY(5)});
    ASSERT_TRUE(finished());
    for (std::size_t k = 0; k < 3; ++k) {
      EXPECT_EQ(litBk[k], s.litBk);
      EXPECT_EQ(litInk[k], std::set<ColorRef>{s.litInk});
    }
    EXPECT_EQ(normalBk[0], s.normalBk) << "a row outside the selection";
    for (int row : {5, 6, 7}) {
      EXPECT_EQ(background(row), s.normalBk) << "released row " << row;
      EXPECT_EQ(ink(row), std::set<ColorRef>{s.normalInk}) << "released row " << row;
    }
  }
}

}  // namespace
}  // namespace vexa::test
