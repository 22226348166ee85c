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

namespace {

void sendMouse(QWidget* to, const QMouseEvent* e) {
  const QPointF global = e->globalPosition();
  QMouseEvent copy(e->type(), to->mapFromGlobal(global), to->window()->mapFromGlobal(global), global,
                   e->button(), e->buttons(), e->modifiers(), e->pointingDevice());
  QCoreApplication::sendEvent(to, &copy);
}

}  // namespace

// A captured window is sent every press of the program. One that falls outside this window's
// client area (the menu bar, another window, a dialog on top) is not a point of it: the capture
// lets go and the press goes where it fell, so the menus stay usable and a mouse wait goes on.
bool Canvas::passedOn(QMouseEvent* e) {
  passing_ = false;
  if (QWidget::mouseGrabber() != this) return false;
  const QPointF global = e->globalPosition();
  QWidget* under = QApplication::widgetAt(global.toPoint());
  if (!under) {
    // Window systems that keep windows' places to themselves: look in this window's frame.
    QWidget* top = window();
    const QPoint p = top->mapFromGlobal(global.toPoint());
    if (top->rect().contains(p)) under = top->childAt(p) ? top->childAt(p) : top;
  }
  if (under == this || (!under && rect().contains(e->position().toPoint()))) return false;
  releaseMouse();
  passing_ = true;
  passedButton_ = e->button();
  passedTo_ = under;
  if (under) sendMouse(under, e);
  return true;
}

// Qt sends the moves and the release of a press passed on to this window all the same (the
// press was its own when it came): they follow the press, or a button there stays pressed.
bool Canvas::followsPassedOn(QMouseEvent* e) {
  if (!passing_) return false;
  if (e->type() == QEvent::MouseButtonRelease) {
    if (e->button() != passedButton_) return false;
    passing_ = false;
  } else if (!(e->buttons() & passedButton_)) {
    passing_ = false;  // released where the press went: the gesture is over
    return false;
  }
  if (QWidget* to = passedTo_) sendMouse(to, e);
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
  if (followsPassedOn(e)) return;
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
  if (followsPassedOn(e)) return;
  deliverMouseEvent(unit_, kMove, keyStateOf(e->buttons(), e->modifiers()),
                    e->position().toPoint().x(), e->position().toPoint().y());
}

void Canvas::keyPressEvent(QKeyEvent* e) { deliverKeyEvent(unit_, e, true); }
void Canvas::keyReleaseEvent(QKeyEvent* e) { deliverKeyEvent(unit_, e, false); }

QSize UnitView::sizeHint() const {
  QSize s = client_;
  if (!graphics_ && canvas_->height() > client_.height())
    s.rwidth() += verticalScrollBar()->sizeHint().width();
  if (!graphics_ && horizontalScrollBarPolicy() != Qt::ScrollBarAlwaysOff && canvas_->width() > client_.width())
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
