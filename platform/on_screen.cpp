#include "platform/on_screen.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace vexa {

void keepOnScreen(QWidget* window) {
  if (!window || !window->isWindow()) return;
  // Before the window is first shown the window system may not have told its frame yet.
  QMargins frame;
  if (QWindow* h = window->windowHandle()) frame = h->frameMargins();
  const QRect outer(window->pos(), window->size().grownBy(frame));
  QScreen* screen = QGuiApplication::screenAt(outer.center());
  if (!screen) screen = window->screen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  const int x = std::max(std::min(outer.x(), area.right() + 1 - outer.width()), area.left());
  const int y = std::max(std::min(outer.y(), area.bottom() + 1 - outer.height()), area.top());
  if (x != outer.x() || y != outer.y()) window->move(x, y);
}

}  // namespace vexa
