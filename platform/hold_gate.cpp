#include "platform/hold_gate.h"

#include "platform/exit.h"
#include "platform/gui.h"

#include <algorithm>
#include <chrono>
#include <vector>

namespace vexa {

namespace {

struct Registry {
  std::mutex m;
  std::vector<HoldGate*> gates;
};

Registry& registry() {
  static Registry r;
  return r;
}

}  // namespace

HoldGate::HoldGate() {
  std::lock_guard lock(registry().m);
  registry().gates.push_back(this);
}

HoldGate::~HoldGate() {
  std::lock_guard lock(registry().m);
  auto& g = registry().gates;
  g.erase(std::remove(g.begin(), g.end(), this), g.end());
}

void HoldGate::hold() {
  std::lock_guard lock(m_);
  held_ = true;
}

void HoldGate::resume() {
  {
    std::lock_guard lock(m_);
    held_ = false;
  }
  cv_.notify_all();
}

bool HoldGate::held() const {
  std::lock_guard lock(m_);
  return held_;
}

bool HoldGate::parked() const {
  std::lock_guard lock(m_);
  return parked_;
}

bool HoldGate::waitParked(int timeoutMs) const {
  if (isGuiThread()) {
    // The worker may need the GUI thread (runOnGui) before it reaches its safe point.
    waitOnGui(
        [&] {
          std::lock_guard lock(m_);
          return parked_ || released_;
        },
        timeoutMs);
    return parked();
  }
  std::unique_lock lock(m_);
  auto ready = [&] { return parked_ || released_; };
  if (timeoutMs < 0) {
    cv_.wait(lock, ready);
    return parked_;
  }
  cv_.wait_for(lock, std::chrono::milliseconds(timeoutMs), ready);
  return parked_;
}

bool HoldGate::safePoint() {
  std::unique_lock lock(m_);
  if (released_ || shuttingDown()) return false;
  if (!held_) return true;
  parked_ = true;
  cv_.notify_all();
  cv_.wait(lock, [&] { return !held_ || released_; });
  parked_ = false;
  return !released_;
}

void HoldGate::releaseAll() {
  std::lock_guard lock(registry().m);
  for (HoldGate* g : registry().gates) {
    {
      std::lock_guard l(g->m_);
      g->released_ = true;
    }
    g->cv_.notify_all();
  }
}

}  // namespace vexa
