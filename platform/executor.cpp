#include "platform/executor.h"

#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/msgbox.h"

#include <QDebug>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace vexa {

namespace {

std::atomic<std::uint64_t> gTokens{0};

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

struct Guard {
  std::mutex m;
  std::condition_variable cv;
  std::uint64_t owner = 0;
  int depth = 0;
};

Guard& guard() {
  static Guard g;
  return g;
}

struct Worker {
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> done;
};

struct Workers {
  std::mutex m;
  std::vector<Worker> list;
  ~Workers() {
    for (auto& w : list)
      if (w.thread.joinable()) w.thread.join();
  }
};

Workers& workers() {
  static Workers w;
  return w;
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

CommandLock::CommandLock() {
  std::uint64_t token = detail::commandToken();
  if (token == 0) {
    token = detail::newCommandToken();
    detail::setCommandToken(token);
    ownToken_ = true;
  }
  Guard& g = guard();
  std::unique_lock lock(g.m);
  if (g.owner == token) {
    ++g.depth;
    return;
  }
  if (isGuiThread()) {
    // The GUI thread keeps its event loop running while it waits, so a holder that needs
    // runOnGui can finish.
    while (g.owner != 0) {
      lock.unlock();
      waitOnGui([&] {
        std::lock_guard l(g.m);
        return g.owner == 0;
      });
      lock.lock();
    }
  } else {
    g.cv.wait(lock, [&] { return g.owner == 0; });
  }
  g.owner = token;
  g.depth = 1;
}

CommandLock::~CommandLock() {
  Guard& g = guard();
  bool freed = false;
  {
    std::lock_guard lock(g.m);
    if (--g.depth == 0) {
      g.owner = 0;
      freed = true;
    }
  }
  if (freed) {
    g.cv.notify_all();
    wakeGui();
  }
  if (ownToken_) detail::setCommandToken(0);
}

bool commandGuardHeld() {
  std::lock_guard lock(guard().m);
  return guard().owner != 0;
}

bool startWorker(std::function<void()> fn) {
  Workers& w = workers();
  std::vector<std::thread> finished;
  bool ok = true;
  {
    std::lock_guard lock(w.m);
    for (auto it = w.list.begin(); it != w.list.end();) {
      if (it->done->load()) {
        finished.push_back(std::move(it->thread));
        it = w.list.erase(it);
      } else {
        ++it;
      }
    }
    auto done = std::make_shared<std::atomic<bool>>(false);
    try {
      std::thread t([fn = std::move(fn), done] {
        try {
          fn();
        } catch (const GuiGone&) {
        } catch (const std::exception& err) {
          qWarning("vexa: a worker thread failed: %s", err.what());
        }
        done->store(true);
      });
      w.list.push_back(Worker{std::move(t), done});
    } catch (const std::system_error&) {
      ok = false;
    }
  }
  for (auto& t : finished) t.join();
  if (!ok) messageBox("ERROR", "Could not start a new thread", Buttons::Ok, Icon::Error);
  return ok;
}

namespace detail {

std::uint64_t newCommandToken() { return ++gTokens; }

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

void joinWorkers() {
  std::vector<Worker> list;
  {
    std::lock_guard lock(workers().m);
    list.swap(workers().list);
  }
  for (auto& w : list)
    if (w.thread.joinable()) w.thread.join();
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
