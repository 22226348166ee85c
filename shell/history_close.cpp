#include "shell/history_close.h"

#include "formats/history.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "shell/submenu_commands.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QObject>
#include <QWidget>

namespace vexa {

namespace {

constexpr int kHistoryWriteId = -1;  // a queued write, no menu's command

// Unless a write was made since the close asked (by Quit, say), and except at the end of the
// run, which writes the history itself.
void writeIfStillAsked(unsigned asked) {
  if (historyWrites() == asked && !shuttingDown()) hookproc(HookMessage::Close);
}

// The closes of windows the user or the program closes: the frame, a child window, a dialog by
// its close box. A popup menu or a tooltip going away is no window closing.
bool closesAWindow(const QWidget& w) {
  if (qobject_cast<const QMdiSubWindow*>(&w)) return true;
  if (!w.isWindow()) return false;
  const Qt::WindowType type = w.windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

// The write waits until the close has returned: a failure's message box opened inside a close
// runs an event loop whose own close would ask again, box upon box. The closes of one turn share
// one write.
class CloseFilter : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(watched);
    if (event->type() == QEvent::Show && qobject_cast<QDialog*>(w)) w->installEventFilter(&dialogCloses_);
    // A dialog's closes are seen on the dialog itself.
    if (event->type() == QEvent::Close && !qobject_cast<QDialog*>(w) && closesAWindow(*w)) askForWrite(*w);
    return false;
  }

 private:
  // A dialog ended by one of its buttons closes too, but its own filter, put on for that end
  // after this one, swallows the close before it gets here: only the close box's reaches it.
  class DialogCloses : public QObject {
   public:
    explicit DialogCloses(CloseFilter* owner) : owner_(owner) {}
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Close) owner_->askForWrite(*static_cast<QWidget*>(watched));
      return false;
    }

   private:
    CloseFilter* owner_;
  };

  void askForWrite(const QWidget& closed) {
    // The failure's own box closing asks for nothing. Another window closed under it asks as
    // always: the write, asked while the failure is told, comes after the box.
    if (historyFailureShowing() && qobject_cast<const QMessageBox*>(&closed)) return;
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

  DialogCloses dialogCloses_{this};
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
