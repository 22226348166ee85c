#pragma once

// Timing for the benchmarks: the median of several runs, and paired timing of ours against a
// reference (alternating run by run, the ratio taken per pair after a discarded warm-up), with
// the result lines that bench/summarise reads:
//   ratio: <bench> | <case> | <ours label> <value> ms | <reference label> <value> ms | pairs <min> <median> <max>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace vexa::bench {

// `--quick`: every case at its smallest size, one pair and no warm-up.
struct Options {
  bool quick = false;
  int pairs = 7;
  Options(int argc, char** argv) {
    for (int i = 1; i < argc; ++i)
      if (std::strcmp(argv[i], "--quick") == 0) quick = true;
    if (quick) pairs = 1;
  }
};

inline double runMs(const std::function<void()>& f, const std::function<void()>& before = {}) {
  using Clock = std::chrono::steady_clock;
  if (before) before();
  const auto a = Clock::now();
  f();
  return std::chrono::duration<double, std::milli>(Clock::now() - a).count();
}

inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

// The median time of a piece of work over several runs, in milliseconds; `before` (not timed)
// puts back what a run changed.
inline double medianMs(const std::function<void()>& f, int runs, const std::function<void()>& before = {}) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) t.push_back(runMs(f, before));
  return median(t);
}

struct Paired {
  double oursMs = 0, referenceMs = 0;  // medians
  double minRatio = 0, medianRatio = 0, maxRatio = 0;
};

inline Paired pairedMs(const std::function<void()>& ours, const std::function<void()>& reference,
                       const Options& opt, const std::function<void()>& before = {}) {
  if (!opt.quick) {
    runMs(ours, before);
    runMs(reference, before);
  }
  std::vector<double> a, b, q;
  for (int k = 0; k < opt.pairs; ++k) {
    a.push_back(runMs(ours, before));
    b.push_back(runMs(reference, before));
    q.push_back(b.back() > 0 ? a.back() / b.back() : 0.0);
  }
  std::sort(q.begin(), q.end());
  return {median(a), median(b), q.front(), q[q.size() / 2], q.back()};
}

inline void printRatio(const std::string& bench, const std::string& kase, const std::string& oursLabel,
                       const std::string& referenceLabel, const Paired& p) {
  std::printf("ratio: %s | %s | %s %.6g ms | %s %.6g ms | pairs %.4g %.4g %.4g\n", bench.c_str(), kase.c_str(),
              oursLabel.c_str(), p.oursMs, referenceLabel.c_str(), p.referenceMs, p.minRatio, p.medianRatio,
              p.maxRatio);
  std::fflush(stdout);
}

}  // namespace vexa::bench
