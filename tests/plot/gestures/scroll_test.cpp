// A held arrow box of the text panel: one line at once, then faster and faster to the end.

#include "gesture_fixture.h"

namespace vexa::test {
namespace {

class HeldScroll : public GestureTest {};

TEST_F(HeldScroll, DownFromTheTopAcceleratesAndStopsAtTheNewestLine) {
  fillPanel(100);
  viewFrom(1);
  const BOXTABLE& bt = records().boxtable;
  const auto [x, y] = centre(bt.IBOXDOWN);
  ColorRef pressedEdge = 0;
  clock.at(1, [&, x = bt.IBOXDOWN(1), y = y] { pressedEdge = window().getPixel(x, y); });
  press(centre(bt.IBOXDOWN));
  ASSERT_TRUE(finished());

  std::vector<int> expected{100};
  for (int d = 95; d >= 5; d -= 5) expected.push_back(d);
  expected.resize(44, 1);  // 44 lines from TBTOP 1 to 45
  EXPECT_EQ(clock.delays(), expected);
  EXPECT_EQ(panel().TBTOP, 45);
  EXPECT_EQ(panel().TBBOT, 100);
  EXPECT_FALSE(panel().TBLOCK.load());
  EXPECT_EQ(bt.IBOXTHUMB(2), bt.ITRACKTOP + static_cast<int>(44 * bt.TRACKPERLINE));
  EXPECT_EQ(trimmed(textRow(0, 56)), "line 100");
  EXPECT_EQ(pressedEdge, static_cast<ColorRef>(scrollBoxColour())) << "pressed: a flat edge";
  EXPECT_EQ(window().getPixel(bt.IBOXDOWN(1), y), static_cast<ColorRef>(COLORTAB(1)))
      << "raised: a white edge";
  (void)x;
}

TEST_F(HeldScroll, UpFromTheSecondLineMovesOneLine) {
  fillPanel(100);
  viewFrom(2);
  press(centre(records().boxtable.IBOXUP));
  ASSERT_TRUE(finished());
  EXPECT_EQ(clock.delays(), std::vector<int>{100});
  EXPECT_EQ(panel().TBTOP, 1);
  EXPECT_EQ(trimmed(textRow(0, 1)), "line 1");
  EXPECT_FALSE(panel().TBLOCK.load());
}

TEST_F(HeldScroll, AReleaseBeforeTheFirstPollMovesExactlyOneLine) {
  fillPanel(100);
  viewFrom(1);
  // Within the first sleep: the fake one returns at once, so a release sent after the press
  // could come after the worker's first poll.
  clock.at(1, [] { release(); });
  press(centre(records().boxtable.IBOXDOWN));
  ASSERT_TRUE(finished());
  EXPECT_EQ(clock.delays(), std::vector<int>{100});
  EXPECT_EQ(panel().TBTOP, 2);
  EXPECT_FALSE(panel().TBLOCK.load());
}

TEST_F(HeldScroll, AReleaseStopsTheScrollAfterItsSleep) {
  fillPanel(100);
  viewFrom(1);
  clock.at(5, [] { release(); });
  press(centre(records().boxtable.IBOXDOWN));
  ASSERT_TRUE(finished());
  EXPECT_EQ(clock.delays(), (std::vector<int>{100, 95, 90, 85, 80}));
  EXPECT_EQ(panel().TBTOP, 6);
}

}  // namespace
}  // namespace vexa::test
