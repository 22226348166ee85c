// The dialog layer's window operations on Qt widgets.

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <algorithm>

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_widgets.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "dialogs/qt/text_fit.h"
#include "platform/decorations.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/on_screen.h"
#include "platform/qt_text.h"
#include "platform/shown_titles.h"

namespace vexa {

namespace {

// Items of sorted lists and combos go where a case-blind order puts them.
int sortedRow(const QStringList& items, const QString& text) {
  int row = 0;
  while (row < items.size() && QString::compare(items[row], text, Qt::CaseInsensitive) <= 0) ++row;
  return row;
}

class QtDlgBackend final : public DlgBackend {
 public:
  WindowHandle frameWindow() override {
    QWidget* f = frameExists() ? frameWidget() : nullptr;
    dlgWatchFrame(f);
    return dlgHandle(f);
  }

  WindowHandle createDialog(DLGREC& dlg, const DlgTemplate& t, WindowHandle owner, bool modal) override {
    Q_ASSERT(isGuiThread());
    auto* d = new DlgWindow(dlg, t, dlgWidget(owner), modal);
    return dlgHandle(d);
  }

  void runModal(WindowHandle dialog) override {
    QPointer<DlgWindow> d = win(dialog);
    if (!d) return;
    if (!d->ended()) {
      dlgScriptOpened(*d);
      d->exec();
    }
    if (d) {
      dlgScriptClosed(*d);
      if (DLGREC* r = d->record(); r && r->window == dialog) r->window = 0;
      delete d.data();
    }
  }

  void showModeless(WindowHandle dialog, int showCommand) override {
    if (auto* d = win(dialog)) d->setVisible(showCommand != 0);
  }

  WindowHandle owner(WindowHandle dialog) override {
    auto* d = win(dialog);
    return d ? d->owner() : 0;
  }

  DlgRect windowRect(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (!x) return {};
    if (!x->isWindow()) {
      const QRect r(x->mapToGlobal(QPoint(0, 0)), x->size());
      return {r.x(), r.y(), r.width(), r.height()};
    }
    // Not shown yet: the frame the platform will add is known once the window exists.
    if (!x->isVisible()) x->winId();
    const QRect r = windowOuter(x);
    return {r.x(), r.y(), r.width(), r.height()};
  }

  void moveWindow(WindowHandle w, int x, int y) override {
    if (QWidget* v = dlgWidget(w)) {
      v->move(x, y);
      keepOnScreen(v);
    }
  }

  void focusFirstTabStop(WindowHandle dialog) override {
    auto* d = win(dialog);
    if (!d) return;
    for (const auto& c : d->controls()) {
      if ((c.style & 0x10000) && c.widget && !c.widget->isHidden() && c.widget->isEnabled()) {
        c.widget->setFocus(Qt::OtherFocusReason);
        return;
      }
    }
  }

  WindowHandle controlWindow(WindowHandle dialog, int id) override {
    auto* d = win(dialog);
    return d ? dlgHandle(d->control(id)) : 0;
  }

  std::uint32_t windowStyle(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* d = dynamic_cast<DlgWindow*>(x)) return d->templateStyle();
    if (x && x->parentWidget()) {
      if (auto* d = dynamic_cast<DlgWindow*>(x->parentWidget())) {
        for (const auto& c : d->controls()) {
          if (c.widget == x) return c.style;
        }
      }
    }
    return 0;
  }

  bool isModalDialog(WindowHandle dialog) override {
    auto* d = win(dialog);
    return d && d->modal();
  }

  void endDialog(WindowHandle dialog) override {
    if (auto* d = win(dialog)) d->end();
  }

  void destroyDialog(WindowHandle dialog) override {
    auto* d = win(dialog);
    if (!d) return;
    if (DLGREC* r = d->record(); r && r->window == dialog) dlgModelessDestroyed(*r);
    d->forgetRecord();
    d->hide();
    d->deleteLater();
  }

  std::vector<WindowHandle> childWindows(WindowHandle w) override {
    std::vector<WindowHandle> out;
    if (QWidget* x = dlgWidget(w)) {
      for (QObject* o : x->children()) {
        if (auto* c = qobject_cast<QWidget*>(o)) out.push_back(dlgHandle(c));
      }
    }
    return out;
  }

  DLGREC* dialogRecord(WindowHandle w) override {
    auto* d = dynamic_cast<DlgWindow*>(dlgWidget(w));
    return d ? d->record() : nullptr;
  }

  DlgRect tabDisplayArea(WindowHandle tab) override {
    auto* t = dynamic_cast<DlgTab*>(dlgWidget(tab));
    if (!t) return {};
    const QRect r = t->displayArea();
    return {r.x(), r.y(), r.width(), r.height()};
  }

  void setGeometry(WindowHandle w, DlgRect r) override {
    if (QWidget* x = dlgWidget(w)) {
      if (auto* d = dynamic_cast<DlgWindow*>(x)) d->setFixedSize(r.w, r.h);
      x->setGeometry(r.x, r.y, r.w, r.h);
    }
  }

  void setText(WindowHandle w, const std::string& text) override {
    QWidget* x = dlgWidget(w);
    const QString t = toQt(text);
    // Every write of a control that has colours begins with its text: take them too.
    if (x && !x->isWindow()) {
      if (auto* d = dynamic_cast<DlgWindow*>(x->parentWidget())) d->applyColours(x, d->controlId(x));
    }
    if (auto* l = qobject_cast<QLabel*>(x)) {
      if (l->pixmap().isNull()) l->setText(t);
      dlgFitText(l);
    } else if (auto* a = qobject_cast<QAbstractButton*>(x)) {
      a->setText(t);
      dlgFitText(a);
    } else if (auto* e = qobject_cast<QLineEdit*>(x)) {
      if (e->text() != t) e->setText(t);
      e->setModified(false);
    } else if (auto* g = qobject_cast<QGroupBox*>(x)) {
      g->setTitle(t);
      dlgFitText(g);
    } else if (auto* c = qobject_cast<QComboBox*>(x)) {
      if (c->isEditable()) {
        c->setEditText(t);
        c->lineEdit()->setModified(false);
      }
    } else if (x && x->isWindow()) {
      setShownTitle(*x, t);
    }
  }

  std::string text(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* l = qobject_cast<QLabel*>(x)) return fromQt(l->text());
    if (auto* a = qobject_cast<QAbstractButton*>(x)) return fromQt(a->text());
    if (auto* e = qobject_cast<QLineEdit*>(x)) return fromQt(e->text());
    if (auto* g = qobject_cast<QGroupBox*>(x)) return fromQt(g->title());
    if (auto* c = qobject_cast<QComboBox*>(x)) return fromQt(c->currentText());
    if (x && x->isWindow()) return fromQt(shownTitle(*x));
    return {};
  }

  void setEnabled(WindowHandle w, bool on) override {
    if (QWidget* x = dlgWidget(w)) x->setEnabled(on);
  }
  bool isEnabled(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    return x && x->isEnabled();
  }
  void setVisible(WindowHandle w, bool on) override {
    if (QWidget* x = dlgWidget(w)) x->setVisible(on);
  }
  bool isVisible(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (!x) return false;
    return x->isWindow() ? x->isVisible() : !x->isHidden();
  }

  int controlType(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    auto* d = x ? dynamic_cast<DlgWindow*>(x->parentWidget()) : nullptr;
    if (!d) return 0;
    for (const auto& c : d->controls()) {
      if (c.widget == x) return c.type;
    }
    return 0;
  }

  void setCheck(WindowHandle w, bool on) override {
    QWidget* x = dlgWidget(w);
    if (auto* c = qobject_cast<QCheckBox*>(x)) {
      c->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    } else if (auto* a = qobject_cast<QAbstractButton*>(x)) {
      a->setChecked(on);
    }
  }
  int check(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* c = qobject_cast<QCheckBox*>(x)) {
      return c->checkState() == Qt::Checked ? 1 : c->checkState() == Qt::PartiallyChecked ? 2 : 0;
    }
    if (auto* a = qobject_cast<QAbstractButton*>(x)) return a->isChecked() ? 1 : 0;
    return 0;
  }

  void setCheckState(WindowHandle w, int state) override {
    QWidget* x = dlgWidget(w);
    if (auto* c = qobject_cast<QCheckBox*>(x); c && c->isTristate()) {
      c->setCheckState(state == 1 ? Qt::Checked : state == 2 ? Qt::PartiallyChecked : Qt::Unchecked);
    } else if (state != 2) {
      setCheck(w, state == 1);
    }
  }

  void setTextLimit(WindowHandle w, int limit) override {
    if (auto* e = qobject_cast<QLineEdit*>(dlgWidget(w))) e->setMaxLength(limit);
  }
  int textLimit(WindowHandle w) override {
    auto* e = qobject_cast<QLineEdit*>(dlgWidget(w));
    return e ? e->maxLength() : 0;
  }
  void setEditSelection(WindowHandle w, int start, int end) override {
    auto* e = qobject_cast<QLineEdit*>(dlgWidget(w));
    if (!e) return;
    if (start == end) {
      e->deselect();
      e->setCursorPosition(start);
    } else {
      e->setSelection(start, end - start);
    }
  }
  std::pair<int, int> editSelection(WindowHandle w) override {
    auto* e = qobject_cast<QLineEdit*>(dlgWidget(w));
    if (!e) return {0, 0};
    if (!e->hasSelectedText()) return {e->cursorPosition(), e->cursorPosition()};
    return {e->selectionStart(), e->selectionEnd()};
  }
  bool editedByUser(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* c = qobject_cast<QComboBox*>(x)) x = c->lineEdit();
    auto* e = qobject_cast<QLineEdit*>(x);
    return e && e->isModified();
  }

  void setButtonImage(WindowHandle w, int image) override {
    auto* a = qobject_cast<QAbstractButton*>(dlgWidget(w));
    const QPixmap* p = dlgImage(image);
    if (a && p) {
      a->setIcon(QIcon(*p));
      a->setIconSize(p->size());
    }
  }
  void setStaticImage(WindowHandle w, int image) override {
    auto* l = qobject_cast<QLabel*>(dlgWidget(w));
    if (!l) return;
    if (const QPixmap* p = dlgImage(image)) {
      l->setPixmap(*p);
    } else if (!l->pixmap().isNull()) {
      l->setPixmap(QPixmap());
    }
  }

  void resetItems(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* l = qobject_cast<QListWidget*>(x)) l->clear();
    if (auto* c = qobject_cast<QComboBox*>(x)) c->clear();
  }
  void addItem(WindowHandle w, const std::string& text) override {
    QWidget* x = dlgWidget(w);
    const std::uint32_t style = windowStyle(w);
    if (auto* l = qobject_cast<QListWidget*>(x)) {
      if (style & 0x2) {
        QStringList all;
        for (int i = 0; i < l->count(); ++i) all << l->item(i)->text();
        l->insertItem(sortedRow(all, toQt(text)), toQt(text));
      } else {
        l->addItem(toQt(text));
      }
    } else if (auto* c = qobject_cast<QComboBox*>(x)) {
      if (style & 0x100) {
        QStringList all;
        for (int i = 0; i < c->count(); ++i) all << c->itemText(i);
        c->insertItem(sortedRow(all, toQt(text)), toQt(text));
      } else {
        c->addItem(toQt(text));
      }
      if (c->isEditable() && c->count() == 1) c->setCurrentIndex(-1);
    }
  }
  int itemCount(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* l = qobject_cast<QListWidget*>(x)) return l->count();
    if (auto* c = qobject_cast<QComboBox*>(x)) return c->count();
    return 0;
  }
  std::string itemText(WindowHandle w, int index) override {
    QWidget* x = dlgWidget(w);
    if (auto* l = qobject_cast<QListWidget*>(x)) return l->item(index) ? fromQt(l->item(index)->text()) : std::string();
    if (auto* c = qobject_cast<QComboBox*>(x)) return index >= 0 && index < c->count() ? fromQt(c->itemText(index)) : std::string();
    return {};
  }
  void setItemSelected(WindowHandle w, int index, bool on) override {
    if (auto* l = qobject_cast<QListWidget*>(dlgWidget(w)); l && l->item(index)) l->item(index)->setSelected(on);
  }
  bool isItemSelected(WindowHandle w, int index) override {
    auto* l = qobject_cast<QListWidget*>(dlgWidget(w));
    return l && l->item(index) && l->item(index)->isSelected();
  }
  void setCurrentItem(WindowHandle w, int index) override {
    QWidget* x = dlgWidget(w);
    if (auto* l = qobject_cast<QListWidget*>(x)) {
      l->clearSelection();
      l->setCurrentRow(index);
      if (l->item(index)) l->item(index)->setSelected(true);
    } else if (auto* c = qobject_cast<QComboBox*>(x)) {
      c->setCurrentIndex(index);
    }
  }
  int currentItem(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* l = qobject_cast<QListWidget*>(x)) return l->currentRow();
    if (auto* c = qobject_cast<QComboBox*>(x)) return c->currentIndex();
    return -1;
  }
  void selectItemByPrefix(WindowHandle w, const std::string& text) override {
    auto* c = qobject_cast<QComboBox*>(dlgWidget(w));
    if (!c) return;
    for (int i = 0; i < c->count(); ++i) {
      if (c->itemText(i).startsWith(toQt(text), Qt::CaseInsensitive)) {
        c->setCurrentIndex(i);
        return;
      }
    }
  }

  void setScrollInfo(WindowHandle w, DlgScrollInfo info) override {
    auto* s = qobject_cast<QScrollBar*>(dlgWidget(w));
    if (!s) return;
    // The thumb stops at max - page + 1, as the platform's does.
    s->setProperty("dlgMax", info.max);
    s->setRange(info.min, std::max(info.min, info.max - std::max(info.page, 1) + 1));
    s->setPageStep(info.page);
    s->setValue(info.pos);
  }
  DlgScrollInfo scrollInfo(WindowHandle w) override {
    auto* s = qobject_cast<QScrollBar*>(dlgWidget(w));
    if (!s) return {};
    return {s->minimum(), s->property("dlgMax").toInt(), s->pageStep(), s->value()};
  }
  void setScrollPosition(WindowHandle w, int pos) override {
    auto* s = qobject_cast<QScrollBar*>(dlgWidget(w));
    if (!s) return;
    if (s->isSliderDown()) {
      s->setSliderPosition(pos);
    } else {
      s->setSliderPosition(pos);
      s->setValue(s->sliderPosition());
    }
  }

  void setRange(WindowHandle w, int min, int max) override {
    QWidget* x = dlgWidget(w);
    if (auto* sp = dynamic_cast<DlgSpinner*>(x)) sp->setRange(min, max);
    if (auto* sl = qobject_cast<QSlider*>(x)) sl->setRange(min, max);
    if (auto* p = qobject_cast<QProgressBar*>(x)) p->setRange(min, max);
  }
  int rangeMin(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* sp = dynamic_cast<DlgSpinner*>(x)) return sp->minimum();
    if (auto* sl = qobject_cast<QSlider*>(x)) return sl->minimum();
    if (auto* p = qobject_cast<QProgressBar*>(x)) return p->minimum();
    return 0;
  }
  int rangeMax(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* sp = dynamic_cast<DlgSpinner*>(x)) return sp->maximum();
    if (auto* sl = qobject_cast<QSlider*>(x)) return sl->maximum();
    if (auto* p = qobject_cast<QProgressBar*>(x)) return p->maximum();
    return 0;
  }
  void setPosition(WindowHandle w, int pos) override {
    QWidget* x = dlgWidget(w);
    if (auto* sp = dynamic_cast<DlgSpinner*>(x)) sp->setPosition(pos);
    if (auto* sl = qobject_cast<QSlider*>(x)) sl->setValue(pos);
    if (auto* p = qobject_cast<QProgressBar*>(x)) p->setValue(std::clamp(pos, p->minimum(), p->maximum()));
  }
  int position(WindowHandle w) override {
    QWidget* x = dlgWidget(w);
    if (auto* sp = dynamic_cast<DlgSpinner*>(x)) return sp->position();
    if (auto* sl = qobject_cast<QSlider*>(x)) return sl->value();
    if (auto* p = qobject_cast<QProgressBar*>(x)) return p->value();
    return 0;
  }
  void setLineStep(WindowHandle w, int step) override {
    if (auto* sl = qobject_cast<QSlider*>(dlgWidget(w))) sl->setSingleStep(step);
  }
  int lineStep(WindowHandle w) override {
    auto* sl = qobject_cast<QSlider*>(dlgWidget(w));
    return sl ? sl->singleStep() : 0;
  }
  void setPageStep(WindowHandle w, int step) override {
    if (auto* sl = qobject_cast<QSlider*>(dlgWidget(w))) sl->setPageStep(step);
  }
  int pageStep(WindowHandle w) override {
    auto* sl = qobject_cast<QSlider*>(dlgWidget(w));
    return sl ? sl->pageStep() : 0;
  }
  void setTickFrequency(WindowHandle w, int freq) override {
    if (auto* sl = qobject_cast<QSlider*>(dlgWidget(w))) sl->setTickInterval(freq);
  }

  int tabCount(WindowHandle w) override {
    auto* t = dynamic_cast<DlgTab*>(dlgWidget(w));
    return t ? t->bar()->count() : 0;
  }
  void insertTab(WindowHandle w, int index, const std::string& text) override {
    if (auto* t = dynamic_cast<DlgTab*>(dlgWidget(w))) t->bar()->insertTab(index, toQt(text));
  }
  void setTabText(WindowHandle w, int index, const std::string& text) override {
    if (auto* t = dynamic_cast<DlgTab*>(dlgWidget(w))) t->bar()->setTabText(index, toQt(text));
  }
  std::string tabText(WindowHandle w, int index) override {
    auto* t = dynamic_cast<DlgTab*>(dlgWidget(w));
    return t ? fromQt(t->bar()->tabText(index)) : std::string();
  }
  void deleteTab(WindowHandle w, int index) override {
    if (auto* t = dynamic_cast<DlgTab*>(dlgWidget(w))) t->bar()->removeTab(index);
  }
  int currentTab(WindowHandle w) override {
    auto* t = dynamic_cast<DlgTab*>(dlgWidget(w));
    return t ? t->bar()->currentIndex() : -1;
  }
  void setCurrentTab(WindowHandle w, int index) override {
    if (auto* t = dynamic_cast<DlgTab*>(dlgWidget(w))) t->bar()->setCurrentIndex(index);
  }

 private:
  static DlgWindow* win(WindowHandle w) { return dynamic_cast<DlgWindow*>(dlgWidget(w)); }
};

}  // namespace

DlgBackend& qtDlgBackend() {
  static QtDlgBackend b;
  return b;
}

}  // namespace vexa
