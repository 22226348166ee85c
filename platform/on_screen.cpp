#include "platform/on_screen.h"

#include "platform/decorations.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace vexa {

void keepOnScreen(QWidget* window) {
  if (!window || !window->isWindow()) return;
  // Before the window is first shown the window system may not have told its frame yet.
  const QRect outer = windowOuter(window);
  QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (!screen) screen = window->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int x = std::max(std::min(outer.x(), area.right() + 1 - outer.width()), area.left());
  const int y = std::max(std::min(outer.y(), area.bottom() + 1 - outer.height()), area.top());
  // By the shift alone: Qt places a window's frame where it reckons the frame to be.
  if (x != outer.x() || y != outer.y()) window->move(window->pos() + QPoint(x - outer.x(), y - outer.y()));
}

}  // namespace vexa
