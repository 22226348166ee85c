#include "shell/history_close.h"

#include "shell/submenu_commands.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QWidget>

namespace vexa {

namespace {

class CloseFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Close) {
      if (qobject_cast<QWidget*>(watched)) hookproc(HookMessage::Close);
    }
    return false;
  }
};

}  // namespace

void installHistoryOnClose() {
  static CloseFilter* filter = nullptr;
  if (filter || !QCoreApplication::instance()) return;
  filter = new CloseFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace vexa
