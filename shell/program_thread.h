#pragma once

// The program thread: runs the main program beside the GUI thread's event loop.

#include <QThread>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace vexa {

class ProgramThread {
 public:
  explicit ProgramThread(std::vector<std::string> arguments);
  ~ProgramThread();  // joins
  ProgramThread(const ProgramThread&) = delete;
  ProgramThread& operator=(const ProgramThread&) = delete;

  void start();
  // Waits for the thread to end (negative: no limit); true when it has.
  bool wait(int timeoutMs = -1);
  bool finished() const;
  QThread* thread() const { return thread_.get(); }

 private:
  std::vector<std::string> arguments_;
  std::unique_ptr<QThread> thread_;
  // Set as the thread's last step: whoever sees the thread ended also sees all it wrote.
  std::atomic<bool> done_ = false;
};

}  // namespace vexa
