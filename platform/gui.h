#pragma once

// GUI affinity. Widget work happens only on the GUI thread; other threads hand it over here.
//
// Rule: the GUI thread never waits on something that a worker completes only through
// runOnGui. A worker blocked in runOnGui needs the GUI thread's event loop to make progress.

#include <cstdint>
#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

namespace vexa {

// Thrown by runOnGui on a worker when the GUI thread has stopped taking work (shutdown).
struct GuiGone : std::runtime_error {
  GuiGone() : std::runtime_error("the window runtime has stopped") {}
};

// Records the calling thread as the GUI thread; needs the QApplication. Called by createFrame
// and by test mains; safe to call again.
void initGui();
bool isGuiThread();

// Queues f to run on the GUI thread and returns at once.
void postToGui(std::function<void()> f);

// Runs f on the GUI thread after everything posted before it, and waits on a worker.
// Pumps events on the GUI thread until done() holds or timeoutMs passes (negative: no limit);
// returns done(). Used for nested waits (mouse wait, command guard) and by tests.
bool waitOnGui(const std::function<bool()>& done, int timeoutMs = -1);

// Wakes a waitOnGui so it checks its condition again.
void wakeGui();

namespace detail {
void runTaskOnGui(const std::function<void()>& task);  // throws GuiGone or f's exception
void stopGuiTasks();                                   // fail queued and later tasks
void restartGuiTasks();
std::uint64_t commandToken();
void setCommandToken(std::uint64_t token);
}  // namespace detail

template <class F>
auto runOnGui(F&& f) -> std::invoke_result_t<F&> {
  using R = std::invoke_result_t<F&>;
  if (isGuiThread()) return f();
  if constexpr (std::is_void_v<R>) {
    detail::runTaskOnGui([&f] { f(); });
  } else {
    std::optional<R> result;
    detail::runTaskOnGui([&f, &result] { result.emplace(f()); });
    return std::move(*result);
  }
}

}  // namespace vexa
