#include "platform/executor.h"

#include "platform/gui.h"

#include <atomic>
#include <condition_variable>
#include <mutex>

namespace vexa {

namespace {

std::atomic<std::uint64_t> gTokens{0};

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
}  // namespace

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
namespace detail {

std::uint64_t newCommandToken() { return ++gTokens; }
}  // namespace detail

}  // namespace vexa
