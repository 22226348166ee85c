#pragma once

// Internal to the platform: the widgets that show a unit's surface.

#include <QPointer>
#include <QScrollArea>
#include <QWidget>

namespace vexa::detail {

class Canvas : public QWidget {
 public:
  Canvas(int unit, QWidget* parent);
  int unit() const { return unit_; }
  void syncSize();

 protected:
  void paintEvent(QPaintEvent*) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void keyReleaseEvent(QKeyEvent* e) override;
  // Tab is a key of the editors, not a focus move.
  bool focusNextPrevChild(bool) override { return false; }

 private:
  bool passedOn(QMouseEvent* e);
  bool followsPassedOn(QMouseEvent* e);
  const int unit_;
  // The press last passed on while its button is held: its moves and release follow it.
  bool passing_ = false;
  Qt::MouseButton passedButton_ = Qt::NoButton;
  QPointer<QWidget> passedTo_;
};

class UnitView : public QScrollArea {
 public:
  UnitView(int unit, bool graphics);
  Canvas* canvas() const { return canvas_; }
  QSize sizeHint() const override;
  void setClientSize(QSize s) { client_ = s; }
  bool graphics() const { return graphics_; }

 private:
  Canvas* canvas_;
  QSize client_{640, 480};
  bool graphics_;
};

// GUI thread only; nullptr when the unit has no open window.
Canvas* canvasOf(int unit);

// Mouse and key plumbing from the widgets (mouse.cpp, keys.cpp).
int keyStateOf(Qt::MouseButtons buttons, Qt::KeyboardModifiers mods);
void deliverKeyEvent(int unit, QKeyEvent* e, bool press);
int KeyBoardProc(int unit, const QKeyEvent& e);  // the editor's key filter, for releases

}  // namespace vexa::detail
