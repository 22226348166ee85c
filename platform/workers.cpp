#include "platform/executor.h"

#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/msgbox.h"
#include "platform/test_mode.h"

#include <QDebug>

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace vexa {

namespace {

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
      if (testmode::takeThreadStartFailure())
        throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
      std::thread t([fn = std::move(fn), done] {
        try {
          fn();
        } catch (const GuiGone&) {
        } catch (const ProgramStop&) {
        } catch (const std::exception& err) {
          qWarning("vexa: a worker thread failed: %s", err.what());
        } catch (...) {
          qWarning("vexa: a worker thread failed");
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

void joinWorkers() {
  std::vector<Worker> list;
  {
    std::lock_guard lock(workers().m);
    list.swap(workers().list);
  }
  for (auto& w : list)
    if (w.thread.joinable()) w.thread.join();
}

bool workersDone() {
  std::lock_guard lock(workers().m);
  for (const Worker& w : workers().list)
    if (!w.done->load()) return false;
  return true;
}
}  // namespace detail

}  // namespace vexa
