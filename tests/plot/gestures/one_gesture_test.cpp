// One panel gesture at a time: presses while a gesture's worker lives are ignored, a release
// is never lost, and closing the program ends a gesture that waits for its release.

#include "gesture_fixture.h"
#include "platform/msgbox.h"

namespace vexa::test {
namespace {

class OneGesture : public GestureTest {
 protected:
  static bool routinesGone() {
    return !mouseEventRegistered(0, kLeftUp) && !mouseEventRegistered(0, kMove);
  }
  // A line written after the gestures lands in the panel at once.
  static void laterLineAppears() {
    WR2TB(-2, "later");
    EXPECT_EQ(trimmed(panel().TBLINE(panel().TBCOUNT)), "later");
    EXPECT_EQ(panel().TBBOT, panel().TBCOUNT);
  }
};

TEST_F(OneGesture, ThumbPressedWithinTheScrollsLastSleep) {
  fillPanel(100);
  viewFrom(1);
  const BOXTABLE& bt = records().boxtable;
  clock.at(3, [&] {
    release();
    press(centre(bt.IBOXTHUMB));
    moveTo(500);
    release();
  });
  press(centre(bt.IBOXDOWN));
  ASSERT_TRUE(finished());
  EXPECT_EQ(panel().TBTOP, 4);
  EXPECT_EQ(clock.delays().size(), 3u) << "no drag started";
  EXPECT_FALSE(panel().TBLOCK.load());
  EXPECT_TRUE(routinesGone());
  laterLineAppears();
}

TEST_F(OneGesture, PressesDuringASelectionAreIgnored) {
  fillPanel(100);
  const BOXTABLE& bt = records().boxtable;
  clock.at(2, [&] {
    press({8, rowY(20)});
    press(centre(bt.IBOXUP));
    press({bt.IBOXUP(1) + 2, (bt.IBOXUP(4) + bt.IBOXTHUMB(2)) / 2});  // the shaft above
  });
  clock.at(4, [] { release(); });
  press({8, rowY(5)});
  ASSERT_TRUE(finished());
  EXPECT_EQ(clipboard(), "line 49\n");
  EXPECT_EQ(panel().TBTOP, 45) << "nothing scrolled";
  EXPECT_EQ(clock.delays().size(), 4u);
  EXPECT_FALSE(panel().TBLOCK.load());
  EXPECT_TRUE(routinesGone());
  laterLineAppears();
}

TEST_F(OneGesture, ALaterPressStartsAFreshGesture) {
  fillPanel(100);
  clock.at(1, [] { release(); });
  press({8, rowY(5)});
  ASSERT_TRUE(finished());
  clock.at(2, [] { release(); });
  press({8, rowY(6)});
  ASSERT_TRUE(finished());
  EXPECT_EQ(clipboard(), "line 50\n");
}

TEST_F(OneGesture, AWorkerThatCannotStartLeavesThePanelFree) {
  fillPanel(100);
  viewFrom(1);
  const BOXTABLE& bt = records().boxtable;
  testmode::failThreadStarts(1);
  testmode::pushAnswer(testmode::kMessageBox, Button::Ok);
  press(centre(bt.IBOXDOWN));
  EXPECT_EQ(testmode::texts(testmode::kBox).size(), 1u) << "the failure was reported";
  EXPECT_FALSE(panelGestureLive());
  EXPECT_FALSE(panel().TBLOCK.load());
  EXPECT_TRUE(routinesGone());
  EXPECT_EQ(panel().TBTOP, 1);
  EXPECT_EQ(window().getPixel(bt.IBOXDOWN(1), centre(bt.IBOXDOWN).second),
            static_cast<ColorRef>(COLORTAB(1)))
      << "the arrow raised again";
  clock.at(1, [] { release(); });
  press(centre(bt.IBOXDOWN));
  ASSERT_TRUE(finished());
  EXPECT_EQ(panel().TBTOP, 2) << "the next press scrolls";
}

TEST_F(OneGesture, ClosingTheProgramEndsAGestureWaitingForItsRelease) {
  fillPanel(100);
  press({8, rowY(5)});
  ASSERT_TRUE(panelGestureLive());
  detail::beginShutdown();
  EXPECT_FALSE(panelGestureLive());
  EXPECT_FALSE(panel().TBLOCK.load());
  EXPECT_TRUE(routinesGone());
  detail::restartRuntime();
}

}  // namespace
}  // namespace vexa::test
