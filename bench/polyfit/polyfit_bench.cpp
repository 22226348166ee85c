// The polynomial fit of 100 000 points (MINKVA2 and FIND_MAX) at degrees 3 and 20, in ms
// and as a ratio to an Eigen column-pivoting QR solve of the same weighted problem in a
// Chebyshev basis of the scaled abscissa.

#include <Eigen/Dense>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench/timing.h"
#include "common/polyfit.h"
#include "engine/orthopoly.h"

namespace {

volatile double sink = 0.0;

}  // namespace

int main(int argc, char** argv) {
  using namespace vexa;
  const bench::Options opt(argc, argv);
  const int n = opt.quick ? 1000 : 100000;
  std::mt19937 rng(7);
  std::normal_distribution<double> noise(0.0, 20.0);
  std::uniform_real_distribution<double> weight(0.5, 2.0);
  std::vector<double> x(n), y(n), w(n);
  for (int i = 0; i < n; ++i) {
    x[i] = 400.0 + 40.0 * i / (n - 1);
    y[i] = 100.0 + 3000.0 * std::exp(-0.5 * std::pow((x[i] - 410.0) / 3.0, 2)) + noise(rng);
    w[i] = weight(rng);
  }
  double meanX = 0.0, meanY = 0.0;
  for (int i = 0; i < n; ++i) {
    meanX += x[i] / n;
    meanY += y[i] / n;
  }

  for (const int degree : {3, 20}) {
    std::size_t found = 0;
    auto ours = [&] {
      POLYFIT pf;
      pf.OPX0 = meanX;
      pf.OPY0 = meanY;
      pf.NDEG = degree;
      MINKVA2(pf, degree, degree <= 3, 0, x, y, w, 1, n);
      found = FIND_MAX(pf, x.front(), x.back(), 1, n, false).size();
    };
    auto fitOnly = [&] {
      POLYFIT pf;
      pf.OPX0 = meanX;
      pf.OPY0 = meanY;
      MINKVA2(pf, degree, degree <= 3, 0, x, y, w, 1, n);
      sink = sink + pf.OPVAR;
    };
    auto reference = [&] {
      Eigen::MatrixXd A(n, degree + 1);
      Eigen::VectorXd b(n);
      for (int i = 0; i < n; ++i) {
        const double s = std::sqrt(w[i]);
        const double t = (x[i] - 420.0) / 20.0;
        double prev = 1.0, cur = t;
        A(i, 0) = s;
        if (degree >= 1) A(i, 1) = s * t;
        for (int k = 2; k <= degree; ++k) {
          const double next = 2.0 * t * cur - prev;
          prev = cur;
          cur = next;
          A(i, k) = s * cur;
        }
        b(i) = s * y[i];
      }
      const Eigen::VectorXd c = A.colPivHouseholderQr().solve(b);
      sink = sink + c(0);
    };
    const std::string kase = std::to_string(n) + " points, degree " + std::to_string(degree);
    bench::printRatio("polyfit", kase, "MINKVA2 + FIND_MAX", "Eigen QR", bench::pairedMs(ours, reference, opt));
    bench::printRatio("polyfit", kase, "MINKVA2 alone", "Eigen QR", bench::pairedMs(fitOnly, reference, opt));
    std::printf("degree %d: %zu maxima\n", degree, found);
  }
  return 0;
}
