#include "formats/transform/x_transform.h"

#include <cmath>
#include <numeric>
#include <optional>

#include "common/numerics.h"
#include "common/sp.h"

namespace vexa {

namespace {

constexpr ValueTexts kTexts{"X-values are too large for this operation !", "Divide by zero at"};

// Points per unit of X at the first spacing; none without one.
std::optional<double> firstSpacing(std::span<const double> X) {
  if (X.size() < 2 || X[1] == X[0]) return std::nullopt;
  return X[1] - X[0];
}

}  // namespace

std::variant<XTransformed, Refusal> transformX(const XRequest& request, std::span<const double> X,
                                               std::span<const double> I, std::span<const double> W) {
  std::variant<Applied, Failure> step;
  if (request.op == Operation::Calibrated) {
    Applied a;
    a.base.assign(X.begin(), X.end());
    for (double x : X) a.result.push_back(request.ZORCE(x));
    step = finiteOrTooLarge(std::move(a), kTexts);
  } else {
    step = applyToValues(request.op, request.a, X, request.XHIGH, kTexts);
  }
  if (const auto* f = std::get_if<Failure>(&step))
    return refusalOf(*f, [&](int k) { return indexLineX(k, X[k - 1]); });

  XTransformed out;
  out.X = std::move(std::get<Applied>(step).result);
  out.I.assign(I.begin(), I.end());
  out.W.assign(W.begin(), W.end());
  const std::size_t n = out.X.size();
  for (std::size_t k = 0; k + 1 < n && !out.resorted; ++k) out.resorted = out.X[k] > out.X[k + 1];
  if (out.resorted) {
    std::vector<int> perm(n);
    std::iota(perm.begin(), perm.end(), 0);
    sortWithPermutation(out.X, perm);
    for (std::size_t k = 0; k < n; ++k) {
      out.I[k] = I[static_cast<std::size_t>(perm[k])];
      out.W[k] = W[static_cast<std::size_t>(perm[k])];
    }
  }
  // Without a spacing before and after, a width in points means nothing: the widths stay.
  out.FWHMC = request.FWHMC;
  out.FWHMLC = request.FWHMLC;
  const auto before = firstSpacing(X);
  const auto after = firstSpacing(out.X);
  if (before && after) {
    out.FWHMC = request.FWHMC / *before * *after;
    out.FWHMLC = request.FWHMLC / *before * *after;
  }
  return out;
}

bool sameXOfSets(const SETDATA& sets, int NSETS) {
  const double tolerance = sp(0.0001f);
  const int m = sets.SETNPTS(1);
  for (int j = 2; j <= NSETS; ++j) {
    if (sets.SETNPTS(j) != m) return false;
    if (std::abs(sets.SETX(j, 1) - sets.SETX(1, 1)) > tolerance) return false;
    if (std::abs(sets.SETX(j, m) - sets.SETX(1, m)) > tolerance) return false;
  }
  return true;
}

}  // namespace vexa
