#include "formats/transform/intensity_transform.h"

#include <algorithm>
#include <cmath>

#include "common/sp.h"

namespace vexa {

namespace {

constexpr ValueTexts kTexts{"Y-values are too large for this operation !", "Divide by zero"};
constexpr double kTiny = sp(1e-15f);

// The X that divides point k's weight after x * I: its own, or the next usable one going
// round; nothing when no point has one.
double usableX(std::span<const double> X, std::size_t k) {
  const std::size_t n = X.size();
  for (std::size_t step = 0; step < n; ++step) {
    const double x = X[(k + step) % n];
    if (std::abs(x) >= kTiny) return x;
  }
  return std::nan("");
}

double propagated(Operation op, double a, std::span<const double> X, std::size_t k, double w,
                  double base, double result) {
  const double i = base;
  switch (op) {
    case Operation::TimesX: {
      const double x = usableX(X, k);
      return w / (x * x);
    }
    case Operation::Multiply: return w / (a * a);
    case Operation::Power: return w * (base * base) / result / result / (a * a);
    case Operation::Sin: return w / std::max(std::cos(i) * std::cos(i), 0.0003);
    case Operation::Cos: return w / std::max(std::sin(i) * std::sin(i), 0.0003);
    case Operation::Tan: return w * std::max(std::pow(std::cos(i), 4), 1e-6);
    case Operation::Asin: return w * (1 - i * i);
    case Operation::Acos: return w * std::max(1 - i * i, 1e-6);
    case Operation::Atan: return w * (1 + i * i) * (1 + i * i);
    case Operation::Exp: return w / std::exp(2 * i);
    case Operation::Ln: return w * std::max(i * i, 1e-6);
    default: return w;  // invert, subtract
  }
}

}  // namespace

std::variant<IntensitiesTransformed, Refusal> transformIntensities(const IntensityRequest& request,
                                                                   std::span<const double> X,
                                                                   std::span<const double> I,
                                                                   std::span<const double> W) {
  std::variant<Applied, Failure> step;
  if (request.op == Operation::TimesX) {
    Applied a;
    a.base.assign(I.begin(), I.end());
    for (std::size_t k = 0; k < I.size(); ++k) a.result.push_back(X[k] * I[k]);
    step = finiteOrTooLarge(std::move(a), kTexts);
  } else if (request.op == Operation::Invert) {
    const double top = I.empty() ? 0.0 : *std::max_element(I.begin(), I.end());
    Applied a;
    a.base.assign(I.begin(), I.end());
    for (double i : I) a.result.push_back(top - i);
    step = finiteOrTooLarge(std::move(a), kTexts);
  } else {
    step = applyToValues(request.op, request.a, I, request.YHIGH, kTexts);
  }
  if (const auto* f = std::get_if<Failure>(&step))
    return refusalOf(*f, [&](int k) { return indexLineXY(k, X[k - 1], I[k - 1]); });

  const Applied& applied = std::get<Applied>(step);
  IntensitiesTransformed out{applied.result, std::vector<double>(W.begin(), W.end())};
  for (std::size_t k = 0; k < W.size(); ++k) {
    double& w = out.W[k];
    if (request.mode == Uncertainties::Poisson) {
      w = 1.0 / std::max(std::abs(out.I[k]), 1.0);
    } else if (request.mode == Uncertainties::Propagate) {
      const double p = propagated(request.op, request.a, X, k, W[k], applied.base[k], out.I[k]);
      // Where the formula has no finite value (0/0 after a power, no usable X, a^2 gone to
      // zero) the point keeps its weight.
      if (std::isfinite(p)) w = p;
    }
  }
  return out;
}

}  // namespace vexa
