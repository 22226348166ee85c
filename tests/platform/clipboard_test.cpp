#include "platform/clipboard.h"

#include "platform/gui.h"

#include "fixture.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vexa {
namespace {

TEST(Clipboard, LinesLoseTrailingBlanksAndEndInALineFeed) {
  EXPECT_EQ(joinClipboardLines({"A    ", "B  "}), "A\nB\n");
  EXPECT_EQ(joinClipboardLines({"   ", "x y "}), "\nx y\n");
  EXPECT_EQ(joinClipboardLines({}), "");
}

using ClipboardTest = FrameTest;

TEST_F(ClipboardTest, PasteGivesTheFirstLineAtMost256Characters) {
  struct Case {
    const char* name;
    std::string text;
    std::string line;
  } cases[] = {
      {"CR LF ends the line", "  123.4  5.6\r\nsecond", "  123.4  5.6"},
      {"a lone CR ends it", "abc\rdef", "abc"},
      {"LF ends it", "abc\ndef", "abc"},
      {"300 characters give 256", std::string(300, 'x'), std::string(256, 'x')},
      {"a line end after 256 characters is not looked for", std::string(256, 'y') + "\r\n",
       std::string(256, 'y')},
      {"empty text", "", ""},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(copyTextToClipboard(c.text)) << c.name;
    EXPECT_EQ(pasteFromClipboard(), c.line) << c.name;
  }
}

TEST_F(ClipboardTest, PasteOfANonTextClipboardGivesNothing) {
  runOnGui([] { QGuiApplication::clipboard()->clear(); });
  EXPECT_EQ(pasteFromClipboard(), std::nullopt);
}

TEST_F(ClipboardTest, CharactersBeyondAsciiPasteAsWritten) {
  ASSERT_TRUE(runOnGui([] {
    QGuiApplication::clipboard()->setText(QString::fromUtf8("\xc3\xa9\xe2\x82\xac"));
    return true;
  }));
  EXPECT_EQ(pasteFromClipboard(), std::string("é€"));
}

}  // namespace
}  // namespace vexa
