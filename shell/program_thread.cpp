#include "shell/program_thread.h"

#include "shell/zormain.h"

#include <QDeadlineTimer>

namespace vexa {

ProgramThread::ProgramThread(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)) {
  thread_.reset(QThread::create([this] {
    ZORMAIN(arguments_);
    done_.store(true, std::memory_order_release);
  }));
  thread_->setObjectName("program");
}

ProgramThread::~ProgramThread() { wait(); }

void ProgramThread::start() { thread_->start(); }

// Qt ends a thread through locks of its own that a race checker cannot see into; the flag
// hands the program thread's records over to the waiting thread through the standard library.
bool ProgramThread::wait(int timeoutMs) {
  if (thread_->isRunning() &&
      !thread_->wait(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever) : QDeadlineTimer(timeoutMs)))
    return false;
  (void)done_.load(std::memory_order_acquire);
  return true;
}

bool ProgramThread::finished() const {
  return thread_->isFinished() && done_.load(std::memory_order_acquire);
}

}  // namespace vexa
