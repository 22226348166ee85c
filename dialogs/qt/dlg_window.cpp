#include "dialogs/qt/dlg_window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QCursor>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QValidator>

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_widgets.h"
#include "dialogs/qt/text_fit.h"
#include "platform/on_screen.h"
#include "platform/qt_text.h"
#include "platform/shown_titles.h"

namespace vexa {

namespace {

// A typed text must fit the layer's 255 bytes whole: a longer name would be cut into
// the name of another file.
class WholeTextValidator final : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int&) const override {
    return fromQt(input).size() < kDlgTextLen ? Acceptable : Invalid;
  }
};

constexpr std::uint32_t kWsChild = 0x40000000;
constexpr std::uint32_t kWsDisabled = 0x08000000;
constexpr std::uint32_t kWsSysMenu = 0x00080000;
constexpr std::uint32_t kWsTabStop = 0x00010000;
constexpr std::uint32_t kWsCaption = 0x00C00000;

QColor fromColorRef(int c) { return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF); }

// The text and background slots of a type, as the colour rule reads them.
std::pair<int, int> colourSlots(int type) {
  switch (type) {
    case CT_STATIC:
    case CT_GROUPBOX:
    case CT_EDIT: return {1, 2};
    case CT_PUSHBUTTON:
    case CT_CHECKBOX: return {2, 3};
    case CT_RADIOBUTTON: return {4, 5};
    default: return {0, 0};
  }
}

int scrollRequest(int action) {
  switch (action) {
    case QAbstractSlider::SliderSingleStepSub: return 0;
    case QAbstractSlider::SliderSingleStepAdd: return 1;
    case QAbstractSlider::SliderPageStepSub: return 2;
    case QAbstractSlider::SliderPageStepAdd: return 3;
    case QAbstractSlider::SliderMove: return 5;
    case QAbstractSlider::SliderToMinimum: return 6;
    case QAbstractSlider::SliderToMaximum: return 7;
    default: return -1;
  }
}

}  // namespace

DlgWindow::DlgWindow(DLGREC& record, const DlgTemplate& t, QWidget* owner, bool modal)
    : QDialog(owner), record_(&record), modal_(modal), owner_(dlgHandle(owner)), style_(t.style) {
  const bool child = (t.style & kWsChild) && !modal;
  if (child) {
    setWindowFlags(Qt::Widget);
  } else {
    Qt::WindowFlags f = Qt::Dialog | Qt::CustomizeWindowHint;
    if ((t.style & kWsCaption) == kWsCaption) f |= Qt::WindowTitleHint;
    if (t.style & kWsSysMenu) f |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    setWindowFlags(f);
  }
  setModal(modal);
  units_ = dlgBaseUnits(t.style & kDsSetFont ? t.pointSize : 8);
  QFont font("Liberation Sans");
  font.setPointSize(t.style & kDsSetFont ? t.pointSize : 8);
  setFont(font);
  setShownTitle(*this, toQt(t.caption));
  setFixedSize(units_.x(t.cx), units_.y(t.cy));
  QPoint at(units_.x(t.x), units_.y(t.y));
  if (owner && !child) at += owner->mapToGlobal(QPoint(0, 0));
  move(at);
  build(t);
}

DlgWindow::~DlgWindow() {
  // However the widget goes, the record stops pointing at it.
  if (record_ && record_->window == dlgHandle(this)) {
    if (modal_) {
      record_->window = 0;
    } else {
      dlgModelessDestroyed(*record_);
    }
  }
  if (dlgWords().activeModeless == record_) dlgWords().activeModeless = nullptr;
}

void DlgWindow::end() {
  ended_ = true;
  done(0);
}

QWidget* DlgWindow::control(int id) const {
  for (const auto& c : controls_) {
    if (c.id == id) return c.widget;
  }
  return nullptr;
}

int DlgWindow::controlId(const QWidget* w) const {
  for (const auto& c : controls_) {
    if (c.widget == w) return c.id;
  }
  return 0;
}

void DlgWindow::build(const DlgTemplate& t) {
  QWidget* previous = nullptr;
  std::vector<QWidget*> groups;
  for (const auto& item : t.items) {
    const DlgItemKind kind = classifyDlgItem(item);
    if (kind.type == 0 || kind.refused) continue;
    QWidget* w = makeControl(item, kind.type, previous);
    w->setProperty("vexaDlgId", item.id);
    w->setGeometry(units_.x(item.x), units_.y(item.y), units_.x(item.cx), units_.y(item.cy));
    if (kind.type == CT_COMBOBOX || kind.type == CT_DROPDOWNLIST) {
      // The template height is the dropped list's; the field keeps its own.
      w->resize(w->width(), w->sizeHint().height());
    }
    if (kind.type == CT_CHECKBOX || kind.type == CT_RADIOBUTTON) dlgFitIndicator(qobject_cast<QAbstractButton*>(w));
    w->setEnabled(!(item.style & kWsDisabled));
    w->setVisible((item.style & kWsVisible) != 0);
    if (!(item.style & kWsTabStop) && kind.type != CT_EDIT) w->setFocusPolicy(Qt::ClickFocus);
    if (kind.type == CT_GROUPBOX) groups.push_back(w);
    w->installEventFilter(this);
    controls_.push_back({item.id, kind.type, item.style, w});
    wire(controls_.back());
    previous = w;
  }
  // A group box is drawn beneath its sibling controls.
  for (QWidget* g : groups) g->lower();
  fitTexts();
}

void DlgWindow::fitTexts() {
  std::vector<QRect> rects;
  for (const auto& c : controls_) rects.push_back(c.widget->geometry());
  for (std::size_t k = 0; k < controls_.size(); ++k) {
    const int type = controls_[k].type;
    if (type != CT_STATIC && type != CT_GROUPBOX && type != CT_PUSHBUTTON && type != CT_CHECKBOX &&
        type != CT_RADIOBUTTON) {
      continue;
    }
    std::vector<QRect> others = rects;
    others.erase(others.begin() + static_cast<std::ptrdiff_t>(k));
    dlgSetTextRoom(controls_[k].widget, dlgTextRoom(rects[k], others, width(), units_.x(2)));
  }
}

QWidget* DlgWindow::makeControl(const DlgItemTemplate& item, int type, QWidget* previous) {
  const QString title = item.title.ordinal
                            ? QString()
                            : toQt(item.title.text);
  const std::uint32_t s = item.style;
  switch (type) {
    case CT_STATIC: {
      const unsigned kind = s & 0x1F;
      if (kind == 0xD) {
        const int id = item.id;
        return new DlgOwnerDrawStatic(this, [this, id](QPainter& p, QRect r) {
          DlgPaintContext ctx{&p, r};
          if (record_) dlgDrawStatic(*record_, id, ctx);
        });
      }
      auto* l = new QLabel(title, this);
      l->setTextFormat(Qt::PlainText);
      l->setWordWrap(kind <= 2);
      l->setAlignment((kind == 1 ? Qt::AlignHCenter : kind == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop);
      if (kind == 0x3 || kind == 0xE) l->setAlignment(Qt::AlignCenter);
      if (kind >= 0x7 && kind <= 0x9) l->setFrameShape(QFrame::Box);
      if (s & 0x1000) l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
      return l;
    }
    case CT_GROUPBOX:
      return new DlgGroupBox(title, this);
    case CT_PUSHBUTTON: {
      auto* b = new QPushButton(title, this);
      b->setAutoDefault(false);
      b->setDefault((s & 0xF) == 1);
      return b;
    }
    case CT_CHECKBOX:
      return new QCheckBox(title, this);
    case CT_RADIOBUTTON: {
      const unsigned kind = s & 0xF;
      if (kind == 5 || kind == 6) {
        auto* c = new QCheckBox(title, this);
        c->setTristate(true);
        return c;
      }
      auto* r = new QRadioButton(title, this);
      r->setAutoExclusive(false);
      return r;
    }
    case CT_EDIT: {
      auto* e = new QLineEdit(title, this);
      e->setReadOnly(s & 0x800);
      if (s & 0x20) e->setEchoMode(QLineEdit::Password);
      e->setAlignment((s & 0x3) == 1 ? Qt::AlignHCenter : (s & 0x3) == 2 ? Qt::AlignRight : Qt::AlignLeft);
      e->setFrame(s & 0x00800000);
      e->setValidator(new WholeTextValidator(e));
      return e;
    }
    case CT_SCROLLBAR: {
      auto* b = new QScrollBar((s & 0x1) ? Qt::Vertical : Qt::Horizontal, this);
      b->setProperty("dlgMax", 100);
      return b;
    }
    case CT_LISTBOX: {
      auto* l = new QListWidget(this);
      l->setSelectionMode((s & 0x8)     ? QAbstractItemView::MultiSelection
                          : (s & 0x800) ? QAbstractItemView::ExtendedSelection
                          : (s & 0x4000) ? QAbstractItemView::NoSelection
                                         : QAbstractItemView::SingleSelection);
      return l;
    }
    case CT_COMBOBOX:
    case CT_DROPDOWNLIST: {
      auto* c = new DlgComboBox(this);
      c->setEditable(type == CT_COMBOBOX);
      c->setInsertPolicy(QComboBox::NoInsert);
      if (c->isEditable()) {
        c->setCompleter(nullptr);
        c->setValidator(new WholeTextValidator(c));
      }
      return c;
    }
    case CT_SPINNER: {
      auto* sp = new DlgSpinner(this, s);
      if ((s & 0x10) && previous) {
        if (auto* buddy = qobject_cast<QLineEdit*>(previous)) {
          sp->setBuddy(buddy);
          if (s & 0x4) {
            // Aligned to the buddy's right edge, inside it.
            const int w = units_.x(item.cx);
            buddy->setProperty("dlgSpinnerWidth", w);
          }
        }
      }
      return sp;
    }
    case CT_SLIDER: {
      auto* sl = new QSlider((s & 0x2) ? Qt::Vertical : Qt::Horizontal, this);
      sl->setTickPosition((s & 0x10) ? QSlider::NoTicks : (s & 0x8) ? QSlider::TicksBothSides
                                                                    : QSlider::TicksBelow);
      return sl;
    }
    case CT_PROGRESSBAR: {
      auto* p = new QProgressBar(this);
      p->setTextVisible(false);
      return p;
    }
    case CT_TAB:
      return new DlgTab(this);
    default:
      return new QWidget(this);
  }
}

void DlgWindow::command(int id, int code) {
  if (record_) DLGWMCOMMAND(*record_, id, code);
}

void DlgWindow::wire(DlgControlWidget& c) {
  const int id = c.id;
  const std::uint32_t s = c.style;
  QWidget* w = c.widget;
  switch (c.type) {
    case CT_PUSHBUTTON:
      connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this, [this, id] { command(id, 0); });
      break;
    case CT_CHECKBOX:
      connect(static_cast<QAbstractButton*>(w), &QAbstractButton::clicked, this, [this, id] { command(id, 0); });
      break;
    case CT_RADIOBUTTON: {
      auto* b = static_cast<QAbstractButton*>(w);
      const unsigned kind = s & 0xF;
      connect(b, &QAbstractButton::pressed, this, [b] {
        b->setProperty("dlgBefore", b->isChecked());
        if (auto* cb = qobject_cast<QCheckBox*>(b)) b->setProperty("dlgState", static_cast<int>(cb->checkState()));
      });
      connect(b, &QAbstractButton::clicked, this, [this, b, id, kind] {
        if (kind == 9 && record_) {
          // Checks itself and unchecks the rest of its group.
          const int k = ID2INDEX(*record_, id);
          if (k != 0) {
            const DLGCTRL& rc = record_->control(k);
            for (int p = rc.I(1); p <= rc.I(2); ++p) {
              const DLGCTRL& o = record_->control(p);
              if (o.type != CT_RADIOBUTTON || o.id == id) continue;
              if (auto* ob = qobject_cast<QAbstractButton*>(control(o.id))) ob->setChecked(false);
            }
          }
          b->setChecked(true);
        } else if (kind == 4 || kind == 5) {
          // These kinds never change their own state.
          const QSignalBlocker block(b);
          if (auto* cb = qobject_cast<QCheckBox*>(b)) {
            cb->setCheckState(static_cast<Qt::CheckState>(cb->property("dlgState").toInt()));
          } else {
            b->setChecked(b->property("dlgBefore").toBool());
          }
        }
        command(id, 0);
      });
      break;
    }
    case CT_EDIT:
      connect(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, this, [this, id] {
        command(id, 0x400);
        command(id, 0x300);
      });
      break;
    case CT_LISTBOX: {
      if (!(s & 0x1)) break;  // only LBS_NOTIFY lists tell
      auto* l = static_cast<QListWidget*>(w);
      connect(l, &QListWidget::itemSelectionChanged, this, [this, id] { command(id, 1); });
      connect(l, &QListWidget::itemDoubleClicked, this, [this, id] { command(id, 2); });
      break;
    }
    case CT_COMBOBOX:
    case CT_DROPDOWNLIST: {
      auto* cb = static_cast<QComboBox*>(w);
      connect(cb, &QComboBox::activated, this, [this, id] { command(id, 1); });
      if (cb->lineEdit()) {
        connect(cb->lineEdit(), &QLineEdit::textEdited, this, [this, id] {
          command(id, 6);
          command(id, 5);
        });
      }
      break;
    }
    case CT_SCROLLBAR:
    case CT_SLIDER: {
      auto* sl = static_cast<QAbstractSlider*>(w);
      connect(sl, &QAbstractSlider::actionTriggered, this, [this, sl, id](int action) {
        const int request = scrollRequest(action);
        if (request >= 0 && record_) DLGWMSCROLL(*record_, id, request, sl->sliderPosition());
      });
      connect(sl, &QAbstractSlider::sliderReleased, this, [this, sl, id] {
        if (!record_) return;
        DLGWMSCROLL(*record_, id, 4, sl->sliderPosition());
        DLGWMSCROLL(*record_, id, 8, 0);
      });
      break;
    }
    case CT_SPINNER:
      static_cast<DlgSpinner*>(w)->moved = [this, id](int pos) {
        if (!record_) return;
        DLGWMSCROLL(*record_, id, 4, pos);
        DLGWMSCROLL(*record_, id, 8, 0);
      };
      if (auto* buddy = static_cast<DlgSpinner*>(w)->buddy()) {
        const int sw = buddy->property("dlgSpinnerWidth").toInt();
        if (sw > 0) {
          const QRect g = buddy->geometry();
          buddy->setGeometry(g.x(), g.y(), std::max(g.width() - sw, 1), g.height());
          w->setGeometry(g.right() - sw + 1, g.y(), sw, g.height());
        }
      }
      break;
    case CT_TAB: {
      auto* t = static_cast<DlgTab*>(w);
      t->changing = [this, id] { command(id, -552); };
      t->changed = [this, id] { command(id, -551); };
      break;
    }
    default:
      break;
  }
}

void DlgWindow::applyColours(QWidget* w, int id) {
  if (!record_) return;
  const int k = ID2INDEX(*record_, id);
  if (k == 0) return;
  const DLGCTRL& c = record_->control(k);
  const auto [ts, bs] = colourSlots(c.type);
  if (ts == 0) return;
  const int text = c.I(ts), back = c.I(bs);
  const QString key = QString("%1/%2").arg(text).arg(back);
  if (w->property("dlgColours").toString() == key) return;
  if (!w->property("dlgPalette").isValid()) w->setProperty("dlgPalette", w->palette());
  QPalette p = w->property("dlgPalette").value<QPalette>();
  if (text != -1) {
    for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, fromColorRef(text));
  }
  if (back != -1) {
    for (auto role : {QPalette::Window, QPalette::Base, QPalette::Button}) p.setColor(role, fromColorRef(back));
  }
  w->setProperty("dlgColours", key);
  w->setPalette(p);
  w->setAutoFillBackground(back != -1);
}

bool DlgWindow::eventFilter(QObject* watched, QEvent* e) {
  auto* w = qobject_cast<QWidget*>(watched);
  if (w && record_) {
    const int id = w->property("vexaDlgId").toInt();
    if (e->type() == QEvent::Show) applyColours(w, id);
    if (qobject_cast<QLineEdit*>(w) && controlId(w) != 0) {
      if (e->type() == QEvent::FocusIn) command(id, 0x100);
      if (e->type() == QEvent::FocusOut) command(id, 0x200);
    }
  }
  return QDialog::eventFilter(watched, e);
}

void DlgWindow::pressEsc() {
  if (record_) dlgEscape(*record_);
}

void DlgWindow::pressCloseBox() {
  if (record_) dlgCloseBox(*record_);
}

void DlgWindow::pressEnter() {
  QWidget* f = focusWidget();
  if (auto* b = qobject_cast<QPushButton*>(f); b && controlId(b) != 0) {
    command(controlId(b), 0);
    return;
  }
  for (const auto& c : controls_) {
    auto* b = qobject_cast<QPushButton*>(c.widget.data());
    if (b && b->isDefault()) {
      command(c.id, 0);
      return;
    }
  }
  command(1, 0);
}

void DlgWindow::pressF1() {
  if (!record_) return;
  QWidget* f = focusWidget();
  int id = 0;
  for (QWidget* w = f; w && w != this && id == 0; w = w->parentWidget()) id = controlId(w);
  const QPoint at = QCursor::pos();
  DLGHELP(*record_, id, at.x(), at.y());
}

void DlgWindow::keyPressEvent(QKeyEvent* e) {
  switch (e->key()) {
    case Qt::Key_Escape: pressEsc(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter: pressEnter(); return;
    case Qt::Key_F1: pressF1(); return;
    default: QDialog::keyPressEvent(e);
  }
}

void DlgWindow::closeEvent(QCloseEvent* e) {
  e->ignore();
  if (!ended_) pressCloseBox();
}

bool DlgWindow::event(QEvent* e) {
  if (!modal_ && record_) {
    if (e->type() == QEvent::WindowActivate) dlgWords().activeModeless = record_;
    if (e->type() == QEvent::WindowDeactivate && dlgWords().activeModeless == record_) {
      dlgWords().activeModeless = nullptr;
    }
  }
  return QDialog::event(e);
}

// Wherever the template or the centring on a still small frame put it, it opens whole.
void DlgWindow::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  keepOnScreen(this);
}

}  // namespace vexa
