#include "platform/exit.h"

#include "platform/executor.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/hold_gate.h"
#include "platform/keys.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <vector>

namespace vexa {

namespace {

struct ExitState {
  std::mutex m;
  std::condition_variable cv;
  std::vector<std::function<void()>> hooks;
  std::function<bool()> guard;
  bool hooksRun = false;
};

ExitState& state() {
  static ExitState s;
  return s;
}

std::atomic<bool> gStopping{false};

}  // namespace

void addExitHook(std::function<void()> hook) {
  std::lock_guard lock(state().m);
  state().hooks.push_back(std::move(hook));
}

void setCloseGuard(std::function<bool()> mayClose) {
  std::lock_guard lock(state().m);
  state().guard = std::move(mayClose);
}

void stopProgram() {
  if (!frameExists()) {
    detail::beginShutdown();
    return;
  }
  postToGui([] { closeFrame(true); });
  wakeGui();
}

bool shuttingDown() { return gStopping.load(); }

bool sleepMs(int ms) {
  std::unique_lock lock(state().m);
  return !state().cv.wait_for(lock, std::chrono::milliseconds(ms < 0 ? 0 : ms),
                              [] { return gStopping.load(); });
}

void shutdownRuntime() {
  detail::beginShutdown();
  detail::stopGuiTasks();
  detail::stopExecutor();
  detail::joinWorkers();
}

namespace detail {

bool closeAllowed(bool forcedByProgram) {
  if (forcedByProgram) return true;
  std::function<bool()> g;
  {
    std::lock_guard lock(state().m);
    g = state().guard;
  }
  return !g || g();
}

void beginShutdown() {
  std::vector<std::function<void()>> hooks;
  {
    std::lock_guard lock(state().m);
    if (!state().hooksRun) {
      state().hooksRun = true;
      hooks = state().hooks;
    }
  }
  for (auto& h : hooks) h();
  {
    std::lock_guard lock(state().m);
    gStopping.store(true);
  }
  state().cv.notify_all();
  cancelMouseWaits();
  cancelKeyReads();
  HoldGate::releaseAll();
  if (isGuiThread())
    closeMessageBoxes();
  else
    postToGui([] { closeMessageBoxes(); });
}

void restartRuntime() {
  {
    std::lock_guard lock(state().m);
    state().hooksRun = false;
    state().hooks.clear();
    state().guard = nullptr;
    gStopping.store(false);
  }
  restartGuiTasks();
  restartExecutor();
  restartKeyReads();
}

}  // namespace detail

}  // namespace vexa
