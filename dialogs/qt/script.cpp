#include "dialogs/qt/script.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QScrollBar>
#include <QSlider>
#include <QTimer>
#include <memory>

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_widgets.h"
#include "dialogs/qt/dlg_window.h"
#include "platform/qt_text.h"
#include "platform/shown_titles.h"
#include "platform/test_mode.h"

namespace vexa {

namespace {

QWidget* ctl(DlgWindow& d, int id) { return d.control(id); }

std::string answerKind(int templateId) { return "dialog " + std::to_string(templateId); }

int sliderAction(int request) {
  switch (request) {
    case 0: return QAbstractSlider::SliderSingleStepSub;
    case 1: return QAbstractSlider::SliderSingleStepAdd;
    case 2: return QAbstractSlider::SliderPageStepSub;
    case 3: return QAbstractSlider::SliderPageStepAdd;
    case 6: return QAbstractSlider::SliderToMinimum;
    case 7: return QAbstractSlider::SliderToMaximum;
    default: return -1;
  }
}

}  // namespace

DlgAnswer& DlgAnswer::setText(int id, std::string text) {
  steps.push_back([id, text](DlgWindow& d) {
    const QString t = toQt(text);
    QWidget* w = ctl(d, id);
    // Typed by the user: the box's text counts as edited.
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
      e->setFocus();
      e->setText(t);
      e->setModified(true);
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && c->lineEdit()) {
      c->lineEdit()->setText(t);
      c->lineEdit()->setModified(true);
      emit c->lineEdit()->textEdited(t);
    }
  });
  return *this;
}

DlgAnswer& DlgAnswer::click(int id) {
  steps.push_back([id](DlgWindow& d) {
    if (auto* b = qobject_cast<QAbstractButton*>(ctl(d, id)); b && b->isEnabled()) {
      emit b->pressed();
      b->click();
    }
  });
  return *this;
}

DlgAnswer& DlgAnswer::select(int id, int item) {
  steps.push_back([id, item](DlgWindow& d) {
    QWidget* w = ctl(d, id);
    if (auto* l = qobject_cast<QListWidget*>(w); l && l->item(item - 1)) {
      if (l->selectionMode() == QAbstractItemView::MultiSelection) {
        l->item(item - 1)->setSelected(!l->item(item - 1)->isSelected());
      } else {
        l->setCurrentRow(item - 1);
      }
    } else if (auto* c = qobject_cast<QComboBox*>(w); c && item >= 1 && item <= c->count()) {
      c->setCurrentIndex(item - 1);
      emit c->activated(item - 1);
    }
  });
  return *this;
}

DlgAnswer& DlgAnswer::scroll(int id, int request, int position) {
  steps.push_back([id, request, position](DlgWindow& d) {
    auto* s = qobject_cast<QAbstractSlider*>(ctl(d, id));
    const int action = sliderAction(request);
    if (s && action >= 0) {
      s->triggerAction(static_cast<QAbstractSlider::SliderAction>(action));
    } else if (auto* sp = dynamic_cast<DlgSpinner*>(ctl(d, id)); sp && (request == 0 || request == 1)) {
      sp->step(request == 1 ? +1 : -1);
    } else if (d.record()) {
      DLGWMSCROLL(*d.record(), id, request, position);
    }
  });
  return *this;
}

DlgAnswer& DlgAnswer::tab(int id, int k) {
  steps.push_back([id, k](DlgWindow& d) {
    if (auto* t = dynamic_cast<DlgTab*>(ctl(d, id))) t->choose(k - 1);
  });
  return *this;
}

DlgAnswer& DlgAnswer::key(DlgKey k) {
  steps.push_back([k](DlgWindow& d) {
    switch (k) {
      case DlgKey::Esc: d.pressEsc(); break;
      case DlgKey::Enter: d.pressEnter(); break;
      case DlgKey::F1: d.pressF1(); break;
    }
  });
  return *this;
}

DlgAnswer& DlgAnswer::look(std::function<void(DLGREC&)> f) {
  steps.push_back([f = std::move(f)](DlgWindow& d) {
    if (d.record()) f(*d.record());
  });
  return *this;
}

DlgScript& dlgScript() {
  static DlgScript s;
  return s;
}

void DlgScript::reset() {
  runs_.clear();
  open_.clear();
  failures_.clear();
}

DlgAnswer& DlgScript::dialog(int templateId) {
  auto answer = std::make_shared<DlgAnswer>();
  testmode::pushAnswer(answerKind(templateId), answer);
  return *answer;
}

void DlgScript::opened(DlgWindow& d) {
  DLGREC* r = d.record();
  if (!testmode::active() || !r) return;
  if (!observing_) {
    observing_ = true;
    setDlgCallbackObserver([this](const DLGREC& dlg, int id, int cbtype) {
      for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
        if (it->first == &dlg) {
          runs_[it->second].callbacks.emplace_back(id, cbtype);
          return;
        }
      }
    });
  }
  DlgRun run;
  run.id = r->templateId;
  run.caption = fromQt(shownTitle(d));
  run.opened = r->controls;
  runs_.push_back(std::move(run));
  const std::size_t index = runs_.size() - 1;
  open_.emplace_back(r, index);
  // The DX_INIT call came before the dialog was known here.
  runs_[index].callbacks.emplace_back(r->templateId, DX_INIT);

  auto answer = testmode::takeAnswerAs<std::shared_ptr<DlgAnswer>>(answerKind(r->templateId));
  if (!answer || !*answer) {
    fail("dialog " + std::to_string(r->templateId) + " opened without an answer");
    QPointer<DlgWindow> guard(&d);
    QTimer::singleShot(0, &d, [guard] {
      if (guard && guard->record() && guard->record()->window == dlgHandle(guard)) DLGEXIT(*guard->record());
    });
    return;
  }
  perform(&d, index, *answer, 0);
}

void DlgScript::fail(const std::string& what) {
  failures_.push_back(what);
  testmode::noteUnanswered("dialog", what);
}

void DlgScript::perform(DlgWindow* d, std::size_t run, std::shared_ptr<DlgAnswer> answer, std::size_t step) {
  QPointer<DlgWindow> guard(d);
  QTimer::singleShot(0, d, [this, guard, run, answer, step] {
    if (!guard || guard->ended() || !guard->record() || guard->record()->window != dlgHandle(guard)) return;
    if (step < answer->steps.size()) {
      answer->steps[step](*guard);
      if (guard) perform(guard, run, answer, step + 1);
      return;
    }
    // Still open after every step: fail rather than hang.
    fail("dialog " + std::to_string(runs_[run].id) + " still open after its answer");
    DLGEXIT(*guard->record());
  });
}

void DlgScript::closed(DlgWindow& d) {
  DLGREC* r = d.record();
  if (!testmode::active() || !r) return;
  for (auto it = open_.rbegin(); it != open_.rend(); ++it) {
    if (it->first == r) {
      runs_[it->second].closed = r->controls;
      runs_[it->second].returnValue = r->returnValue;
      testmode::record("dialog", runs_[it->second].caption,
                       std::to_string(r->templateId) + " returned " + std::to_string(r->returnValue));
      open_.erase(std::next(it).base());
      return;
    }
  }
}

void dlgScriptOpened(DlgWindow& d) { dlgScript().opened(d); }
void dlgScriptClosed(DlgWindow& d) { dlgScript().closed(d); }

}  // namespace vexa
