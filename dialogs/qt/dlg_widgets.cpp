#include "dialogs/qt/dlg_widgets.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QRadioButton>
#include <QStyleOptionTabWidgetFrame>
#include <QStylePainter>
#include <QVBoxLayout>
#include <algorithm>
#include <optional>

namespace vexa {

namespace {
constexpr std::uint32_t kUdsWrap = 0x1;
constexpr std::uint32_t kUdsSetBuddyInt = 0x2;
constexpr std::uint32_t kUdsArrowKeys = 0x20;
constexpr std::uint32_t kUdsHorz = 0x40;

// The application's style with indicators no larger than the control that draws them.
class SmallIndicatorStyle final : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric m, const QStyleOption* option, const QWidget* w) const override {
    const int v = QProxyStyle::pixelMetric(m, option, w);
    const bool indicator = m == PM_IndicatorWidth || m == PM_IndicatorHeight || m == PM_ExclusiveIndicatorWidth ||
                           m == PM_ExclusiveIndicatorHeight;
    return indicator && w ? std::min({v, w->width(), w->height()}) : v;
  }
};

// The whole number in a box, or none. One beyond 2^40, however many its digits, counts as 2^40
// with its sign: beyond any int as far as a step can tell, and no step from it overflows.
std::optional<long long> wholeNumber(const QString& text) {
  constexpr long long kBeyondAnyInt = 1LL << 40;
  const QString t = text.trimmed();
  qsizetype i = 0;
  const bool negative = i < t.size() && t[i] == u'-';
  if (i < t.size() && (t[i] == u'-' || t[i] == u'+')) ++i;
  if (i == t.size()) return std::nullopt;
  long long value = 0;
  for (; i < t.size(); ++i) {
    const char16_t ch = t[i].unicode();
    if (ch < u'0' || ch > u'9') return std::nullopt;
    value = std::min(value * 10 + (ch - u'0'), kBeyondAnyInt);
  }
  return negative ? -value : value;
}

bool indicatorFits(const QAbstractButton* b) {
  const bool radio = qobject_cast<const QRadioButton*>(b);
  QStyle* s = b->style();
  return s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth, nullptr, b) <=
             b->width() &&
         s->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorHeight : QStyle::PM_IndicatorHeight, nullptr, b) <=
             b->height();
}

}  // namespace

void dlgFitIndicator(QAbstractButton* box) {
  if (!box || indicatorFits(box)) return;
  // One for the program's life: widgets do not own their style, and any of them may outlive a dialog.
  static QStyle* const small = new SmallIndicatorStyle;
  box->setStyle(small);
}

DlgSpinner::DlgSpinner(QWidget* parent, std::uint32_t style) : QWidget(parent), style_(style) {
  up_ = new QToolButton(this);
  down_ = new QToolButton(this);
  const bool horz = style & kUdsHorz;
  up_->setArrowType(horz ? Qt::RightArrow : Qt::UpArrow);
  down_->setArrowType(horz ? Qt::LeftArrow : Qt::DownArrow);
  for (auto* b : {up_, down_}) {
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  }
  QBoxLayout* l = horz ? static_cast<QBoxLayout*>(new QHBoxLayout(this)) : new QVBoxLayout(this);
  l->setContentsMargins(0, 0, 0, 0);
  l->setSpacing(0);
  if (horz) {
    l->addWidget(down_);
    l->addWidget(up_);
  } else {
    l->addWidget(up_);
    l->addWidget(down_);
  }
  connect(up_, &QToolButton::clicked, this, [this] { step(+1); });
  connect(down_, &QToolButton::clicked, this, [this] { step(-1); });
}

void DlgSpinner::setRange(int min, int max) {
  min_ = min;
  max_ = max;
}

void DlgSpinner::setPosition(int pos) {
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  pos_ = std::clamp(pos, lo, hi);
  if ((style_ & kUdsSetBuddyInt) && buddy_) buddy_->setText(QString::number(pos_));
}

void DlgSpinner::setBuddy(QLineEdit* buddy) {
  buddy_ = buddy;
  if (buddy_ && (style_ & kUdsArrowKeys)) buddy_->installEventFilter(this);
}

bool DlgSpinner::eventFilter(QObject* watched, QEvent* e) {
  // A disabled spinner leaves the keys to its box, as its arrows take no clicks. The event's kind
  // comes first: a box being destroyed still sends events, and is no line edit by then.
  if (e->type() == QEvent::KeyPress && watched == buddy_.get() && isEnabled()) {
    const int key = static_cast<QKeyEvent*>(e)->key();
    if (key == Qt::Key_Up || key == Qt::Key_Down) {
      step(key == Qt::Key_Up ? +1 : -1);
      return true;
    }
  }
  return QWidget::eventFilter(watched, e);
}

void DlgSpinner::step(int direction) {
  // A range given upside down turns the arrows round, as the platform's does.
  const int dir = min_ <= max_ ? direction : -direction;
  const int lo = std::min(min_, max_), hi = std::max(min_, max_);
  const bool wrap = style_ & kUdsWrap;
  // With UDS_SETBUDDYINT the number in the box is where the step starts, typed or not; a text
  // that is no whole number leaves the position to start from.
  long long from = pos_;
  if ((style_ & kUdsSetBuddyInt) && buddy_) from = wholeNumber(buddy_->text()).value_or(from);
  // A number beyond the range steps to the range's nearest end, or past it as from that end.
  long long pos = from + dir;
  if (from > hi && dir < 0)
    pos = hi;
  else if (from < lo && dir > 0)
    pos = lo;
  else if (pos > hi)
    pos = wrap ? lo : hi;
  else if (pos < lo)
    pos = wrap ? hi : lo;
  const int before = pos_;
  pos_ = static_cast<int>(pos);
  if (pos != from && (style_ & kUdsSetBuddyInt) && buddy_) buddy_->setText(QString::number(pos_));
  if (pos_ != before && moved) moved(pos_);
}

DlgTab::DlgTab(QWidget* parent) : QWidget(parent) {
  bar_ = new QTabBar(this);
  bar_->setDrawBase(false);
  bar_->setExpanding(false);
  connect(bar_, &QTabBar::tabBarClicked, this, [this](int index) {
    if (index < 0 || index == bar_->currentIndex()) return;
    userSwitch_ = true;
    if (changing) changing();
  });
  connect(bar_, &QTabBar::currentChanged, this, [this](int) {
    if (!userSwitch_) return;
    userSwitch_ = false;
    if (changed) changed();
  });
}

QRect DlgTab::displayArea() const {
  const int top = bar_->sizeHint().height();
  return QRect(2, top + 2, std::max(width() - 4, 0), std::max(height() - top - 4, 0));
}

void DlgTab::choose(int index) {
  if (index < 0 || index >= bar_->count() || index == bar_->currentIndex()) return;
  userSwitch_ = true;
  if (changing) changing();
  bar_->setCurrentIndex(index);
  if (userSwitch_) {
    userSwitch_ = false;
    if (changed) changed();
  }
}

void DlgTab::resizeEvent(QResizeEvent*) { bar_->setGeometry(0, 0, width(), bar_->sizeHint().height()); }

void DlgTab::paintEvent(QPaintEvent*) {
  QStylePainter p(this);
  QStyleOptionTabWidgetFrame opt;
  opt.initFrom(this);
  opt.rect = QRect(0, bar_->sizeHint().height(), width(), height() - bar_->sizeHint().height());
  p.drawPrimitive(QStyle::PE_FrameTabWidget, opt);
}

DlgComboBox::DlgComboBox(QWidget* parent) : QComboBox(parent) {
  // Connected before any listener, so that the choice is made when they hear of it.
  connect(this, &QComboBox::activated, this, [this] {
    if (lineEdit() && !endingEdit_) lineEdit()->setModified(false);
  });
}

void DlgComboBox::focusOutEvent(QFocusEvent* e) {
  endingEdit_ = true;
  QComboBox::focusOutEvent(e);
  endingEdit_ = false;
}

void DlgComboBox::keyPressEvent(QKeyEvent* e) {
  endingEdit_ = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
  QComboBox::keyPressEvent(e);
  endingEdit_ = false;
}

void DlgGroupBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QFontMetrics fm(font());
  const QRect r = rect().adjusted(0, fm.height() / 2, -1, -1);
  p.setPen(palette().color(QPalette::Mid));
  p.drawRect(r.adjusted(0, 0, -1, -1));
  p.setPen(palette().color(QPalette::Light));
  p.drawRect(r.adjusted(1, 1, 0, 0));
  if (title().isEmpty()) return;
  const int pad = fm.horizontalAdvance(' ') / 2 + 1;
  const QRect t(fm.horizontalAdvance(' ') * 2, 0, fm.horizontalAdvance(title()) + 2 * pad, fm.height());
  p.fillRect(t, palette().color(backgroundRole()));
  p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
  p.drawText(t, Qt::AlignCenter | Qt::TextSingleLine, title());
}

void DlgOwnerDrawStatic::paintEvent(QPaintEvent*) {
  QPainter p(this);
  if (draw_) draw_(p, rect());
}

}  // namespace vexa
