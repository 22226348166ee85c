#include "platform/gui.h"

#include "platform/exit.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEventLoop>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace vexa {

namespace {

struct SyncTask {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
  bool gone = false;
  std::exception_ptr error;
};

struct Entry {
  std::function<void()> fn;
  std::shared_ptr<SyncTask> sync;
  std::uint64_t token = 0;
};

struct GuiQueue {
  std::mutex m;
  std::deque<Entry> entries;
  bool stopped = false;
  bool drainPosted = false;
  QObject* dispatcher = nullptr;
};

GuiQueue& queue() {
  static GuiQueue q;
  return q;
}

std::atomic<bool> gHaveGuiThread{false};
std::thread::id gGuiThread;
thread_local std::uint64_t tToken = 0;

void finish(SyncTask& s, bool gone, std::exception_ptr err) {
  std::lock_guard lock(s.m);
  s.done = true;
  s.gone = gone;
  s.error = std::move(err);
  s.cv.notify_all();
}

void scheduleDrainLocked();

// One entry per posted drain, so that a task running a nested event loop (a message box, a
// mouse wait) does not hold back the tasks queued behind it.
void drain() {
  Entry e;
  {
    std::lock_guard lock(queue().m);
    queue().drainPosted = false;
    if (queue().entries.empty()) return;
    e = std::move(queue().entries.front());
    queue().entries.pop_front();
    if (!queue().entries.empty()) scheduleDrainLocked();
  }
  const std::uint64_t saved = tToken;
  tToken = e.token;
  std::exception_ptr err;
  try {
    e.fn();
  } catch (...) {
    err = std::current_exception();
  }
  tToken = saved;
  if (e.sync) {
    finish(*e.sync, false, err);
  } else if (err) {
    try {
      std::rethrow_exception(err);
    } catch (const ProgramStop&) {
    } catch (const GuiGone&) {
    } catch (const std::exception& ex) {
      qWarning("vexa: a task on the GUI thread failed: %s", ex.what());
    } catch (...) {
      qWarning("vexa: a task on the GUI thread failed");
    }
  }
}

// Caller holds queue().m.
void scheduleDrainLocked() {
  GuiQueue& q = queue();
  if (q.drainPosted || !q.dispatcher) return;
  q.drainPosted = true;
  QMetaObject::invokeMethod(
      q.dispatcher, [] { drain(); }, Qt::QueuedConnection);
}

void ensureDispatcher() {
  std::lock_guard lock(queue().m);
  if (queue().dispatcher) return;
  auto* app = QCoreApplication::instance();
  if (!app) return;
  auto* d = new QObject;
  if (d->thread() != app->thread()) d->moveToThread(app->thread());
  queue().dispatcher = d;
  if (!queue().entries.empty()) scheduleDrainLocked();
}

}  // namespace

void initGui() {
  if (!gHaveGuiThread.load()) {
    gGuiThread = std::this_thread::get_id();
    gHaveGuiThread.store(true);
  }
  ensureDispatcher();
}

bool isGuiThread() {
  if (gHaveGuiThread.load()) return std::this_thread::get_id() == gGuiThread;
  auto* app = QCoreApplication::instance();
  return app && QThread::currentThread() == app->thread();
}

void postToGui(std::function<void()> f) {
  ensureDispatcher();
  std::lock_guard lock(queue().m);
  if (queue().stopped) return;
  queue().entries.push_back(Entry{std::move(f), nullptr, tToken});
  scheduleDrainLocked();
}

void wakeGui() {
  postToGui([] {});
}

bool waitOnGui(const std::function<bool()>& done, int timeoutMs) {
  const auto start = std::chrono::steady_clock::now();
  auto expired = [&] {
    return timeoutMs >= 0 &&
           std::chrono::steady_clock::now() - start >= std::chrono::milliseconds(timeoutMs);
  };
  if (!isGuiThread()) {
    while (!done()) {
      if (expired()) return done();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // A short ticking timer makes the loop look again at conditions other threads change.
  QTimer tick;
  tick.setInterval(5);
  tick.start();
  while (!done()) {
    if (expired()) return done();
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  return true;
}

namespace detail {

void runTaskOnGui(const std::function<void()>& task) {
  auto sync = std::make_shared<SyncTask>();
  ensureDispatcher();
  {
    std::lock_guard lock(queue().m);
    if (queue().stopped) throw GuiGone();
    queue().entries.push_back(Entry{task, sync, tToken});
    scheduleDrainLocked();
  }
  std::unique_lock lock(sync->m);
  sync->cv.wait(lock, [&] { return sync->done; });
  if (sync->gone) throw GuiGone();
  if (sync->error) std::rethrow_exception(sync->error);
}

void stopGuiTasks() {
  std::deque<Entry> dropped;
  {
    std::lock_guard lock(queue().m);
    queue().stopped = true;
    dropped.swap(queue().entries);
  }
  for (auto& e : dropped)
    if (e.sync) finish(*e.sync, true, nullptr);
}

void restartGuiTasks() {
  std::lock_guard lock(queue().m);
  queue().stopped = false;
}

std::uint64_t commandToken() { return tToken; }
void setCommandToken(std::uint64_t token) { tToken = token; }

}  // namespace detail

}  // namespace vexa
