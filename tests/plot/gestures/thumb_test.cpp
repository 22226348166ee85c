// The dragged thumb of the text panel's scroll bar: it follows the mouse within its track, and
// the view follows the line under it.

#include "gesture_fixture.h"

namespace vexa::test {
namespace {

class ThumbDrag : public GestureTest {};

TEST_F(ThumbDrag, PastBothEndsOfTheTrackItStaysAtTheEnd) {
  fillPanel(100);
  const BOXTABLE& bt = records().boxtable;
  int topAtUp = 0, lineAtUp = 0;
  clock.at(1, [] { moveTo(-500); });
  clock.at(3, [&] {
    topAtUp = bt.IBOXTHUMB(2);
    lineAtUp = panel().TBTOP;
    moveTo(5000);
  });
  clock.at(5, [] { release(); });
  press(centre(bt.IBOXTHUMB));
  ASSERT_TRUE(finished());
  EXPECT_EQ(topAtUp, bt.ITRACKTOP);
  EXPECT_EQ(lineAtUp, 1);
  EXPECT_EQ(bt.IBOXTHUMB(2), bt.ITRACKBOT);
  EXPECT_EQ(panel().TBTOP, 45);
  EXPECT_EQ(panel().TBBOT, 100);
  EXPECT_EQ(trimmed(textRow(0, 56)), "line 100");
  EXPECT_FALSE(panel().TBLOCK.load());
  EXPECT_TRUE(clock.delays().size() >= 5u && clock.delays()[0] == 5);
}

TEST_F(ThumbDrag, AMoveWithinOneLinesShareKeepsTheView) {
  fillPanel(100);
  viewFrom(1);
  const BOXTABLE& bt = records().boxtable;
  ASSERT_GT(bt.TRACKPERLINE, 2.0);
  int redraws = 0;
  plotHooks().WRTB2SCREEN = [&redraws] {
    ++redraws;
    WRTB2SCREEN();
  };
  const auto [x, y] = centre(bt.IBOXTHUMB);
  clock.at(1, [y = y] { moveTo(y + 1); });
  clock.at(3, [] { release(); });
  press({x, y});
  ASSERT_TRUE(finished());
  EXPECT_EQ(bt.IBOXTHUMB(2), bt.ITRACKTOP + 1) << "the thumb moved";
  EXPECT_EQ(panel().TBTOP, 1) << "the view did not";
  EXPECT_EQ(redraws, 0);
}

}  // namespace
}  // namespace vexa::test
