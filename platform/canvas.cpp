#include "platform/mouse.h"
#include "platform/surface.h"
#include "platform/unit_view.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

namespace vexa::detail {

Canvas::Canvas(int unit, QWidget* parent) : QWidget(parent), unit_(unit) {
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void Canvas::syncSize() {
  Surface& s = surface(unit_);
  const QSize size(s.width(), s.height());
  if (size != this->size()) resize(size);
}

void Canvas::paintEvent(QPaintEvent* e) {
  QPainter p(this);
  Surface& s = surface(unit_);
  {
    std::lock_guard lock(s.mutex());
    p.drawImage(e->rect().topLeft(), s.imageLocked(), e->rect());
  }
  const QRect caret = s.caret();
  if (!caret.isEmpty() && hasFocus()) {
    p.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    p.fillRect(caret, Qt::white);
  }
}

// A captured window is sent every press of the program. One that falls outside this window's
// client area (the menu bar, another window, a dialog on top) is not a point of it: the capture
// lets go and the press goes where it fell, so the menus stay usable and a mouse wait goes on.
bool Canvas::passedOn(QMouseEvent* e) {
  if (QWidget::mouseGrabber() != this) return false;
  const QPointF global = e->globalPosition();
  QWidget* under = QApplication::widgetAt(global.toPoint());
  if (under == this || (!under && rect().contains(e->position().toPoint()))) return false;
  releaseMouse();
  if (!under) return true;
  QMouseEvent press(e->type(), under->mapFromGlobal(global), under->window()->mapFromGlobal(global),
                    global, e->button(), e->buttons(), e->modifiers(), e->pointingDevice());
  QCoreApplication::sendEvent(under, &press);
  return true;
}

void Canvas::mousePressEvent(QMouseEvent* e) {
  if (passedOn(e)) return;
  const int ev = e->button() == Qt::LeftButton    ? kLeftDown
                 : e->button() == Qt::RightButton ? kRightDown
                                                  : 0;
  if (ev)
    deliverMouseEvent(unit_, ev, keyStateOf(e->buttons(), e->modifiers()),
                      e->position().toPoint().x(), e->position().toPoint().y());
}

void Canvas::mouseReleaseEvent(QMouseEvent* e) {
  const int ev = e->button() == Qt::LeftButton    ? kLeftUp
                 : e->button() == Qt::RightButton ? kRightUp
                                                  : 0;
  if (ev)
    deliverMouseEvent(unit_, ev, keyStateOf(e->buttons(), e->modifiers()),
                      e->position().toPoint().x(), e->position().toPoint().y());
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* e) {
  if (passedOn(e)) return;
  const int ev = e->button() == Qt::LeftButton    ? kLeftDouble
                 : e->button() == Qt::RightButton ? kRightDouble
                                                  : 0;
  if (ev)
    deliverMouseEvent(unit_, ev, keyStateOf(e->buttons(), e->modifiers()),
                      e->position().toPoint().x(), e->position().toPoint().y());
}

void Canvas::mouseMoveEvent(QMouseEvent* e) {
  deliverMouseEvent(unit_, kMove, keyStateOf(e->buttons(), e->modifiers()),
                    e->position().toPoint().x(), e->position().toPoint().y());
}

void Canvas::keyPressEvent(QKeyEvent* e) { deliverKeyEvent(unit_, e, true); }
void Canvas::keyReleaseEvent(QKeyEvent* e) { deliverKeyEvent(unit_, e, false); }

QSize UnitView::sizeHint() const {
  QSize s = client_;
  if (!graphics_ && canvas_->height() > client_.height())
    s.rwidth() += verticalScrollBar()->sizeHint().width();
  if (!graphics_ && canvas_->width() > client_.width())
    s.rheight() += horizontalScrollBar()->sizeHint().height();
  return s;
}

int keyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods) {
  int k = 0;
  if (buttons & Qt::LeftButton) k |= kKeyLeft;
  if (buttons & Qt::RightButton) k |= kKeyRight;
  if (mods & Qt::ShiftModifier) k |= kKeyShift;
  if (mods & Qt::ControlModifier) k |= kKeyCtrl;
  return k;
}

}  // namespace vexa::detail
