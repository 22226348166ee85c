#include "platform/statusbar.h"

#include "platform/gui.h"
#include "platform/qt_text.h"
#include "platform/test_mode.h"

#include <QLabel>
#include <QMainWindow>
#include <QPointer>
#include <QStatusBar>

#include <mutex>
#include <optional>

namespace vexa {

namespace {

struct StatusState {
  std::mutex m;
  std::string running = "Vexa";
  std::string inputPending = "Input pending";
  std::string mouseWait = "Mouse input pending";
  std::optional<std::string> override_;
  bool inputShown = false;
  bool mouseShown = false;
  std::string shown;
};

StatusState& st() {
  static StatusState s;
  return s;
}

QPointer<QMainWindow> gFrame;

std::string shownLocked() {
  StatusState& s = st();
  if (s.override_) return *s.override_;
  if (s.mouseShown) return s.mouseWait;
  if (s.inputShown) return s.inputPending;
  return s.running;
}

// A label of the bar rather than its temporary message: the status tips of menus clear
// the temporary message while the user browses, and the text would not come back.
void apply(const QString& text) {
  if (!gFrame) return;
  QStatusBar* bar = gFrame->statusBar();
  auto* label = bar->findChild<QLabel*>(QStringLiteral("vexaStatusText"));
  if (!label) {
    label = new QLabel(bar);
    label->setObjectName(QStringLiteral("vexaStatusText"));
    label->setTextFormat(Qt::PlainText);
    bar->addWidget(label, 1);
  }
  label->setText(text);
}

// Recomputes the shown text; when it changes, records it and hands it to the bar.
void refresh() {
  std::string now;
  {
    std::lock_guard lock(st().m);
    now = shownLocked();
    if (now == st().shown) return;
    st().shown = now;
    testmode::record(testmode::kStatus, "", now);
  }
  const QString q = toQt(now);
  postToGui([q] { apply(q); });
}

}  // namespace

namespace detail {
void statusAttach(QMainWindow* frame) {
  gFrame = frame;
  std::lock_guard lock(st().m);
  st().shown = shownLocked();
  apply(toQt(st().shown));
}
void showStatusBar(bool on) {
  postToGui([on] {
    if (gFrame) gFrame->statusBar()->setVisible(on);
  });
}
}  // namespace detail

void setStatusText(StatusText which, std::string_view text) {
  {
    std::lock_guard lock(st().m);
    switch (which) {
      case StatusText::Running:
        st().running = text;
        break;
      case StatusText::InputPending:
        st().inputPending = text;
        break;
      case StatusText::MouseWait:
        st().mouseWait = text;
        break;
    }
  }
  refresh();
}

std::string statusText(StatusText which) {
  std::lock_guard lock(st().m);
  switch (which) {
    case StatusText::Running:
      return st().running;
    case StatusText::InputPending:
      return st().inputPending;
    case StatusText::MouseWait:
      return st().mouseWait;
  }
  return {};
}

void setStatusOverride(std::string_view text) {
  {
    std::lock_guard lock(st().m);
    st().override_ = std::string(text);
  }
  refresh();
}

void clearStatusOverride() {
  {
    std::lock_guard lock(st().m);
    st().override_.reset();
  }
  refresh();
}

void setInputPendingShown(bool on) {
  {
    std::lock_guard lock(st().m);
    st().inputShown = on;
  }
  refresh();
}

void setMouseWaitShown(bool on) {
  {
    std::lock_guard lock(st().m);
    st().mouseShown = on;
  }
  refresh();
}

std::string shownStatusText() {
  std::lock_guard lock(st().m);
  return st().shown.empty() ? shownLocked() : st().shown;
}

}  // namespace vexa
