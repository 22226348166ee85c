#pragma once

// The median time of a piece of work over several runs, in milliseconds; `before` (not timed)
// puts back what a run changed.

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace vexa::bench {

inline double medianMs(const std::function<void()>& f, int runs, const std::function<void()>& before = {}) {
  using Clock = std::chrono::steady_clock;
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    if (before) before();
    const auto a = Clock::now();
    f();
    t.push_back(std::chrono::duration<double, std::milli>(Clock::now() - a).count());
  }
  std::sort(t.begin(), t.end());
  return t[t.size() / 2];
}

}  // namespace vexa::bench
