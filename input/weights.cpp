#include "input/weights.h"

#include "common/sp.h"

#include <algorithm>
#include <cmath>

namespace vexa {

namespace {
const double kZero = sp(1e-25f);
const double kOnePercent = sp(0.01f);
constexpr double kLimit = 20.0;

bool allBetween(std::span<const double> I) {
  if (I.empty()) return false;
  // Without a NaN this is the test below; one pass without its branch per element.
  bool nan = false, outside = false;
  for (const double v : I) {
    nan |= std::isnan(v);
    outside |= !(std::fabs(v) < kLimit);
  }
  if (!nan) return !outside;
  const auto [lo, hi] = std::minmax_element(I.begin(), I.end());
  return std::fabs(*lo) < kLimit && std::fabs(*hi) < kLimit;
}
}  // namespace

void relativeWeights(std::span<const double> I, std::span<double> W, double p) {
  const std::size_t n = I.size();
  const bool someNonZero =
      std::any_of(I.begin(), I.end(), [](double v) { return std::fabs(v) > kZero; });
  for (std::size_t j = 0; j < n; ++j) {
    double v;
    if (!someNonZero) {
      v = std::max(std::fabs(I[j]), 1e-35);
    } else {
      v = std::fabs(I[j]);
      for (std::size_t k = (j + 1) % n; v < kZero; k = (k + 1) % n) v = std::fabs(I[k]);
    }
    W[j] = 1.0 / ((p * v) * (p * v));
  }
}

bool onePercentWeights(std::span<const double> I, std::span<double> W) {
  if (!allBetween(I)) return false;
  relativeWeights(I, W, kOnePercent);
  return true;
}

bool onePercentWeightsOnlyI(std::span<const double> I, std::span<double> W) {
  if (!allBetween(I)) return false;
  for (std::size_t j = 0; j < I.size(); ++j) {
    const double s = kOnePercent * std::max(std::fabs(I[j]), 1e-15);
    W[j] = 1.0 / (s * s);
  }
  return true;
}

bool recomputeWeights(const WeightMode& mode, std::span<const double> I, std::span<double> W) {
  switch (mode.WEIGHTMODE) {
    case 1:
      for (std::size_t j = 0; j < I.size(); ++j) W[j] = poissonWeight(I[j]);
      return true;
    case 2:
      for (std::size_t j = 0; j < I.size(); ++j)
        W[j] = 1.0 / std::max(std::fabs(I[j]) + mode.WCONST, 1.0);
      return true;
    case 3:
      // Zero would give infinite weights.
      if (!(mode.WSIGMA > 0.0)) return false;
      std::fill(W.begin(), W.end(), 1.0 / (mode.WSIGMA * mode.WSIGMA));
      return true;
    case 4:
      if (!(mode.WPERCENT > 0.0)) return false;
      relativeWeights(I, W, mode.WPERCENT / 100.0);
      return true;
    default: return false;
  }
}

WeightBoxes CHECK_W(WeightBoxes b, int id) {
  auto only = [](int which) {
    WeightBoxes r;
    r.poisson = which == 1337;
    r.constant = which == 1338;
    r.sigma = which == 1334;
    r.percent = which == 1336;
    return r;
  };
  switch (id) {
    case 1337: return b.poisson ? only(1337) : b;
    case 1338: return b.constant ? only(1338) : b;
    case 1334: return b.sigma ? only(1334) : b;
    case 1336: return b.percent ? only(1336) : b;
    case 1339: return only(1338);
    case 1333: return only(1334);
    case 1335: return only(1336);
    default: return b;
  }
}

}  // namespace vexa
