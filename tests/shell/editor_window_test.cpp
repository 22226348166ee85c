#include "platform/textgrid.h"
#include "platform/unit_view.h"

#include "editor_fixture.h"
#include "tests/wait_bound.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace vexa {
namespace {

using test::kInk;
using test::kPaper;
using test::line80;
constexpr int kWait = kMustHappenMs;

std::string trimmed(const std::string& s) { return test::trimmedLine(s); }

// The editor on the editor window itself, driven by key and mouse events of the window.
class EditorWindowTest : public test::EditorFrameTest {
 protected:
  void SetUp() override {
    EditorFrameTest::SetUp();
    ASSERT_TRUE(openUnit(kEditorUnit, UnitKind::Text));
    UnitConfig c;
    c.cols = 80;
    c.rows = 10;
    c.charWidth = 8;
    c.rowHeight = 16;
    setUnitConfig(kEditorUnit, c);
    setTextColor(kEditorUnit, kInk);
    setTextBkColor(kEditorUnit, kPaper);
    clearText(kEditorUnit);
    registerMouseEvent(kEditorUnit, kLeftDown, MOUSE_EDIT);
    setKeyIntercept(kEditorUnit);
  }
  void TearDown() override {
    setKeyIntercept(-1);
    unregisterMouseEvent(kEditorUnit, kLeftDown);
    destroyCaret(kEditorUnit);
    closeUnit(kEditorUnit);
  }

  static void send(QEvent* e) {
    runOnGui([e] { QCoreApplication::sendEvent(detail::canvasOf(kEditorUnit), e); });
    ASSERT_TRUE(waitEditorIdle(kWait));
  }
  static void keyPress(int key, const QString& text, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    send(&e);
  }
  static void keyRelease(int key, Qt::KeyboardModifiers mods) {
    QKeyEvent e(QEvent::KeyRelease, key, mods, QString());
    send(&e);
  }
  static QPointF at(int col, int row) { return QPointF((col - 1) * 8 + 1, (row - 1) * 16 + 5); }
  static void mouse(QEvent::Type type, int col, int row, Qt::MouseButton button,
                    Qt::MouseButtons buttons) {
    QMouseEvent e(type, at(col, row), at(col, row), button, buttons, Qt::NoModifier);
    send(&e);
  }
  static ColorRef paperAt(int col, int row) {
    return surface(kEditorUnit).getPixel((col - 1) * 8, (row - 1) * 16);
  }
};

TEST_F(EditorWindowTest, TypingDraggingCopyingAndPastingEditTheLinesOnScreen) {
  EditLines lines{line80("alpha"), line80("beta"), line80("gamma")};
  for (int r = 1; r <= 3; ++r) {
    setTextPosition(kEditorUnit, r, 1);
    outText(kEditorUnit, trimmed(lines[static_cast<std::size_t>(r - 1)]));
  }
  int n = 3;
  EditLines fixed;
  std::atomic<bool> done{false};
  std::thread run([&] {
    RADEDIT(n, lines, 0, fixed);
    done = true;
  });
  ASSERT_TRUE(waitOnGui([] { return editorRunning(); }, kWait));
  ASSERT_TRUE(waitEditorIdle(kWait));

  keyPress(Qt::Key_1, "1");
  keyPress(Qt::Key_2, "2");
  keyPress(Qt::Key_Left, "");  // the program's key now: the window does not scroll
  keyPress(Qt::Key_Uacute, QString::fromUtf8("\xc3\xba"));
  keyPress(Qt::Key_unknown, QString::fromUtf8("λ"));  // a Greek keyboard's letter

  // Drag over "eta" of row 2, then copy it.
  mouse(QEvent::MouseButtonPress, 2, 2, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseMove, 4, 2, Qt::NoButton, Qt::LeftButton);
  EXPECT_EQ(paperAt(3, 2), 0x404040u);
  EXPECT_EQ(paperAt(5, 2), kPaper);
  mouse(QEvent::MouseButtonRelease, 4, 2, Qt::LeftButton, Qt::NoButton);
  keyPress(Qt::Key_C, "\x03", Qt::ControlModifier);
  keyRelease(Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(runOnGui([] { return QGuiApplication::clipboard()->text().toStdString(); }), "eta");
  EXPECT_EQ(paperAt(3, 2), kPaper);

  // Paste it after "gamma", add Insert's character, then save.
  mouse(QEvent::MouseButtonPress, 20, 3, Qt::LeftButton, Qt::LeftButton);
  mouse(QEvent::MouseButtonRelease, 20, 3, Qt::LeftButton, Qt::NoButton);
  keyPress(Qt::Key_V, "\x16", Qt::ControlModifier);
  keyPress(Qt::Key_Insert, "");
  keyRelease(Qt::Key_Insert, Qt::NoModifier);  // 133, a character of its own
  keyPress(Qt::Key_S, "\x13", Qt::ControlModifier);
  keyRelease(Qt::Key_S, Qt::ControlModifier);
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kWait));
  run.join();

  EXPECT_EQ(records().editorwords.IEDEXIT, 27);
  // Typed letters are stored in UTF-8, the screen shows them as typed.
  const std::vector<std::string> shown{"alpha1úλ2", "beta", "gammaeta\xC2\x85"};
  for (int r = 1; r <= 3; ++r)
    EXPECT_EQ(trimmed(lines[static_cast<std::size_t>(r - 1)]), shown[static_cast<std::size_t>(r - 1)]) << "line " << r;
  EXPECT_EQ(lines[1], line80("beta"));
  for (int r = 1; r <= 3; ++r)
    EXPECT_EQ(trimmed(textRow(kEditorUnit, r)), shown[static_cast<std::size_t>(r - 1)]) << "row " << r;
  EXPECT_EQ(scrollOffsetPixels(kEditorUnit), 0);
  EXPECT_FALSE(directionKeysToProgram());
}

}  // namespace
}  // namespace vexa
