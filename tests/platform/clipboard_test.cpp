#include "platform/clipboard.h"

#include "fixture.h"

namespace vexa {
namespace {

TEST(Clipboard, LinesLoseTrailingBlanksAndEndInCrLf) {
  EXPECT_EQ(joinClipboardLines({"A    ", "B  "}), "A\r\nB\r\n");
  EXPECT_EQ(joinClipboardLines({"   ", "x y "}), "\r\nx y\r\n");
  EXPECT_EQ(joinClipboardLines({}), "");
}

using ClipboardTest = FrameTest;

TEST_F(ClipboardTest, PasteGivesTheFirstLineAtMost256Characters) {
  ASSERT_TRUE(copyLinesToClipboard({"  123.4  5.6   ", "second"}));
  EXPECT_EQ(pasteFromClipboard(), "  123.4  5.6");
  ASSERT_TRUE(copyTextToClipboard(std::string(300, 'x')));
  EXPECT_EQ(pasteFromClipboard(), std::string(256, 'x'));
  ASSERT_TRUE(copyTextToClipboard(""));
  EXPECT_EQ(pasteFromClipboard(), "");
}

}  // namespace
}  // namespace vexa
