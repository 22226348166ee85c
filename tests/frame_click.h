#pragma once

// A left click as the window system hands it to the frame's window, which routes it to the
// widget under the point, or to the one that captured the mouse. GUI thread.

#include <QCoreApplication>
#include <QMainWindow>
#include <QMouseEvent>
#include <QWindow>

#include "platform/frame.h"

namespace vexa::test {

inline void clickFrameAt(QPoint inFrame) {
  QMainWindow* top = frameWindow();
  QWindow* w = top->windowHandle();
  const QPointF at(inFrame), global(top->mapToGlobal(inFrame));
  QMouseEvent press(QEvent::MouseButtonPress, at, at, global, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, at, global, Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(w, &release);
}

}  // namespace vexa::test
