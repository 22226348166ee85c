#include "shell/program_thread.h"

#include "shell/zormain.h"

#include <QDeadlineTimer>

namespace vexa {

ProgramThread::ProgramThread(std::vector<std::string> arguments)
    : arguments_(std::move(arguments)) {
  thread_.reset(QThread::create([this] { ZORMAIN(arguments_); }));
  thread_->setObjectName("program");
}

ProgramThread::~ProgramThread() { wait(); }

void ProgramThread::start() { thread_->start(); }

bool ProgramThread::wait(int timeoutMs) {
  if (!thread_->isRunning()) return true;
  return thread_->wait(timeoutMs < 0 ? QDeadlineTimer(QDeadlineTimer::Forever)
                                     : QDeadlineTimer(timeoutMs));
}

bool ProgramThread::finished() const { return thread_->isFinished(); }

}  // namespace vexa
