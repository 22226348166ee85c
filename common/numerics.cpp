#include "common/numerics.h"

#include <Eigen/Cholesky>
#include <Eigen/Core>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <vector>

namespace vexa {

bool invertSpdUpper(int n, const double* upper, double* inv) {
  if (n <= 0) return true;
  using Mat = Eigen::Matrix<double, Eigen::Dynamic, Eigen::Dynamic>;
  Eigen::Map<const Mat> a(upper, n, n);
  Eigen::LLT<Mat, Eigen::Upper> llt(a);
  if (llt.info() != Eigen::Success) return false;
  Eigen::Map<Mat> out(inv, n, n);
  out = llt.solve(Mat::Identity(n, n));
  return out.allFinite();
}

void sortAscending(std::span<double> v) { std::sort(v.begin(), v.end()); }

void sortWithPermutation(std::span<double> keys, std::span<int> perm) {
  const std::size_t n = keys.size();
  std::vector<std::size_t> order(n);
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(),
                   [&](std::size_t a, std::size_t b) { return keys[a] < keys[b]; });
  std::vector<double> k(n);
  std::vector<int> p(n);
  for (std::size_t i = 0; i < n; ++i) {
    k[i] = keys[order[i]];
    p[i] = perm[order[i]];
  }
  std::copy(k.begin(), k.end(), keys.begin());
  std::copy(p.begin(), p.end(), perm.begin());
}

double kthSmallest(std::span<const double> v, std::size_t k) {
  std::vector<double> c(v.begin(), v.end());
  std::nth_element(c.begin(), c.begin() + static_cast<std::ptrdiff_t>(k - 1), c.end());
  return c[k - 1];
}

// Brent's zeroin: bisection, secant and inverse quadratic interpolation.
BrentResult brentZero(const std::function<double(double)>& f, double a, double b,
                      double absTol, double relTol, int maxEval) {
  BrentResult r;
  const double eps = std::numeric_limits<double>::epsilon();
  double fa = f(a);
  double fb = f(b);
  r.evaluations = 2;
  if (fa == 0.0) {
    r.root = a;
    r.converged = true;
    return r;
  }
  if (fb == 0.0) {
    r.root = b;
    r.converged = true;
    return r;
  }
  if ((fa > 0.0) == (fb > 0.0)) {
    r.bracketed = false;
    r.root = std::fabs(fa) < std::fabs(fb) ? a : b;
    return r;
  }
  double c = a, fc = fa, d = b - a, e = d;
  for (;;) {
    if ((fb > 0.0) == (fc > 0.0)) {
      c = a;
      fc = fa;
      d = e = b - a;
    }
    if (std::fabs(fc) < std::fabs(fb)) {
      a = b;
      b = c;
      c = a;
      fa = fb;
      fb = fc;
      fc = fa;
    }
    const double tol = 2.0 * eps * std::fabs(b) + 0.5 * std::max(absTol, relTol * std::fabs(b));
    const double m = 0.5 * (c - b);
    if (std::fabs(m) <= tol || fb == 0.0) {
      r.converged = true;
      break;
    }
    if (r.evaluations >= maxEval) break;
    if (std::fabs(e) >= tol && std::fabs(fa) > std::fabs(fb)) {
      double p, q;
      const double s = fb / fa;
      if (a == c) {
        p = 2.0 * m * s;
        q = 1.0 - s;
      } else {
        const double qq = fa / fc, rr = fb / fc;
        p = s * (2.0 * m * qq * (qq - rr) - (b - a) * (rr - 1.0));
        q = (qq - 1.0) * (rr - 1.0) * (s - 1.0);
      }
      if (p > 0.0) q = -q; else p = -p;
      if (2.0 * p < std::min(3.0 * m * q - std::fabs(tol * q), std::fabs(e * q))) {
        e = d;
        d = p / q;
      } else {
        d = m;
        e = m;
      }
    } else {
      d = m;
      e = m;
    }
    a = b;
    fa = fb;
    b += std::fabs(d) > tol ? d : (m > 0.0 ? tol : -tol);
    fb = f(b);
    ++r.evaluations;
  }
  r.root = b;
  return r;
}

}  // namespace vexa
