// Time per FVOIGT call over x in [-20, 20] at a few y, beside libcerf's
// re_w_of_z in the same binary; prints the paired ratio per y at the end (--quick: only that,
// once).

#include "bench/timing.h"
#include "engine/fvoigt.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

extern "C" double re_w_of_z(double x, double y);

namespace {

constexpr int kPoints = 4001;
const double kYs[] = {0.001, 0.1, 1.0, 10.0};

std::vector<double> grid() {
  std::vector<double> x(kPoints);
  for (int i = 0; i < kPoints; ++i) x[static_cast<std::size_t>(i)] = -20.0 + 40.0 * i / (kPoints - 1);
  return x;
}

void BM_FVOIGT(benchmark::State& state) {
  const std::vector<double> xs = grid();
  const double y = kYs[state.range(0)];
  for (auto _ : state) {
    for (double x : xs) {
      double dx, dy;
      benchmark::DoNotOptimize(vexa::FVOIGT(x, y, dx, dy));
    }
  }
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_FVOIGT)->DenseRange(0, 3);

void BM_re_w_of_z(benchmark::State& state) {
  const std::vector<double> xs = grid();
  const double y = kYs[state.range(0)];
  for (auto _ : state)
    for (double x : xs) benchmark::DoNotOptimize(re_w_of_z(x, y));
  state.SetItemsProcessed(state.iterations() * kPoints);
}
BENCHMARK(BM_re_w_of_z)->DenseRange(0, 3);

// `reps` sweeps of the grid at one y.
template <class F>
std::function<void()> sweeps(F f, double y, int reps) {
  return [f, y, reps] {
    static const std::vector<double> xs = grid();
    double sink = 0.0;
    for (int r = 0; r < reps; ++r)
      for (double x : xs) sink += f(x, y);
    benchmark::DoNotOptimize(sink);
  };
}

}  // namespace

int main(int argc, char** argv) {
  const vexa::bench::Options opt(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (!opt.quick) benchmark::RunSpecifiedBenchmarks();
  auto fvoigt = [](double x, double y) {
    double dx, dy;
    return vexa::FVOIGT(x, y, dx, dy);
  };
  auto cerf = [](double x, double y) { return re_w_of_z(x, y); };
  const int reps = opt.quick ? 1 : 50;
  for (double y : kYs) {
    char kase[64];
    std::snprintf(kase, sizeof kase, "y = %g, %d calls over x in [-20, 20]", y, reps * kPoints);
    vexa::bench::printRatio("voigt", kase, "FVOIGT", "libcerf re_w_of_z",
                            vexa::bench::pairedMs(sweeps(fvoigt, y, reps), sweeps(cerf, y, reps), opt));
  }
  benchmark::Shutdown();
  return 0;
}
