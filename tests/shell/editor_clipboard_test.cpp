#include "editor_fixture.h"
#include "tests/repeated_text.h"

#include <QClipboard>
#include <QGuiApplication>

namespace vexa {
namespace {

// The editor's clipboard routines on the program's own clipboard.
class EditorClipboardTest : public test::EditorFrameTest {
 protected:
  static std::string clipboardText() {
    return runOnGui([] { return QGuiApplication::clipboard()->text().toStdString(); });
  }
  static void setClipboardText(const std::string& text) {
    runOnGui([&] { QGuiApplication::clipboard()->setText(QString::fromUtf8(text)); });
  }
};

using test::line80;

using test::repeated;

TEST_F(EditorClipboardTest, SelectedRowsAreCopiedTrimmedWithALineFeedEach) {
  EditorWords& w = records().editorwords;
  EditLines lines{line80("A"), line80(""), line80("B  "), line80("unselected")};
  EditLines fixed{line80("header")};
  w.EDSEL = true;
  w.EDSELLINES = true;
  w.EDSELROW1 = 2;  // rows count the fixed line first
  w.EDSELROW2 = 4;
  ASSERT_EQ(COPYTOCLIPMULTI(4, lines, 1, fixed), 0);
  EXPECT_EQ(clipboardText(), "A\n\nB\n");

  const std::string full(80, 'z');
  EditLines one{full};
  w.EDSELROW1 = w.EDSELROW2 = 1;
  EditLines none;
  ASSERT_EQ(COPYTOCLIPMULTI(1, one, 0, none), 0);
  EXPECT_EQ(clipboardText(), full + "\n");

  w.EDSELLINES = false;  // not whole rows: nothing copied
  EXPECT_EQ(COPYTOCLIPMULTI(1, one, 0, none), -10);
  EXPECT_EQ(clipboardText(), full + "\n");

  // The letters as the rows show them, in UTF-8, an older file's Latin-1 row too.
  EditLines mixed{line80("gr\xFCn 20\xB0" "C"), line80("λ 光谱")};
  w.EDSELLINES = true;
  w.EDSELROW1 = 1;
  w.EDSELROW2 = 2;
  ASSERT_EQ(COPYTOCLIPMULTI(2, mixed, 0, none), 0);
  EXPECT_EQ(clipboardText(), "grün 20°C\nλ 光谱\n");
}

TEST_F(EditorClipboardTest, APieceOfALineIsCopiedAsItIs) {
  ASSERT_EQ(COPYTOCLIPBOARD("ABCDEFG  ", 3, 8), 0);
  EXPECT_EQ(clipboardText(), "CDEFG ");
  ASSERT_EQ(COPYTOCLIPBOARD("光谱 grün", 3, 8), 0);  // columns are cells, 光 and 谱 two each
  EXPECT_EQ(clipboardText(), "谱 grü");
}

TEST_F(EditorClipboardTest, PasteTakesTheFirstLineAtMost256Bytes) {
  struct Case {
    const char* name;
    std::string clip;
    int nchar;
  } cases[] = {{"ends at CR LF", "abcd\r\ne", 4},
               {"ends at LF", "abcd\ne", 4},
               {"300 characters", std::string(300, 'q'), 256},
               // 256 bytes would end inside the 128th é: the cut falls before it.
               {"a and 200 e acute", "a" + repeated("é", 200), 255},
               {"an empty first line", "\r\nx", 0}};
  for (const Case& c : cases) {
    setClipboardText(c.clip);
    std::string text;
    int nchar = -1;
    ASSERT_EQ(COPYFROMCLIPBOARD(text, nchar), 0) << c.name;
    EXPECT_EQ(nchar, c.nchar) << c.name;
    EXPECT_EQ(text.size(), 256u) << c.name;
    EXPECT_EQ(text.substr(0, static_cast<std::size_t>(nchar)), c.clip.substr(0, static_cast<std::size_t>(c.nchar)))
        << c.name;
  }
}

TEST_F(EditorClipboardTest, PasteWithoutTextOnTheClipboardChangesNothing) {
  runOnGui([] { QGuiApplication::clipboard()->clear(); });
  std::string text = "kept";
  int nchar = 9;
  EXPECT_EQ(COPYFROMCLIPBOARD(text, nchar), -1);
  EXPECT_EQ(text, "kept");
  EXPECT_EQ(nchar, 9);
}

}  // namespace
}  // namespace vexa
