#include "platform/executor.h"

#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/msgbox.h"
#include "platform/test_mode.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>

namespace vexa {

namespace {

struct Job {
  int id;
  Command cmd;
};

struct Executor {
  std::mutex m;
  std::condition_variable cv;
  std::deque<Job> queue;
  std::thread thread;
  bool started = false;
  bool stopping = false;
  int running = 0;
  std::thread::id threadId;
  ~Executor() {
    {
      std::lock_guard lock(m);
      stopping = true;
      queue.clear();
    }
    cv.notify_all();
    if (thread.joinable()) thread.join();
  }
};

Executor& ex() {
  static Executor e;
  return e;
}

void reportFailure(const char* what) {
  messageBox("ERROR", std::string("A command failed: ") + what, Buttons::Ok, Icon::Error);
}

void executorLoop() {
  Executor& e = ex();
  for (;;) {
    Job job;
    {
      std::unique_lock lock(e.m);
      e.cv.wait(lock, [&] { return e.stopping || !e.queue.empty(); });
      if (e.stopping) return;
      job = std::move(e.queue.front());
      e.queue.pop_front();
      e.running = job.id;
    }
    detail::setCommandToken(detail::newCommandToken());
    try {
      job.cmd(job.id);
    } catch (const GuiGone&) {
      // The program is stopping; the command just ends.
    } catch (const ProgramStop&) {
    } catch (const std::exception& err) {
      reportFailure(err.what());
    } catch (...) {
      reportFailure("unknown error");
    }
    detail::setCommandToken(0);
    {
      std::lock_guard lock(e.m);
      e.running = 0;
    }
    e.cv.notify_all();
  }
}
}  // namespace

bool submitCommand(int id, Command cmd) {
  Executor& e = ex();
  bool threadFailed = false;
  {
    std::lock_guard lock(e.m);
    if (e.stopping || shuttingDown()) return false;
    if (!e.started) {
      try {
        if (testmode::takeThreadStartFailure())
          throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        e.thread = std::thread(executorLoop);
        e.threadId = e.thread.get_id();
        e.started = true;
      } catch (const std::system_error&) {
        threadFailed = true;
      }
    }
    if (!threadFailed) e.queue.push_back(Job{id, std::move(cmd)});
  }
  if (threadFailed) {
    messageBox("ERROR", "Could not start the command thread", Buttons::Ok, Icon::Error);
    return false;
  }
  e.cv.notify_all();
  return true;
}

bool executorBusy() {
  std::lock_guard lock(ex().m);
  return ex().running != 0 || !ex().queue.empty();
}

bool onExecutorThread() {
  std::lock_guard lock(ex().m);
  return ex().started && std::this_thread::get_id() == ex().threadId;
}

int runningCommandId() {
  std::lock_guard lock(ex().m);
  return ex().running;
}

bool waitExecutorIdle(int timeoutMs) {
  if (isGuiThread()) return waitOnGui([] { return !executorBusy(); }, timeoutMs);
  std::unique_lock lock(ex().m);
  auto idle = [] { return ex().running == 0 && ex().queue.empty(); };
  if (timeoutMs < 0) {
    ex().cv.wait(lock, idle);
    return true;
  }
  return ex().cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), idle);
}
namespace detail {

void stopExecutor() {
  Executor& e = ex();
  std::thread t;
  {
    std::lock_guard lock(e.m);
    e.stopping = true;
    e.queue.clear();
    t = std::move(e.thread);
  }
  e.cv.notify_all();
  if (t.joinable()) t.join();
}
void restartExecutor() {
  Executor& e = ex();
  std::thread old;
  {
    std::lock_guard lock(e.m);
    if (!e.stopping) return;  // still running: keep it
    old = std::move(e.thread);
  }
  e.cv.notify_all();
  if (old.joinable()) old.join();
  std::lock_guard lock(e.m);
  e.stopping = false;
  e.started = false;
  e.running = 0;
}
}  // namespace detail

}  // namespace vexa
