#include "engine/orthopoly.h"

#include <gtest/gtest.h>

#include <Eigen/Dense>
#include <algorithm>
#include <cmath>
#include <functional>
#include <random>
#include <vector>

namespace vexa {
namespace {

struct Points {
  std::vector<double> x, y, w;
  int n() const { return static_cast<int>(x.size()); }
};

double mean(const std::vector<double>& v) {
  double s = 0.0;
  for (double a : v) s += a;
  return s / static_cast<double>(v.size());
}

PolyFitStatus fit(POLYFIT& pf, const Points& p, int degree, bool power) {
  pf.OPX0 = mean(p.x);
  pf.OPY0 = mean(p.y);
  pf.NDEG = degree;
  return MINKVA2(pf, degree, power, 0, p.x, p.y, p.w, 1, p.n());
}

// Least squares of the sqrt(w)-weighted problem by column-pivoting QR, in
// Chebyshev polynomials (or powers) of s = (x - centre) / half, s within [-1, 1].
struct Reference {
  double centre, half;
  bool chebyshev;
  Eigen::VectorXd coef;
  Eigen::MatrixXd cov;  // (A^T A)^-1 in the basis
  double var = 0.0;

  Eigen::VectorXd basis(double x, int degree) const {
    const double s = (x - centre) / half;
    Eigen::VectorXd b(degree + 1);
    b(0) = 1.0;
    if (degree >= 1) b(1) = s;
    for (int j = 2; j <= degree; ++j) b(j) = chebyshev ? 2.0 * s * b(j - 1) - b(j - 2) : s * b(j - 1);
    return b;
  }
  double value(double x) const { return basis(x, static_cast<int>(coef.size()) - 1).dot(coef); }
};

Reference solve(const Points& p, int degree, double centre, double half, bool chebyshev) {
  Reference r{centre, half, chebyshev, {}, {}};
  Eigen::MatrixXd a(p.n(), degree + 1);
  Eigen::VectorXd b(p.n());
  for (int i = 0; i < p.n(); ++i) {
    const double sw = std::sqrt(p.w[static_cast<std::size_t>(i)]);
    a.row(i) = sw * r.basis(p.x[static_cast<std::size_t>(i)], degree).transpose();
    b(i) = sw * p.y[static_cast<std::size_t>(i)];
  }
  Eigen::ColPivHouseholderQR<Eigen::MatrixXd> qr(a);
  r.coef = qr.solve(b);
  const Eigen::MatrixXd R = qr.matrixR().topLeftCorner(degree + 1, degree + 1).triangularView<Eigen::Upper>();
  const Eigen::MatrixXd rinv = R.inverse();
  const Eigen::MatrixXd perm = qr.colsPermutation();
  r.cov = perm * rinv * rinv.transpose() * perm.transpose();
  const double s = (a * r.coef - b).squaredNorm();
  r.var = p.n() > degree + 1 ? s / (p.n() - degree - 1) : 0.0;
  return r;
}

Points makePoints(double x0, double x1, int n, unsigned seed, bool randomWeights) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> noise(-1.0, 1.0), weight(0.5, 2.0);
  Points p;
  for (int i = 0; i < n; ++i) {
    const double x = x0 + (x1 - x0) * i / (n - 1);
    const double t = (x - x0) / (x1 - x0);
    p.x.push_back(x);
    p.y.push_back(100.0 + 40.0 * std::sin(5.0 * t) + 30.0 * t * t + noise(gen));
    p.w.push_back(randomWeights ? weight(gen) : 1.0);
  }
  return p;
}

struct AgreeCase {
  const char* name;
  double x0, x1;
  int n;
  int degree;
  bool randomWeights;
  bool chebyshev;
  bool checkPowerCoefficients;  // well scaled in x itself
};

class AgreesWithQr : public ::testing::TestWithParam<AgreeCase> {};

TEST_P(AgreesWithQr, ValuesVarianceAndCoefficients) {
  const AgreeCase& c = GetParam();
  const Points p = makePoints(c.x0, c.x1, c.n, 7u + static_cast<unsigned>(c.degree), c.randomWeights);
  POLYFIT pf;
  const bool power = c.degree <= 3;
  ASSERT_EQ(fit(pf, p, c.degree, power), PolyFitStatus::Ok);
  const Reference ref = solve(p, c.degree, 0.5 * (c.x0 + c.x1), 0.5 * (c.x1 - c.x0), c.chebyshev);

  const double scale = *std::max_element(p.y.begin(), p.y.end());
  for (int i = 0; i < p.n(); ++i) {
    const double x = p.x[static_cast<std::size_t>(i)];
    EXPECT_NEAR(ORTO2(pf, x, c.degree), ref.value(x), 1e-9 * scale) << "point " << i;
    if (i + 1 < p.n()) {
      const double mid = 0.5 * (x + p.x[static_cast<std::size_t>(i + 1)]);
      EXPECT_NEAR(ORTO2(pf, mid, c.degree), ref.value(mid), 1e-9 * scale) << "mid " << i;
    }
  }
  EXPECT_NEAR(pf.OPVAR, ref.var, 1e-8 * ref.var);

  if (!power) return;
  // Power coefficients in u = x - OPX0, without OPY0: an independent fit in u / half.
  Points shifted = p;
  for (auto& x : shifted.x) x -= pf.OPX0;
  for (auto& y : shifted.y) y -= pf.OPY0;
  const double half = 0.5 * (c.x1 - c.x0);
  const Reference inU = solve(shifted, c.degree, 0.0, half, false);
  for (int m = 0; m <= c.degree; ++m) {
    const double q = inU.coef(m) / std::pow(half, m);
    EXPECT_NEAR(pf.QSHIFT(m + 1), q, 1e-8 * std::max(1.0, std::abs(q)) * scale) << "q" << m;
  }
  if (!c.checkPowerCoefficients) return;
  const Reference inX = solve(p, c.degree, 0.0, 1.0, false);
  for (int m = 0; m <= c.degree; ++m) {
    EXPECT_NEAR(pf.PCOEF(m + 1), inX.coef(m), 1e-9 * scale) << "PCOEF " << m;
    const double d = std::sqrt(pf.OPVAR * inX.cov(m, m));
    EXPECT_NEAR(pf.DPCOEF(m + 1), d, 1e-8 * d) << "DPCOEF " << m;
  }
}

const AgreeCase kAgreeCases[] = {
    {"Degree1", 0.0, 10.0, 21, 1, true, false, true},
    {"Degree2", 0.0, 10.0, 21, 2, true, false, true},
    {"Degree3", 0.0, 10.0, 21, 3, true, false, true},
    {"Degree4", 0.0, 10.0, 21, 4, true, false, false},
    {"Degree5", 0.0, 10.0, 21, 5, true, false, false},
    {"HalphaCubic", 6562.70, 6562.90, 200, 3, true, false, false},
    {"MillionOffsetQuadratic", 1e6, 1e6 + 1.0, 50, 2, true, false, false},
    {"Degree20", 400.0, 440.0, 401, 20, true, true, false},
};

INSTANTIATE_TEST_SUITE_P(Minkva2, AgreesWithQr, ::testing::ValuesIn(kAgreeCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The polynomial y = poly(x) sampled exactly at 0, 0.5, ..., 10 and fitted.
POLYFIT exactFit(double (*poly)(double), int degree) {
  Points p;
  for (int i = 0; i <= 20; ++i) {
    const double x = 0.5 * i;
    p.x.push_back(x);
    p.y.push_back(poly(x));
    p.w.push_back(1.0);
  }
  POLYFIT pf;
  EXPECT_EQ(fit(pf, p, degree, false), PolyFitStatus::Ok);
  return pf;
}

// The edge cases of the fit, its evaluation and the extrema search.
TEST(OrthoPoly, EdgeCases) {
  const struct {
    const char* name;
    std::function<void()> check;
  } cases[] = {
      {"RegressionLineThroughThreePoints",
       [] {
         const Points p{{1.0, 2.0, 4.0}, {2.0, 3.0, 7.0}, {1.0, 1.0, 1.0}};
         POLYFIT pf;
         ASSERT_EQ(fit(pf, p, 1, true), PolyFitStatus::Ok);
         // Slope Sxy / Sxx = 8 / (14/3) = 12/7, intercept 4 - 12/7 * 7/3 = 0.
         EXPECT_NEAR(pf.PCOEF(2), 12.0 / 7.0, 1e-14);
         EXPECT_NEAR(pf.PCOEF(1), 0.0, 1e-14);
         // Residuals 2/7, -3/7, 1/7: sum 14/49 over 3 - 2 degrees of freedom.
         EXPECT_NEAR(pf.OPVAR, 2.0 / 7.0, 1e-14);
       }},
      {"InterpolatesDegreePlusOnePoints",
       [] {
         const Points p{{0.0, 1.0, 3.0, 4.0}, {1.0, -2.0, 5.0, 0.5}, {1.0, 2.0, 0.5, 3.0}};
         POLYFIT pf;
         ASSERT_EQ(fit(pf, p, 3, true), PolyFitStatus::Ok);
         EXPECT_EQ(pf.OPVAR, 0.0);
         for (int k = 2; k <= 5; ++k) EXPECT_EQ(pf.OPSIGC(k), 0.0);
         for (int m = 1; m <= 4; ++m) EXPECT_EQ(pf.DPCOEF(m), 0.0);
         for (int i = 0; i < 4; ++i)
           EXPECT_NEAR(ORTO2(pf, p.x[static_cast<std::size_t>(i)], 3), p.y[static_cast<std::size_t>(i)],
                       1e-12);
       }},
      {"LowerDegreeKeepsHigherPowerEntries",
       [] {
         const Points p = makePoints(0.0, 10.0, 11, 3u, false);
         POLYFIT pf;
         ASSERT_EQ(fit(pf, p, 3, true), PolyFitStatus::Ok);
         const double c3 = pf.PCOEF(4), d3 = pf.DPCOEF(4);
         ASSERT_EQ(fit(pf, p, 2, true), PolyFitStatus::Ok);
         EXPECT_EQ(pf.PCOEF(4), c3);
         EXPECT_EQ(pf.DPCOEF(4), d3);
       }},
      {"ShiftsChangeOnlyTheOrthogonalCoefficients",
       [] {
         const Points p = makePoints(0.0, 10.0, 15, 5u, true);
         POLYFIT a, b;
         a.OPX0 = 0.0;
         a.OPY0 = 0.0;
         b.OPX0 = 4.0;
         b.OPY0 = 50.0;
         ASSERT_EQ(MINKVA2(a, 3, true, 0, p.x, p.y, p.w, 1, p.n()), PolyFitStatus::Ok);
         ASSERT_EQ(MINKVA2(b, 3, true, 0, p.x, p.y, p.w, 1, p.n()), PolyFitStatus::Ok);
         EXPECT_GT(std::abs(a.OPCOEF(2) - b.OPCOEF(2)), 1.0);
         for (double x : {0.3, 5.0, 9.7}) EXPECT_NEAR(ORTO2(a, x, 3), ORTO2(b, x, 3), 1e-11);
         for (int m = 1; m <= 4; ++m) {
           EXPECT_NEAR(a.PCOEF(m), b.PCOEF(m), 1e-10 * std::max(1.0, std::abs(a.PCOEF(m))));
           EXPECT_NEAR(a.DPCOEF(m), b.DPCOEF(m), 1e-10 * a.DPCOEF(m));
         }
       }},
      {"LowOrdersAndDorto",
       [] {
         const Points p = makePoints(0.0, 10.0, 11, 9u, true);
         POLYFIT pf;
         ASSERT_EQ(fit(pf, p, 1, false), PolyFitStatus::Ok);
         EXPECT_EQ(ORTO2(pf, 3.3, 0), pf.OPCOEF(2) + pf.OPY0);
         EXPECT_EQ(ORTO2(pf, 3.3, -4), pf.OPCOEF(2) + pf.OPY0);
         EXPECT_EQ(DORTO(pf, -100.0), pf.OPCOEF(3));
         EXPECT_EQ(DORTO(pf, 77.0), pf.OPCOEF(3));
         pf.NDEG = 0;
         EXPECT_EQ(DORTO(pf, 1.0), 0.0);
         EXPECT_EQ(ORTOPT(pf, 2.5, 2), 1.0);
         EXPECT_EQ(ORTOPT(pf, 2.5, 3), 2.5 - pf.OPALPHA(2));
       }},
      {"ParabolaVertexAndAbsorption",
       [] {
         const POLYFIT pf = exactFit([](double x) { return 5.0 - (x - 3.7) * (x - 3.7); }, 2);
         const auto maxima = FIND_MAX(pf, 0.0, 10.0, 1, 21, false);
         ASSERT_EQ(maxima.size(), 1u);
         EXPECT_NEAR(maxima[0], 3.7, 10.0 / 1000 / 10000 * 10);
         EXPECT_TRUE(FIND_MAX(pf, 0.0, 10.0, 1, 21, true).empty());
         EXPECT_TRUE(FIND_MAX(pf, 0.0, 10.0, 5, 5, false).empty());  // no steps
       }},
      {"OnlyExtremaAfterTheFirstRise",
       [] {
         // f' = -(x - 2)(x - 6): falling, rising from 2, falling from 6.
         const POLYFIT pf = exactFit([](double x) { return -x * x * x / 3.0 + 4.0 * x * x - 12.0 * x; }, 3);
         const auto maxima = FIND_MAX(pf, 0.0, 10.0, 1, 21, false);
         ASSERT_EQ(maxima.size(), 1u);
         EXPECT_NEAR(maxima[0], 6.0, 1e-6);
         const auto minima = FIND_MAX(pf, 0.0, 10.0, 1, 21, true);
         ASSERT_EQ(minima.size(), 1u);
         EXPECT_NEAR(minima[0], 2.0, 1e-6);
         // A search that starts past the minimum misses nothing but it.
         EXPECT_TRUE(FIND_MAX(pf, 2.5, 5.5, 1, 21, true).empty());
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    c.check();
  }
}

TEST(Minkva2, StretchInsideTheArrays) {
  const Points p{{9.0, 0.0, 1.0, 2.0, 9.0}, {-50.0, 1.0, 3.0, 5.0, 80.0}, {1, 1, 1, 1, 1}};
  POLYFIT pf;
  pf.OPX0 = 1.0;
  pf.OPY0 = 3.0;
  ASSERT_EQ(MINKVA2(pf, 1, true, 0, p.x, p.y, p.w, 2, 4), PolyFitStatus::Ok);
  EXPECT_NEAR(pf.PCOEF(1), 1.0, 1e-14);
  EXPECT_NEAR(pf.PCOEF(2), 2.0, 1e-14);
}

struct RefusedCase {
  const char* name;
  Points p;
  int degree;
};

TEST(Minkva2, VanishingNormIsRefusedAndKeepsTheRecord) {
  const RefusedCase cases[] = {
      {"all weights zero", {{0, 1, 2, 3}, {1, 2, 3, 4}, {0, 0, 0, 0}}, 1},
      {"two abscissae for degree 2", {{1, 1, 2, 2, 2}, {1, 2, 3, 4, 5}, {1, 1, 1, 1, 1}}, 2},
      {"distinct ones weightless", {{0, 1, 2, 3}, {1, 2, 3, 4}, {1, 0, 0, 1}}, 2},
      {"a single point", {{5}, {1}, {1}}, 1},
  };
  for (const auto& c : cases) {
    POLYFIT pf;
    ASSERT_EQ(fit(pf, {{0, 1, 2}, {1, 0, 1}, {1, 1, 1}}, 2, true), PolyFitStatus::Ok);
    const POLYFIT before = pf;
    EXPECT_EQ(fit(pf, c.p, c.degree, true), PolyFitStatus::NotEnoughData) << c.name;
    EXPECT_EQ(pf.OPCOEF(2), before.OPCOEF(2)) << c.name;
    EXPECT_EQ(pf.OPVAR, before.OPVAR) << c.name;
    EXPECT_EQ(pf.PCOEF(3), before.PCOEF(3)) << c.name;
  }
  // Two distinct abscissae are enough for a line.
  POLYFIT pf;
  EXPECT_EQ(fit(pf, {{1, 1, 2, 2}, {1, 2, 3, 4}, {1, 1, 1, 1}}, 1, true), PolyFitStatus::Ok);
  EXPECT_NEAR(pf.PCOEF(2), 2.0, 1e-14);
}

TEST(Orto2, DortoMatchesDifferencesOfOrto2) {
  const Points p = makePoints(400.0, 440.0, 401, 11u, true);
  for (int degree : {2, 5, 12, 20}) {
    POLYFIT pf;
    ASSERT_EQ(fit(pf, p, degree, false), PolyFitStatus::Ok);
    const double h = 1e-4;
    for (double x = 401.0; x < 440.0; x += 3.7) {
      const double diff = (ORTO2(pf, x + h, degree) - ORTO2(pf, x - h, degree)) / (2 * h);
      EXPECT_NEAR(DORTO(pf, x), diff, 1e-5 * std::max(1.0, std::abs(diff))) << degree << " " << x;
    }
  }
}

// Each term's P_k recomputed from the recurrence, as the evaluation is defined.
double recomputedP(const POLYFIT& pf, double u, int k) {
  double prev = 0.0, cur = 1.0;
  for (int j = 0; j < k; ++j) {
    const double next = (u - pf.OPALPHA(j + 2)) * cur - pf.OPBETA(j + 2) * prev;
    prev = cur;
    cur = next;
  }
  return cur;
}

TEST(Orto2, CarriedRecurrenceEqualsRecomputedTerms) {
  const Points p = makePoints(400.0, 440.0, 401, 13u, true);
  POLYFIT pf;
  ASSERT_EQ(fit(pf, p, 20, false), PolyFitStatus::Ok);
  for (double x = 399.5; x <= 440.5; x += 0.73) {
    const double u = x - pf.OPX0;
    double f = 0.0, df = 0.0;
    std::vector<double> dp(22, 0.0);  // P_k' at k + 1
    dp[1] = 0.0;
    for (int k = 0; k <= 20; ++k) {
      f += pf.OPCOEF(k + 2) * recomputedP(pf, u, k);
      if (k >= 1) {
        const double prevD = k >= 2 ? dp[static_cast<std::size_t>(k - 1)] : 0.0;
        dp[static_cast<std::size_t>(k + 1)] = recomputedP(pf, u, k - 1) +
                                              (u - pf.OPALPHA(k + 1)) * dp[static_cast<std::size_t>(k)] -
                                              pf.OPBETA(k + 1) * prevD;
        df += pf.OPCOEF(k + 2) * dp[static_cast<std::size_t>(k + 1)];
      }
      EXPECT_EQ(ORTOPT(pf, u, k + 2), recomputedP(pf, u, k));
    }
    EXPECT_NEAR(ORTO2(pf, x, 20), pf.OPY0 + f, 1e-12 * std::abs(pf.OPY0 + f));
    EXPECT_NEAR(DORTO(pf, x), df, 1e-12 * std::max(1.0, std::abs(df)));
  }
}

TEST(FindMax, SeveralMaxima) {
  // f' = -(x-1)(x-3)(x-5)(x-7)... built from a degree-5 polynomial with maxima at 3 and 7.
  const POLYFIT pf = exactFit(
      [](double x) {
        // derivative -(x-1)(x-3)(x-5)(x-7)... integrated: maxima where f' goes + to -.
        const double x2 = x * x;
        return -(x2 * x2 * x / 5.0 - 4.0 * x2 * x2 + 86.0 * x2 * x / 3.0 - 88.0 * x2 + 105.0 * x);
      },
      5);
  const auto maxima = FIND_MAX(pf, 0.0, 10.0, 1, 21, false);
  ASSERT_EQ(maxima.size(), 2u);
  EXPECT_NEAR(maxima[0], 3.0, 1e-6);
  EXPECT_NEAR(maxima[1], 7.0, 1e-6);
}

}  // namespace
}  // namespace vexa
