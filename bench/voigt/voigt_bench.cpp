// Time per FVOIGT call over x in [-20, 20] at a few y, beside libcerf's
// re_w_of_z in the same binary; prints the ratio at the end.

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

// Plain timing of both over the same grid at one y, for the printed ratios.
template <class F>
double nsPerCall(F f, double y) {
  const std::vector<double> xs = grid();
  double sink = 0.0;
  const int reps = 400;
  const auto t0 = std::chrono::steady_clock::now();
  for (int r = 0; r < reps; ++r)
    for (double x : xs) sink += f(x, y);
  const auto t1 = std::chrono::steady_clock::now();
  benchmark::DoNotOptimize(sink);
  return std::chrono::duration<double, std::nano>(t1 - t0).count() / (reps * double(kPoints));
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  auto fvoigt = [](double x, double y) {
    double dx, dy;
    return vexa::FVOIGT(x, y, dx, dy);
  };
  auto cerf = [](double x, double y) { return re_w_of_z(x, y); };
  std::printf("\n%-8s %16s %18s %18s\n", "y", "FVOIGT ns/call", "re_w_of_z ns/call", "FVOIGT/libcerf");
  double sv = 0.0, sc = 0.0;
  for (double y : kYs) {
    const double tv = nsPerCall(fvoigt, y), tc = nsPerCall(cerf, y);
    sv += tv;
    sc += tc;
    std::printf("%-8g %16.1f %18.1f %18.2f\n", y, tv, tc, tv / tc);
  }
  std::printf("%-8s %16.1f %18.1f %18.2f\n", "all", sv / 4, sc / 4, sv / sc);
  benchmark::Shutdown();
  return 0;
}
