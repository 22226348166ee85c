// The result text panel: its lines, their colours, the view and the scroll bar.

#include <QImage>

#include <string>

#include "panel_fixture.h"
#include "plot/boxes.h"

namespace vexa::test {
namespace {

std::string padded(std::string s) {
  s.resize(22, ' ');
  return s;
}

struct Overflow {
  const char* name;
  int before;     // lines in use
  int written;    // lines of the new block; -1 one MODE -2 line
  int firstLine;  // which old line is line 1 afterwards; 0 none
  int newAt;      // where the first new line lands
};

class PanelOverflow : public PanelTest, public ::testing::WithParamInterface<Overflow> {};

TEST_P(PanelOverflow, KeepsTheNewest2100Lines) {
  const Overflow& c = GetParam();
  fillPanel(c.before);
  const int n = c.written < 0 ? 1 : c.written;
  if (c.written < 0) {
    WR2TB(-2, "new 1", 0xFF);
  } else {
    WR2TB(-1);
    for (int i = 1; i <= n; ++i) WR2TB(0, "new " + std::to_string(i), 0xFF);
    WR2TB(1);
  }
  const TextPanel& p = records().textpanel;
  const int expectCount = std::min(2100, c.before + n);
  EXPECT_EQ(p.TBCOUNT, expectCount);
  if (c.firstLine > 0) {
    EXPECT_EQ(line(1), padded("line " + std::to_string(c.firstLine)));
  }
  if (c.newAt > 1) {
    EXPECT_EQ(line(c.newAt - 1), padded("line " + std::to_string(c.before)));
  }
  const int kept = std::min(n, 2100);
  for (int i = 0; i < kept; ++i) {
    EXPECT_EQ(line(c.newAt + i), padded("new " + std::to_string(n - kept + 1 + i)));
    EXPECT_EQ(p.TBCOLOR(c.newAt + i), 0xFF);
  }
  EXPECT_EQ(p.TBBOT, expectCount);
  EXPECT_EQ(p.TBTOP, expectCount - 57 + 2);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PanelOverflow,
    ::testing::Values(Overflow{"FullPanelDropsLineOne", 2100, -1, 2, 2100},
                      Overflow{"BlockPushesOutTheThreeOldest", 2098, 5, 4, 2096},
                      Overflow{"BlockThatFitsExactlyDropsNothing", 2095, 5, 1, 2096},
                      Overflow{"BlockLargerThanThePanelKeepsItsNewest", 10, 2105, 0, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// 22 cells, a wide letter taking two: a letter that would stand half outside is left out.
TEST_F(PanelTest, LinesArePaddedOrCutTo22Cells) {
  const struct {
    std::string written, stored;
  } cases[] = {
      {"abc", "abc" + std::string(19, ' ')},
      {"0123456789012345678901234567", "0123456789012345678901"},
      {"Set 光谱", "Set 光谱" + std::string(14, ' ')},
      {"x光谱一二三四五六七八九十", "x光谱一二三四五六七八 "},
      {"光谱一二三四五六七八九十", "光谱一二三四五六七八九"},
  };
  for (const auto& c : cases) WR2TB(-2, c.written, 0xFF);
  for (int k = 1; k <= 5; ++k) {
    const auto& c = cases[k - 1];
    EXPECT_EQ(line(k), c.stored) << c.written;
    EXPECT_EQ(textRow(0, k).substr(0, c.stored.size() + 4), c.stored + "    ") << c.written;
  }
}

TEST_F(PanelTest, LineKSitsInRowKColumns1To22InItsColour) {
  const int colours[] = {0x0000FF, 0x00FF00, 0xFF00FF};
  WR2TB(-1);
  for (int k = 1; k <= 3; ++k) WR2TB(0, "Peak " + std::to_string(k) + " HHHH", colours[k - 1]);
  WR2TB(1);
  for (int k = 1; k <= 3; ++k) {
    EXPECT_EQ(textRow(0, k).substr(0, 22), padded("Peak " + std::to_string(k) + " HHHH"));
    for (ColorRef c : inkOf(k, 1)) EXPECT_EQ(c, static_cast<ColorRef>(colours[k - 1])) << "row " << k;
    EXPECT_FALSE(inkOf(k, 1).empty());
  }
  EXPECT_EQ(textRow(0, 4).substr(0, 22), std::string(22, ' '));
}

TEST_F(PanelTest, BlackAndWhiteDrawsEveryLineBlack) {
  records().colscheme.PLOTBW = true;
  window().setBkColorRGB(0xFFFFFF);
  window().clear();
  WR2TB(-2, "HHHH", 0x0000FF);
  const auto ink = inkOf(1, 1);
  ASSERT_FALSE(ink.empty());
  for (ColorRef c : ink) EXPECT_EQ(c, 0u);
  EXPECT_EQ(records().textpanel.TBCOLOR(1), 0x0000FF);  // its own colour comes back later
}

TEST_F(PanelTest, ViewHoldsTheNewestLinesAboveTheLastRow) {
  fillPanel(99);
  WR2TB(-2, "newest", 0xFF);
  const TextPanel& p = records().textpanel;
  EXPECT_EQ(p.TBTOP, 45);
  EXPECT_EQ(p.TBBOT, 100);
  EXPECT_EQ(textRow(0, 1).substr(0, 22), padded("line 45"));
  EXPECT_EQ(textRow(0, 56).substr(0, 22), padded("newest"));
}

TEST_F(PanelTest, ScrollBarAppearsWhenThePanelReachesTheRowCount) {
  const BOXTABLE& bt = records().boxtable;
  for (int i = 1; i <= 56; ++i) WR2TB(-2, "l" + std::to_string(i), 0xFFFFFF);
  EXPECT_FALSE(bt.SCBARSHOWN);
  EXPECT_EQ(window().getPixel(189, 400), 0u);
  WR2TB(-2, "l57", 0xFFFFFF);
  EXPECT_TRUE(bt.SCBARSHOWN);
  EXPECT_DOUBLE_EQ(bt.TRACKPERLINE, 848.0);
  EXPECT_EQ(window().getPixel(189, 400), 0x404040u);
  EXPECT_EQ(bt.IBOXTHUMB(2), bt.ITRACKBOT);
}

TEST_F(PanelTest, FullRedrawDrawsTheScrollBarTwoLinesEarlier) {
  fillPanel(54);
  WR2TB(-2, "l55", 0xFFFFFF);
  EXPECT_FALSE(records().boxtable.SCBARSHOWN);
  EXPECT_EQ(window().getPixel(189, 400), 0u);
  ZORHIS();
  EXPECT_TRUE(records().boxtable.SCBARSHOWN);
  EXPECT_EQ(window().getPixel(189, 400), 0x404040u);
  EXPECT_EQ(textRow(0, 1).substr(0, 22), padded("line 1"));
}

TEST_F(PanelTest, WriteAfterScrollingUpShowsTheNewest) {
  fillPanel(300);
  WR2TB(999);
  {
    std::lock_guard lock(textPanelMutex());
    TextPanel& p = records().textpanel;
    p.TBTOP = 1;
    p.TBBOT = 56;
    WRTB2SCREEN();
    MOVESC(records().boxtable.ITRACKTOP);
  }
  EXPECT_EQ(textRow(0, 1).substr(0, 22), padded("line 1"));
  WR2TB(-2, "newest", 0xFF);
  const TextPanel& p = records().textpanel;
  EXPECT_EQ(p.TBBOT, 301);
  EXPECT_EQ(textRow(0, 56).substr(0, 22), padded("newest"));
  EXPECT_EQ(records().boxtable.IBOXTHUMB(2), records().boxtable.ITRACKBOT);
  EXPECT_DOUBLE_EQ(records().boxtable.TRACKPERLINE, 848.0 / (301 - 57 + 1));
}

TEST_F(PanelTest, ClearWithTheScrollBarRedrawsTheWindowWithoutIt) {
  fillPanel(80);
  WR2TB(999);
  ASSERT_TRUE(records().boxtable.SCBARSHOWN);
  WR2TB(-3);
  const TextPanel& p = records().textpanel;
  EXPECT_EQ(p.TBCOUNT, 0);
  EXPECT_FALSE(records().boxtable.SCBARSHOWN);
  EXPECT_EQ(window().getPixel(189, 400), 0u);
  EXPECT_EQ(line(1), std::string(22, ' '));
  EXPECT_EQ(textRow(0, 1).substr(0, 22), std::string(22, ' '));
  WR2TB(-2, "after", 0xFF);
  EXPECT_EQ(line(1), padded("after"));
}

TEST_F(PanelTest, ClearWithoutTheScrollBarBlanksOnlyThePanelRows) {
  WR2TB(-2, "one", 0xFF);
  WR2TB(-2, "two", 0xFF);
  window().setColorRGB(0x00FFFF);
  window().setPixel(600, 600);  // stands for the plot, which must stay
  WR2TB(-3);
  EXPECT_EQ(records().textpanel.TBCOUNT, 0);
  EXPECT_EQ(textRow(0, 1).substr(0, 22), std::string(22, ' '));
  EXPECT_EQ(textRow(0, 2).substr(0, 22), std::string(22, ' '));
  EXPECT_EQ(window().getPixel(600, 600), 0x00FFFFu);
}

TEST_F(PanelTest, PublicationLayoutStoresLinesWithoutDrawing) {
  records().publayout.IPUBSCREEN = 1;
  fillPanel(70);
  WR2TB(-2, "stored", 0xFF);
  EXPECT_EQ(records().textpanel.TBCOUNT, 71);
  EXPECT_EQ(textRow(0, 56).substr(0, 22), std::string(22, ' '));
  EXPECT_FALSE(records().boxtable.SCBARSHOWN);
  EXPECT_EQ(window().getPixel(189, 400), 0u);
  records().publayout.IPUBSCREEN = 0;
  WRTB2SCREEN();
  EXPECT_EQ(textRow(0, 56).substr(0, 22), padded("stored"));
}

TEST_F(PanelTest, NewBlockDiscardsTheOpenOne) {
  WR2TB(-1);
  WR2TB(0, "lost", 0xFF);
  WR2TB(-1);
  WR2TB(0, "kept", 0xFF);
  WR2TB(1);
  EXPECT_EQ(records().textpanel.TBCOUNT, 1);
  EXPECT_EQ(line(1), padded("kept"));
}

TEST_F(PanelTest, AnOpenBlockNeverHoldsAGesture) {
  WR2TB(-1);
  WR2TB(0, "open", 0xFF);
  EXPECT_FALSE(records().textpanel.TBBUSY.load());
  ASSERT_EQ(panelGestureTryBegin(), PanelGate::Taken);
  EXPECT_EQ(panelGestureTryBegin(), PanelGate::Held);
  EXPECT_FALSE(panelGestureBegin());
  panelGestureEnd();
  WR2TB(1);
  EXPECT_EQ(line(1), padded("open"));
}

TEST_F(PanelTest, GuiLinesWaitInOrderForTheGestureToEnd) {
  ASSERT_TRUE(panelGestureBegin());
  WR2TB(-2, "first", 0xFF);
  WR2TB(-1);
  WR2TB(0, "block 1", 0xFF00);
  WR2TB(0, "block 2", 0xFF00);
  WR2TB(1);
  WR2TB(-2, "last", 0xFF);
  EXPECT_EQ(records().textpanel.TBCOUNT, 0);
  panelGestureEnd();
  EXPECT_EQ(records().textpanel.TBCOUNT, 4);
  EXPECT_EQ(line(1), padded("first"));
  EXPECT_EQ(line(2), padded("block 1"));
  EXPECT_EQ(line(3), padded("block 2"));
  EXPECT_EQ(line(4), padded("last"));
  EXPECT_EQ(textRow(0, 4).substr(0, 22), padded("last"));
}

TEST_F(PanelTest, ClearDuringAGestureDropsTheHeldLinesAndNeverWaits) {
  ASSERT_TRUE(panelGestureBegin());
  WR2TB(-2, "held", 0xFF);
  WR2TB(-3);
  panelGestureEnd();
  EXPECT_EQ(records().textpanel.TBCOUNT, 0);
}

}  // namespace
}  // namespace vexa::test
