#include "engine/orthopoly.h"

#include <algorithm>
#include <cmath>

#include "common/numerics.h"

namespace vexa {
namespace {

// The record keeps degree k at index k + 2.
constexpr int at(int k) { return k + 2; }

bool finite(double v) { return std::isfinite(v); }

// Fewer distinct abscissae of positive weight than `needed` make a norm vanish.
bool enoughDistinctPoints(std::span<const double> X, std::span<const double> W, int I1, int I2,
                          int needed) {
  // At most `needed` values are kept, so a long stretch stops after its first few points.
  std::vector<double> seen;
  for (int i = I1; i <= I2 && static_cast<int>(seen.size()) < needed; ++i) {
    const double w = W[static_cast<std::size_t>(i - 1)];
    const double x = X[static_cast<std::size_t>(i - 1)];
    if (w > 0.0 && finite(w) && std::find(seen.begin(), seen.end(), x) == seen.end()) seen.push_back(x);
  }
  return static_cast<int>(seen.size()) >= needed;
}

void powerSeries(POLYFIT& pf, int N) {
  auto alpha = [&](int k) { return pf.OPALPHA(at(k)); };
  auto beta = [&](int k) { return pf.OPBETA(at(k)); };
  auto& T = pf.POWTAB;  // T(k + 1)(m + 1): coefficient of u^m in P_k
  for (int k = 1; k <= 5; ++k) T(k).fill(0.0);
  T(1)(1) = 1.0;
  if (N >= 1) {
    T(2)(1) = -alpha(0);
    T(2)(2) = 1.0;
  }
  if (N >= 2) {
    T(3)(1) = alpha(0) * alpha(1) - beta(1);
    T(3)(2) = -(alpha(0) + alpha(1));
    T(3)(3) = 1.0;
  }
  if (N >= 3) {
    T(4)(1) = alpha(0) * beta(2) + alpha(2) * beta(1) - alpha(0) * alpha(1) * alpha(2);
    T(4)(2) = alpha(0) * alpha(1) - beta(1) + alpha(0) * alpha(2) + alpha(1) * alpha(2) - beta(2);
    T(4)(3) = -(alpha(0) + alpha(1) + alpha(2));
    T(4)(4) = 1.0;
  }

  for (int m = 0; m <= 3; ++m) pf.QSHIFT(m + 1) = 0.0;
  for (int m = 0; m <= N; ++m) {
    double q = 0.0;
    for (int k = m; k <= N; ++k) q += pf.OPCOEF(at(k)) * T(k + 1)(m + 1);
    pf.QSHIFT(m + 1) = q;
  }

  const double x0 = pf.OPX0;
  const auto& q = pf.QSHIFT;
  double a = q(1);
  if (N >= 1) a += -x0 * q(2);
  if (N >= 2) a += x0 * x0 * q(3);
  if (N >= 3) a += -x0 * x0 * x0 * q(4);
  pf.PCOEF(1) = a + pf.OPY0;
  if (N >= 1) {
    double b = q(2);
    if (N >= 2) b += -2.0 * x0 * q(3);
    if (N >= 3) b += 3.0 * x0 * x0 * q(4);
    pf.PCOEF(2) = b;
  }
  if (N >= 2) pf.PCOEF(3) = N >= 3 ? q(3) - 3.0 * x0 * q(4) : q(3);
  if (N >= 3) pf.PCOEF(4) = q(4);

  // Coefficient of x^m in P_k(x - x0), from u^j = sum over m of C(j, m) x^m (-x0)^(j-m).
  static constexpr double kBinom[4][4] = {{1, 0, 0, 0}, {1, 1, 0, 0}, {1, 2, 1, 0}, {1, 3, 3, 1}};
  auto e = [&](int k, int m) {
    double s = 0.0;
    for (int j = m; j <= k; ++j) s += T(k + 1)(j + 1) * kBinom[j][m] * std::pow(-x0, j - m);
    return s;
  };
  for (int m = 0; m <= N; ++m) {
    double var = 0.0;
    for (int k = m; k <= N; ++k) {
      const double ekm = e(k, m);
      var += pf.SIGSQ(k + 1) * ekm * ekm;
    }
    pf.DPCOEF(m + 1) = std::sqrt(var);
  }
}

}  // namespace

PolyFitStatus MINKVA2(POLYFIT& record, int NDEG, bool POWER, int NDONE, std::span<const double> X,
                      std::span<const double> Y, std::span<const double> W, int I1, int I2) {
  const std::size_t size = std::min({X.size(), Y.size(), W.size()});
  if (NDEG < 1 || NDEG > kMaxPolyDegree || I1 < 1 || I2 < I1 || static_cast<std::size_t>(I2) > size)
    return PolyFitStatus::NotEnoughData;
  if (!enoughDistinctPoints(X, W, I1, I2, NDEG + 1)) return PolyFitStatus::NotEnoughData;
  NDONE = std::clamp(NDONE, 0, NDEG);

  // Work on a copy so that a refused fit keeps nothing.
  POLYFIT pf = record;
  const int n = I2 - I1 + 1;
  const double x0 = pf.OPX0, y0 = pf.OPY0;
  // The stretch as 0-based views; u and v are formed on the fly to spare copies.
  const auto xs = X.subspan(static_cast<std::size_t>(I1 - 1), static_cast<std::size_t>(n));
  const auto ys = Y.subspan(static_cast<std::size_t>(I1 - 1), static_cast<std::size_t>(n));
  const auto w = W.subspan(static_cast<std::size_t>(I1 - 1), static_cast<std::size_t>(n));
  auto u = [&](std::size_t i) { return xs[i] - x0; };
  auto v = [&](std::size_t i) { return ys[i] - y0; };

  std::vector<double> pPrev(w.size(), 0.0), pCur(w.size(), 1.0);
  if (NDONE == 0) {
    double g = 0.0, su = 0.0, sv = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      g += w[i];
      su += w[i] * u(i);
      sv += w[i] * v(i);
    }
    pf.OPGAMMA(at(0)) = g;
    pf.OPALPHA(at(0)) = su / g;
    pf.OPCOEF(at(0)) = sv / g;
    pf.OPBETA(at(0)) = 0.0;
  }
  for (int k = 1; k <= NDEG; ++k) {
    const double alpha = pf.OPALPHA(at(k - 1)), beta = pf.OPBETA(at(k - 1));
    for (std::size_t i = 0; i < w.size(); ++i) {
      const double next = (u(i) - alpha) * pCur[i] - beta * pPrev[i];
      pPrev[i] = pCur[i];
      pCur[i] = next;
    }
    if (k <= NDONE) continue;
    double g = 0.0, su = 0.0, sv = 0.0;
    for (std::size_t i = 0; i < w.size(); ++i) {
      const double wp = w[i] * pCur[i];
      g += wp * pCur[i];
      su += wp * u(i) * pCur[i];
      sv += wp * v(i);
    }
    pf.OPGAMMA(at(k)) = g;
    pf.OPALPHA(at(k)) = su / g;
    pf.OPCOEF(at(k)) = sv / g;
    pf.OPBETA(at(k)) = g / pf.OPGAMMA(at(k - 1));
  }

  double s = 0.0;
  for (int i = I1; i <= I2; ++i) {
    const auto src = static_cast<std::size_t>(i - 1);
    const double r = Y[src] - ORTO2(pf, X[src], NDEG);
    s += W[src] * r * r;
  }
  pf.OPVAR = n > NDEG + 1 ? s / (n - NDEG - 1) : 0.0;
  if (!finite(pf.OPVAR)) return PolyFitStatus::NotEnoughData;
  for (int k = 0; k <= NDEG; ++k) {
    const double g = pf.OPGAMMA(at(k));
    if (!(g > 0.0) || !finite(g) || !finite(pf.OPCOEF(at(k))) || !finite(pf.OPALPHA(at(k))) ||
        !finite(pf.OPBETA(at(k))))
      return PolyFitStatus::NotEnoughData;
    pf.OPSIGC(at(k)) = std::sqrt(pf.OPVAR / g);
    if (k <= 3) pf.SIGSQ(k + 1) = pf.OPVAR / g;
  }

  if (POWER && NDEG <= 3) powerSeries(pf, NDEG);
  record = pf;
  return PolyFitStatus::Ok;
}

double ORTO2(const POLYFIT& pf, double X, int N) {
  if (N <= 0) return pf.OPCOEF(at(0)) + pf.OPY0;
  N = std::min(N, kMaxPolyDegree);
  const double u = X - pf.OPX0;
  double pPrev = 0.0, pCur = 1.0;
  double sum = pf.OPCOEF(at(0));
  for (int k = 1; k <= N; ++k) {
    const double next = (u - pf.OPALPHA(at(k - 1))) * pCur - pf.OPBETA(at(k - 1)) * pPrev;
    pPrev = pCur;
    pCur = next;
    sum += pf.OPCOEF(at(k)) * pCur;
  }
  return pf.OPY0 + sum;
}

double DORTO(const POLYFIT& pf, double X) {
  const int N = std::min(pf.NDEG, kMaxPolyDegree);
  if (N <= 0) return 0.0;
  const double u = X - pf.OPX0;
  double pPrev = 0.0, pCur = 1.0;    // P_(k-1), P_k
  double dPrev = 0.0, dCur = 0.0;    // their derivatives
  double sum = 0.0;
  for (int k = 0; k < N; ++k) {
    const double a = u - pf.OPALPHA(at(k)), b = pf.OPBETA(at(k));
    const double next = a * pCur - b * pPrev;
    const double dNext = pCur + a * dCur - b * dPrev;
    pPrev = pCur;
    pCur = next;
    dPrev = dCur;
    dCur = dNext;
    sum += pf.OPCOEF(at(k + 1)) * dCur;
  }
  return sum;
}

double ORTOPT(const POLYFIT& pf, double U, int K) {
  if (K <= 2) return 1.0;
  K = std::min(K, at(kMaxPolyDegree));
  double pPrev = 0.0, pCur = 1.0;
  for (int k = 0; k < K - 2; ++k) {
    const double next = (U - pf.OPALPHA(at(k))) * pCur - pf.OPBETA(at(k)) * pPrev;
    pPrev = pCur;
    pCur = next;
  }
  return pCur;
}

std::vector<double> FIND_MAX(const POLYFIT& pf, double XA, double XB, int IFIRST, int ILAST,
                             bool ABSORPTION) {
  std::vector<double> found;
  const int M = 50 * (ILAST - IFIRST);
  if (M <= 0) return found;
  const double h = (XB - XA) / M;
  const double tol = h / 10000.0;
  // Minima are the maxima of -f.
  const double sign = ABSORPTION ? -1.0 : 1.0;
  auto slope = [&](double x) { return sign * DORTO(pf, x); };
  auto xAt = [&](int j) { return XA + j * h; };

  int j = 1;
  while (j <= M) {
    while (j <= M && !(slope(xAt(j)) > 0.0)) ++j;
    if (j > M) break;
    double a = xAt(j);
    ++j;
    while (j <= M && slope(xAt(j)) >= 0.0) {
      a = xAt(j);
      ++j;
    }
    if (j > M) break;
    const double b = xAt(j);
    const BrentResult r = brentZero([&](double x) { return DORTO(pf, x); }, a, b, 0.0, tol, 1000);
    found.push_back(r.root);
    ++j;
  }
  return found;
}

}  // namespace vexa
