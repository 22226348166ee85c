#include "engine/fvoigt.h"
#include "engine/model.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace vexa {
namespace {

using test::setModel;

struct Case {
  int mode;
  int npf;
  std::vector<double> a;
  double x;
};

// Background NBCG 2 about X0 = 1; peaks near 10 and 11.5 (and 13 for model 6).
const Case kCases[] = {
    {1, 2, {1, .05, 1.6, 50, 10, 30, 11.5}, 10.7},
    {3, 2, {1, .05, 1.6, 10, 50, 30}, 10.7},
    {4, 2, {1, .05, 1.6, 10, 50}, 10.9},
    {5, 2, {1, .05, 50, 10, 1.6, 30, 11.5, 1.2}, 10.7},
    {6, 3, {1, .05, 1.6, 10, 50, 30, 20, 13}, 11.9},
    {7, 2, {1, .05, 10, 50, 1.6, 30, 1.2}, 10.7},
    {8, 2, {1, .05, 2.56, 50, 10, 30, 11.5}, 10.7},
    {9, 2, {1, .05, 50, 10, 2.56, 30, 11.5, 1.44}, 10.7},
    {10, 2, {1, .05, 1.6, .9, 50, 10, 30, 11.5}, 10.7},
    {11, 2, {1, .05, .9, 50, 10, 1.6, 30, 11.5, 1.2}, 10.7},
    {12, 2, {1, .05, 1.6, 50, 10, .9, 30, 11.5, .7}, 10.7},
    {13, 2, {1, .05, 50, 10, 1.6, .9, 30, 11.5, 1.2, .7}, 10.7},
    {-3, 0, {1.5, 2, 3, .5, .7}, 1.3},
    {-4, 0, {1.5, 2, 3, .5, .7}, 1.3},
    {-5, 0, {1.5, 2, 3, .5, .7}, 1.3},
    {-6, 0, {1.5, 2, 3, .5, .7}, 1.3},
    {-7, 0, {1.5, 2, 3, .5, .7}, 1.3},
    {-8, 0, {1.5, 2, 3, .5, .7}, 1.3},
    {-9, 0, {1.5, 2, 3, .5, .7}, 1.3},
    {-10, 0, {1.5, 2, 3, .5, .7}, 1.3},
};

void setUpFor(const Case& c) {
  setModel(2, c.npf, 1.0);
  auto& SEP = records().fixsep.SEP;
  SEP(1) = 1.5;
  if (c.mode == 4) SEP(2) = 0.6;
  if (c.mode == 6) SEP(200) = 2.0;
}

std::vector<double> derivs(const Case& c, const std::vector<double>& a, int* errOut = nullptr) {
  std::vector<double> d(a.size(), -99.0);
  int err = -1;
  FDERIV(c.x, a, d, c.mode, static_cast<int>(a.size()), err);
  if (errOut) *errOut = err;
  else EXPECT_EQ(err, 0);
  return d;
}

double value(const Case& c, const std::vector<double>& a) {
  int err = -1;
  const double f = FUNCTN(c.x, a, c.mode, static_cast<int>(a.size()), err);
  EXPECT_EQ(err, 0);
  return f;
}

TEST(Fderiv, MatchesFiniteDifferencesForEveryModel) {
  for (const Case& c : kCases) {
    setUpFor(c);
    const bool voigt = c.mode >= 10;
    const std::vector<double> d = derivs(c, c.a);
    // FVOIGT rounds its arguments to single precision, so its differences need
    // a wide step. Its derivatives are those of w (within 1e-4 2|z||w| of the
    // true ones), not of the approximated K: here they differ from the
    // differences by up to 3e-4 relative.
    const double rel = voigt ? 1e-3 : 1e-6;
    for (std::size_t j = 0; j < c.a.size(); ++j) {
      std::vector<double> ap = c.a, am = c.a;
      const double h = rel * std::max(std::fabs(c.a[j]), 1.0);
      ap[j] += h;
      am[j] -= h;
      const double fd = (value(c, ap) - value(c, am)) / (2 * h);
      const double tol = (voigt ? 1e-3 : 1e-6) * std::fabs(fd) + 1e-8;
      EXPECT_NEAR(d[j], fd, tol) << "model " << c.mode << " parameter " << j + 1;
    }
  }
}

TEST(Fderiv, FixedParametersGetZero) {
  for (const Case& c : kCases) {
    setUpFor(c);
    auto& FIX = records().fixsep.FIX;
    for (std::size_t j = 1; j <= c.a.size(); j += 2) FIX(static_cast<int>(j)) = 0.0;
    const std::vector<double> d = derivs(c, c.a);
    for (std::size_t j = 1; j <= c.a.size(); ++j) {
      if (j % 2 == 1) {
        EXPECT_EQ(d[j - 1], 0.0) << "model " << c.mode << " parameter " << j;
      }
    }
  }
  // The shared width and the position of peak 1 of model 3.
  const Case& m3 = kCases[1];
  setUpFor(m3);
  records().fixsep.FIX(3) = 0.0;
  records().fixsep.FIX(4) = 0.0;
  const std::vector<double> d = derivs(m3, m3.a);
  EXPECT_EQ(d[2], 0.0);
  EXPECT_EQ(d[3], 0.0);
  EXPECT_NE(d[4], 0.0);
}

TEST(Fderiv, ExactCases) {
  // Model 1 beyond every cut-off: background terms and zeros.
  setModel(2, 2, 1.0);
  Case far{1, 2, {1, .05, 1.0, 50, 10, 1000, 20}, 15.0};
  std::vector<double> d = derivs(far, far.a);
  EXPECT_EQ(d, (std::vector<double>{1, 14, 0, 0, 0, 0, 0}));

  // No peaks: the background alone, nothing written past NTERMS = NBCG.
  setModel(2, 0, 1.0);
  for (int mode : {1, 4, 10}) {
    std::vector<double> bg{1, .05}, dd{-9, -9, -9, -9};
    int err = -1;
    FDERIV(15.0, bg, dd, mode, 2, err);
    EXPECT_EQ(dd, (std::vector<double>{1, 14, -9, -9})) << mode;
    EXPECT_EQ(FUNCTN(15.0, bg, mode, 2, err), 1 + .05 * 14) << mode;
  }

  // Model 8 at X = P: 1, 0, 0.
  setModel(1, 1);
  Case lor{8, 1, {0, 4.0, 7, 3}, 3.0};
  d = derivs(lor, lor.a);
  EXPECT_EQ(d, (std::vector<double>{1, 0, 1, 0}));

  // Model 10, one peak at X = P: K(0, y) and 0.
  setModel(1, 1);
  Case v10{10, 1, {0, 2.0, 1.0, 5, 3}, 3.0};
  d = derivs(v10, v10.a);
  EXPECT_EQ(d[3], FVOIGT(0.0, (1.0 / 2.0) * 0.832554611));
  EXPECT_EQ(d[4], 0.0);

  // d/dWL of models 12 and 13: M Ky 0.832554611 / WG per peak.
  const double wg = 1.6, wl = 0.9, m = 50, p = 10, x = 10.4;
  const double vx = ((x - p) * 1.6651092) / wg, vy = (wl / wg) * 0.832554611;
  double kx, ky;
  FVOIGT(vx, vy, kx, ky);
  const double want = m * ky * 0.832554611 / wg;
  Case v12{12, 1, {0, wg, m, p, wl}, x};
  EXPECT_EQ(derivs(v12, v12.a)[4], want);
  Case v13{13, 1, {0, m, p, wg, wl}, x};
  EXPECT_EQ(derivs(v13, v13.a)[4], want);
  Case v11{11, 1, {0, wl, m, p, wg}, x};
  EXPECT_EQ(derivs(v11, v11.a)[1], m * ky / wg * 0.832554611);

  // -9 with x + c = 1e-16: the derivative needs u >= 1e-15, the model does not.
  resetRecords();
  Case g9{-9, 0, {1, 2, 1e-16, 1, 3}, 0.0};
  int err = -1;
  derivs(g9, g9.a, &err);
  EXPECT_EQ(err, 2);
  EXPECT_EQ(value(g9, g9.a), 1 + 2 * std::sqrt(1e-16) + 1 / std::sqrt(3.0));

  // -9 raises sqrt(x + e) to the single-precision 1e-6 widened, 9.99999997e-7.
  for (const double e : {9.999999999e-13, 1e-14}) {
    Case f9{-9, 0, {1, 2, 3, 1, e}, 0.0};
    const double s = std::max(std::sqrt(e), static_cast<double>(1e-6f));
    EXPECT_EQ(derivs(f9, f9.a)[3], 1.0 / s) << e;
  }
  EXPECT_GT(std::sqrt(9.999999999e-13), static_cast<double>(1e-6f));
  EXPECT_LT(std::sqrt(9.999999999e-13), 1e-6);

  // -10 with c fixed.
  records().fixsep.FIX(3) = 0.0;
  Case g10{-10, 0, {1, 2, 3, 4, 5}, 1.0};
  d = derivs(g10, g10.a);
  EXPECT_EQ(d[2], 0.0);
  EXPECT_EQ(d[1], 0.5);
}

}  // namespace
}  // namespace vexa
