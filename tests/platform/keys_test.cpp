#include "platform/keys.h"

#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/unit_view.h"

#include "fixture.h"

#include <QCoreApplication>
#include <QKeyEvent>

namespace vexa {
namespace {

TEST(Keys, RuntimeKeyCodes) {
  struct Case {
    const char* name;
    int qtKey;
    bool ctrl;
    const char* text;
    int code;
  } cases[] = {
      {"letter", Qt::Key_A, false, "a", 97},
      {"enter", Qt::Key_Return, false, "\r", 13},
      {"escape", Qt::Key_Escape, false, "", 27},
      {"F1", Qt::Key_F1, false, "", -8133},
      {"F12", Qt::Key_F12, false, "", -8058},
      {"up", Qt::Key_Up, false, "", -4024},
      {"left", Qt::Key_Left, false, "", -4021},
      {"right", Qt::Key_Right, false, "", -4019},
      {"down", Qt::Key_Down, false, "", -4016},
      {"ctrl+c is a control character", Qt::Key_C, true, "", 3},
      {"delete gives nothing by itself", Qt::Key_Delete, false, "", 0},
      {"latin-1 character", Qt::Key_Eacute, false, "\xc3\xa9", 0xE9},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runtimeKeyCode(c.qtKey, c.ctrl, QString::fromUtf8(c.text)), c.code) << c.name;
}

using KeysTest = FrameTest;

TEST_F(KeysTest, KeysReachTheSinkAndTheInterceptMakesEditorCharacters) {
  ASSERT_TRUE(openUnit(kEditorUnit, UnitKind::Text));
  std::vector<int> keys;
  setKeySink(kEditorUnit, [&](int, int k) { keys.push_back(k); });
  auto send = [](QEvent::Type type, int key, Qt::KeyboardModifiers mods, const QString& text) {
    runOnGui([&] {
      QKeyEvent e(type, key, mods, text);
      QCoreApplication::sendEvent(detail::canvasOf(kEditorUnit), &e);
    });
  };
  send(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, "x");
  send(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier, "\t");
  send(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, "");  // no intercept yet
  setKeyIntercept(kEditorUnit);
  send(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, "");
  send(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, "");
  send(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier, "");
  send(QEvent::KeyRelease, Qt::Key_C, Qt::ControlModifier, "");
  send(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, "");
  send(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, "s");  // plain S passes
  setKeyIntercept(-1);
  EXPECT_EQ(keys, (std::vector<int>{'x', 9, kKeyDelete, kKeyInsert, kKeyCopy, kKeySave}));
  setKeySink(kEditorUnit, nullptr);
  closeUnit(kEditorUnit);
}

}  // namespace
}  // namespace vexa
