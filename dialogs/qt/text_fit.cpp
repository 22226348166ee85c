#include "dialogs/qt/text_fit.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <algorithm>

#include "dialogs/qt/dlg_widgets.h"

namespace vexa {

namespace {

// Faces tried in turn when no width within the room holds the text: stretch in per
// cent of the normal width, size in per cent of the dialog's.
struct Face {
  int stretch;
  int size;
};
constexpr Face kFaces[] = {{94, 100}, {88, 100}, {88, 94}, {88, 88}};

QString textOf(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return l->pixmap().isNull() ? l->text() : QString();
  if (auto* g = qobject_cast<const QGroupBox*>(w)) return g->title();
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
  return {};
}

// The text area of a push, check or radio button of that width.
QRect buttonContents(const QAbstractButton* b, int width) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.rect = QRect(0, 0, width, b->height());
  QStyle::SubElement e = QStyle::SE_PushButtonContents;
  if (qobject_cast<const QRadioButton*>(b)) {
    e = QStyle::SE_RadioButtonContents;
  } else if (qobject_cast<const QCheckBox*>(b)) {
    e = QStyle::SE_CheckBoxContents;
  } else if (auto* p = qobject_cast<const QPushButton*>(b)) {
    if (p->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
    if (p->autoDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
  }
  return b->style()->subElementRect(e, &opt, b);
}

bool fits(const QWidget* w, const QString& text, const QFont& font, int width) {
  const QFontMetrics fm(font);
  if (auto* l = qobject_cast<const QLabel*>(w)) {
    const QRect c = l->contentsRect();
    const int room = width - (l->width() - c.width());
    if (!l->wordWrap()) return fm.horizontalAdvance(text) <= room;
    // As many whole lines as the height holds, and always one.
    const auto flags = Qt::TextWordWrap | l->alignment();
    const QRect need = fm.boundingRect(QRect(0, 0, room, 1 << 20), flags, text);
    const int line = fm.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), flags, "X").height();
    return need.width() <= room && (need.height() + line / 2) / line <= std::max(1, c.height() / fm.lineSpacing());
  }
  if (dynamic_cast<const DlgGroupBox*>(w)) {
    // The title sits two blanks in and leaves a blank of the top line at its right.
    const int blank = fm.horizontalAdvance(' ');
    return fm.horizontalAdvance(text) + 2 * (blank / 2 + 1) <= width - 3 * blank;
  }
  if (auto* b = qobject_cast<const QAbstractButton*>(w)) {
    return fm.horizontalAdvance(text) <= buttonContents(b, width).width();
  }
  return true;
}

// Texts that begin at the control's left edge keep their place when it grows.
bool growsRight(const QWidget* w) {
  if (auto* l = qobject_cast<const QLabel*>(w)) return (l->alignment() & Qt::AlignHorizontal_Mask) == Qt::AlignLeft;
  return qobject_cast<const QCheckBox*>(w) || qobject_cast<const QRadioButton*>(w);
}

}  // namespace

int dlgTextRoom(QRect control, const std::vector<QRect>& others, int dialogWidth, int gap) {
  const int left = control.left(), right = control.right() + 1;
  int limit = dialogWidth - gap;
  for (const QRect& o : others) {
    if (o.bottom() < control.top() || o.top() > control.bottom() || o.right() < left) continue;
    if (o.contains(control)) {
      limit = std::min(limit, o.right() + 1 - gap);  // a group box around it
    } else if (o.left() > left) {
      limit = std::min(limit, o.left() - gap);
    } else if (o.right() + 1 > right) {
      limit = right;  // already lies over another control
    }
  }
  return std::max(limit, right) - left;
}

void dlgSetTextRoom(QWidget* w, int room) {
  w->setProperty("dlgWidth", w->width());
  w->setProperty("dlgRoom", growsRight(w) ? std::max(room, w->width()) : w->width());
  dlgFitText(w);
}

void dlgFitText(QWidget* w) {
  if (!w || !w->property("dlgWidth").isValid() || !w->parentWidget()) return;
  const int own = w->property("dlgWidth").toInt();
  const int room = w->property("dlgRoom").toInt();
  const QString text = textOf(w);
  const QFont base = w->parentWidget()->font();
  auto place = [w](int width, const QFont* font) {
    w->resize(width, w->height());
    if (font) {
      if (!w->testAttribute(Qt::WA_SetFont) || w->font() != *font) w->setFont(*font);
    } else if (w->testAttribute(Qt::WA_SetFont)) {
      w->setFont(QFont());  // the dialog's again
    }
  };
  // A check or radio box narrower than its indicator shows the box alone.
  auto* b = qobject_cast<QAbstractButton*>(w);
  if (text.isEmpty() || fits(w, text, base, own) ||
      (b && !qobject_cast<QPushButton*>(b) && buttonContents(b, own).width() <= 0)) {
    place(own, nullptr);
    return;
  }
  for (int width = own + 1; width <= room; ++width) {
    if (fits(w, text, base, width)) {
      place(width, nullptr);
      return;
    }
  }
  QFont face = base;
  for (const Face& f : kFaces) {
    face = base;
    face.setStretch(f.stretch);
    face.setPointSizeF(base.pointSizeF() * f.size / 100.0);
    if (fits(w, text, face, room)) break;
  }
  place(room, &face);
}

}  // namespace vexa
