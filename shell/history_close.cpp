#include "shell/history_close.h"

#include "formats/history.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "shell/submenu_commands.h"

#include <QCoreApplication>
#include <QEvent>
#include <QObject>

namespace vexa {

namespace {

constexpr int kHistoryWriteId = -1;  // a queued write, no menu's command

// Unless a write was made since the close asked (by Quit, say), and except at the end of the
// run, which writes the history itself.
void writeIfStillAsked(unsigned asked) {
  if (historyWrites() == asked && !shuttingDown()) hookproc(HookMessage::Close);
}

// The write waits until the close has returned: a failure's message box opened inside a close
// runs an event loop whose own close would ask again, box upon box. The closes of one turn share
// one write.
class CloseFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The failure's own box closing asks for nothing.
    if (event->type() == QEvent::Close && watched->isWidgetType() && !historyFailureShowing()) askForWrite();
    return false;
  }

 private:
  void askForWrite() {
    asked_ = historyWrites();
    if (pending_) return;
    pending_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
          pending_ = false;
          const unsigned asked = asked_;
          // The command the close belongs to (Quit from its menu) may write the history itself:
          // the write comes after it.
          if (executorBusy()) {
            submitCommand(kHistoryWriteId, [asked](int) { writeIfStillAsked(asked); });
            return;
          }
          writeIfStillAsked(asked);
        },
        Qt::QueuedConnection);
  }

  bool pending_ = false;
  unsigned asked_ = 0;
};

}  // namespace

void installHistoryOnClose() {
  static CloseFilter* filter = nullptr;
  if (filter || !QCoreApplication::instance()) return;
  filter = new CloseFilter(QCoreApplication::instance());
  QCoreApplication::instance()->installEventFilter(filter);
}

}  // namespace vexa
