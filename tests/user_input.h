#pragma once

// What a user's keyboard and mouse do in a window, delivered through Qt's own event handling to
// the widget that has the focus, as the window system's input is. GUI thread; links Qt6::Test.

#include <QApplication>
#include <QClipboard>
#include <QTest>
#include <QWidget>
#include <string>

#include "platform/qt_text.h"
#include "tests/wait_bound.h"

namespace vexa::test {

// A user acts on a window once it is the active one, and makes it so where another one is (a
// click on its frame, which a window manager takes for that), again should an activation that
// came late take it away. Qt's own wait for an active window takes a dialog for active while its
// owner is.
inline bool activeWindow(QWidget* w) {
  return QTest::qWaitFor(
      [w] {
        if (w->isActiveWindow()) return true;
        w->activateWindow();
        return false;
      },
      kMustHappenMs);
}

inline void clickOn(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center()); }

inline void press(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
  QTest::keyClick(QApplication::focusWidget(), key, mods);
}

// Each letter from its key, with the letter a keyboard layout that has it gives (é on a key of
// its own): Qt names a key by its letter's capital.
inline void typeLetters(const std::string& utf8) {
  for (const QChar ch : toQt(utf8)) {
    QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), static_cast<Qt::Key>(ch.toUpper().unicode()),
                        QString(ch), Qt::NoModifier);
  }
}

// The whole text of the focused box replaced, typed or pasted from the clipboard.
inline void typeOverAll(const std::string& utf8) {
  press(Qt::Key_A, Qt::ControlModifier);
  typeLetters(utf8);
}

inline void pasteOverAll(const std::string& utf8) {
  QApplication::clipboard()->setText(toQt(utf8));
  press(Qt::Key_A, Qt::ControlModifier);
  press(Qt::Key_V, Qt::ControlModifier);
}

// End, Backspace and the letter deleted typed again: the text looks as it did.
inline void retypeLastLetter(const std::string& letter) {
  press(Qt::Key_End);
  press(Qt::Key_Backspace);
  typeLetters(letter);
}

}  // namespace vexa::test
