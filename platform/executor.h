#pragma once

// Threads. Commands of menus, submenus and mouse gestures run one at a time, first in first
// out, on the serial executor's thread; none interleaves with another.
//
// The command guard is taken by every entry to the two command routines. It is re-entrant for
// the command that holds it, also when that command's own dialog callbacks or mouse-wait boxes
// run on the GUI thread on its behalf (runOnGui carries the command's identity along); anything
// else that tries to enter waits until the command has finished.

#include <cstdint>
#include <functional>

namespace vexa {

using Command = std::function<void(int id)>;

// Queues cmd with its command id (by value). False when the program is stopping or the
// executor thread could not be started (reported in a message box).
bool submitCommand(int id, Command cmd);
// A command runs or waits in the queue; callers that refuse rather than queue test this.
bool executorBusy();
bool onExecutorThread();
int runningCommandId();  // 0 when none runs
// Tests and shutdown: waits until nothing runs or waits (timeout in ms, negative: none).
bool waitExecutorIdle(int timeoutMs);

class CommandLock {
 public:
  CommandLock();
  ~CommandLock();
  CommandLock(const CommandLock&) = delete;
  CommandLock& operator=(const CommandLock&) = delete;

 private:
  bool ownToken_ = false;
};
bool commandGuardHeld();

// A worker thread for a long gesture or an editor session. False, after a message box, when
// the thread could not be created.
bool startWorker(std::function<void()> fn);

namespace detail {
std::uint64_t newCommandToken();
void stopExecutor();  // drop queued commands, join the thread
void joinWorkers();
bool workersDone();  // every worker started so far has returned from its function
void restartExecutor();
}  // namespace detail

}  // namespace vexa
