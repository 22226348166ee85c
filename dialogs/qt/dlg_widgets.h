#pragma once

// Controls Qt has no direct counterpart for: the up-down arrows, the tab control
// with its display area, the combo box that tells a choice from typing, and the
// owner-drawn static.

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QTabBar>
#include <QToolButton>
#include <QWidget>
#include <functional>

namespace vexa {

class DlgSpinner final : public QWidget {
 public:
  DlgSpinner(QWidget* parent, std::uint32_t style);
  void setRange(int min, int max);
  int minimum() const { return min_; }
  int maximum() const { return max_; }
  void setPosition(int pos);
  int position() const { return pos_; }
  // With UDS_ARROWKEYS, Up and Down in the buddy press the arrows.
  void setBuddy(QLineEdit* buddy);
  QLineEdit* buddy() const { return buddy_; }
  // One arrow press as a user makes it: +1 up, -1 down; with UDS_SETBUDDYINT from the buddy's number.
  void step(int direction);
  // Told the new position after the user moved it.
  std::function<void(int pos)> moved;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  std::uint32_t style_;
  int min_ = 0, max_ = 100, pos_ = 0;
  QPointer<QLineEdit> buddy_;
  QToolButton* up_;
  QToolButton* down_;
};

class DlgTab final : public QWidget {
 public:
  explicit DlgTab(QWidget* parent);
  QTabBar* bar() const { return bar_; }
  QRect displayArea() const;
  // The user picks tab `index`: told before (old tab current) and after the change.
  void choose(int index);
  std::function<void()> changing;
  std::function<void()> changed;

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void paintEvent(QPaintEvent* e) override;

 private:
  QTabBar* bar_;
  bool userSwitch_ = false;
};

// A combo box whose choice of an item (from its list, with the arrow keys or the wheel) clears
// the edited state of its text, as a text set by the program does. Qt reports its own match of
// a typed text to an item, when editing ends (Enter, the focus leaving), as a choice too: that
// one leaves the text typed.
class DlgComboBox final : public QComboBox {
 public:
  explicit DlgComboBox(QWidget* parent);

 protected:
  void focusOutEvent(QFocusEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  bool endingEdit_ = false;
};

// A group box as dialogs draw it: an etched frame whose top line runs through the
// middle of the title, so controls placed just below the title sit inside it.
class DlgGroupBox final : public QGroupBox {
 public:
  DlgGroupBox(const QString& title, QWidget* parent) : QGroupBox(title, parent) {}

 protected:
  void paintEvent(QPaintEvent* e) override;
};

// A check or radio box lower or narrower than the style's indicator draws a smaller one, whole,
// in its own place: growing it would move it off its neighbours' lines.
void dlgFitIndicator(QAbstractButton* box);

class DlgOwnerDrawStatic final : public QWidget {
 public:
  DlgOwnerDrawStatic(QWidget* parent, std::function<void(QPainter&, QRect)> draw)
      : QWidget(parent), draw_(std::move(draw)) {}

 protected:
  void paintEvent(QPaintEvent* e) override;

 private:
  std::function<void(QPainter&, QRect)> draw_;
};

}  // namespace vexa
