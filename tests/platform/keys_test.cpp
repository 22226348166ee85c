#include "platform/keys.h"

#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/statusbar.h"
#include "platform/unit_view.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include <atomic>
#include <thread>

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
      {"ctrl+v pastes", Qt::Key_V, true, "\x16", 22},
      {"ctrl+c gives nothing on press", Qt::Key_C, true, "\x03", 0},
      {"other ctrl chords give nothing", Qt::Key_A, true, "\x01", 0},
      {"F2", Qt::Key_F2, false, "", -8132},
      {"F11", Qt::Key_F11, false, "", -8059},
      {"tab", Qt::Key_Tab, false, "\t", 9},
      {"backspace", Qt::Key_Backspace, false, "\b", 8},
      {"u acute is a character, not a stop code", Qt::Key_Uacute, false, "\xc3\xba", 250},
      {"delete gives nothing by itself", Qt::Key_Delete, false, "", 0},
      {"latin-1 character", Qt::Key_Eacute, false, "\xc3\xa9", 0xE9},
      {"greek letter", Qt::Key_unknown, false, "λ", 0x3BB},
      {"wide letter", Qt::Key_unknown, false, "光", 0x5149},
      {"letter of two UTF-16 halves", Qt::Key_unknown, false, "\xF0\x9D\x9B\x8C", 0x1D6CC},
  };
  for (const Case& c : cases)
    EXPECT_EQ(runtimeKeyCode(c.qtKey, c.ctrl, QString::fromUtf8(c.text)), c.code) << c.name;
}

using KeysTest = FrameTest;

void press(int unit, int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
  runOnGui([&] {
    QKeyEvent e(QEvent::KeyPress, key, mods, text);
    QCoreApplication::sendEvent(detail::canvasOf(unit), &e);
  });
}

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
  // Releases in another window reach nothing: Ctrl+S on the plot, Delete elsewhere.
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  runOnGui([] {
    QKeyEvent s(QEvent::KeyRelease, Qt::Key_S, Qt::ControlModifier, QString());
    QCoreApplication::sendEvent(detail::canvasOf(kGraphicsUnit), &s);
    QKeyEvent d(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString());
    QCoreApplication::sendEvent(detail::canvasOf(kGraphicsUnit), &d);
  });
  // An auto-repeated release is no release.
  runOnGui([] {
    QKeyEvent e(QEvent::KeyRelease, Qt::Key_Delete, Qt::NoModifier, QString(), true);
    QCoreApplication::sendEvent(detail::canvasOf(kEditorUnit), &e);
  });
  setKeyIntercept(-1);
  EXPECT_EQ(keys, (std::vector<int>{'x', 9, kKeyDelete, kKeyInsert, kKeyCopy, kKeySave}));
  setKeySink(kEditorUnit, nullptr);
  closeUnit(kGraphicsUnit);
  closeUnit(kEditorUnit);
}

TEST_F(KeysTest, TheKeyFilterAnswersOneForTheReleasesItConsumes) {
  ASSERT_TRUE(openUnit(kEditorUnit, UnitKind::Text));
  std::vector<int> keys;
  setKeySink(kEditorUnit, [&](int, int k) { keys.push_back(k); });
  setKeyIntercept(kEditorUnit);
  const struct {
    int unit, key;
    Qt::KeyboardModifiers mods;
    bool autoRepeat;
    int answer;
  } cases[] = {
      {kEditorUnit, Qt::Key_Insert, Qt::NoModifier, false, 1},
      {kEditorUnit, Qt::Key_S, Qt::ControlModifier, false, 1},
      {kEditorUnit, Qt::Key_S, Qt::NoModifier, false, 0},
      {kEditorUnit, Qt::Key_Delete, Qt::NoModifier, true, 0},
      {kGraphicsUnit, Qt::Key_Delete, Qt::NoModifier, false, 0},
  };
  for (const auto& c : cases) {
    const int answer = runOnGui([&] {
      const QKeyEvent e(QEvent::KeyRelease, c.key, c.mods, QString(), c.autoRepeat);
      return detail::KeyBoardProc(c.unit, e);
    });
    EXPECT_EQ(answer, c.answer) << c.key;
  }
  setKeyIntercept(-1);
  EXPECT_EQ(runOnGui([] {
              const QKeyEvent e(QEvent::KeyRelease, Qt::Key_Insert, Qt::NoModifier, QString());
              return detail::KeyBoardProc(kEditorUnit, e);
            }),
            0)
      << "no intercept";
  EXPECT_EQ(keys, (std::vector<int>{kKeyInsert, kKeySave}));
  setKeySink(kEditorUnit, nullptr);
  closeUnit(kEditorUnit);
}

TEST_F(KeysTest, DirectionKeysScrollTheWindowUntilTheProgramTakesThem) {
  UnitConfig c;
  c.cols = 75;
  c.rows = 40;
  setUnitConfig(kEditorUnit, c);
  ASSERT_TRUE(openUnit(kEditorUnit, UnitKind::Text));
  ASSERT_TRUE(setUnitPlacementCells(kEditorUnit, 0, 0, 10, 75));
  std::vector<int> keys;
  setKeySink(kEditorUnit, [&](int, int k) { keys.push_back(k); });
  setDirectionKeysToProgram(false);
  press(kEditorUnit, Qt::Key_Down);
  press(kEditorUnit, Qt::Key_Down);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 3);
  press(kEditorUnit, Qt::Key_PageDown);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 13);
  press(kEditorUnit, Qt::Key_Home);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 1);
  press(kEditorUnit, Qt::Key_F1);
  EXPECT_TRUE(keys.empty());

  setDirectionKeysToProgram(true);
  press(kEditorUnit, Qt::Key_Down);
  press(kEditorUnit, Qt::Key_F1);
  press(kEditorUnit, Qt::Key_F12);
  EXPECT_EQ(firstVisibleRow(kEditorUnit), 1);
  EXPECT_EQ(keys, (std::vector<int>{kKeyDown, kKeyF1, kKeyF12}));
  setDirectionKeysToProgram(false);
  setKeySink(kEditorUnit, nullptr);
  closeUnit(kEditorUnit);
}

// The editor's keyboard thread reads keys blocking; the editor stops it by sending it 250.
TEST_F(KeysTest, AKeyReadOnAWorkerTakesTypedKeysInOrderAndShowsInputPending) {
  ASSERT_TRUE(openUnit(kEditorUnit, UnitKind::Text));
  setStatusText(StatusText::InputPending, "Edit Mode");
  std::vector<int> got;
  std::atomic<bool> done{false};
  std::thread reader([&] {
    while (auto k = readKey(kEditorUnit)) {
      if (*k == 250) break;
      got.push_back(*k);
    }
    done = true;
  });
  ASSERT_TRUE(waitOnGui([] { return shownStatusText() == "Edit Mode"; }, kMustHappenMs));
  press(kEditorUnit, Qt::Key_A, Qt::NoModifier, "a");
  press(kEditorUnit, Qt::Key_Escape);
  std::thread([] { deliverKey(kEditorUnit, 250); }).join();
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  reader.join();
  EXPECT_EQ(got, (std::vector<int>{'a', 27}));
  EXPECT_NE(shownStatusText(), "Edit Mode");
  closeUnit(kEditorUnit);
}

TEST_F(KeysTest, AKeyReadOnTheGuiThreadTakesAKeyTypedMeanwhile) {
  ASSERT_TRUE(openUnit(kEditorUnit, UnitKind::Text));
  postToGui([] { deliverKey(kEditorUnit, 'q'); });
  EXPECT_EQ(readKey(kEditorUnit, kMustHappenMs), 'q');
  closeUnit(kEditorUnit);
}

TEST_F(KeysTest, AKeyReadFailsWhenTheProgramStops) {
  std::atomic<bool> done{false};
  std::optional<int> got = 1;
  std::thread reader([&] {
    got = readKey(kEditorUnit);
    done = true;
  });
  ASSERT_TRUE(waitOnGui([] { return shownStatusText() == statusText(StatusText::InputPending); },
                        kMustHappenMs));
  stopProgram();
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  reader.join();
  EXPECT_FALSE(got.has_value());
  EXPECT_FALSE(readKey(kEditorUnit).has_value());  // no waiting any more
  EXPECT_EQ(testmode::unanswered(), 0);
}

}  // namespace
}  // namespace vexa
