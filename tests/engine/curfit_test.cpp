#include "engine/curfit.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace vexa {
namespace {

using test::setModel;

struct Points {
  std::vector<double> x, i, w;
  FitData data() const { return {x, i, w}; }
};

struct Step {
  std::vector<double> a, sigma;
  double flamda = 0, chisqr = -1;
  int ierr = -9, aritherr = -9;
};

template <class Model = PeakModel, class Inverter = SpdInverter>
Step run(const Points& p, int mode, std::vector<double> a, double flamda, const Model& model = {},
         const Inverter& inv = {}, std::vector<double> sigma = {}) {
  Step s;
  s.a = std::move(a);
  s.sigma = sigma.empty() ? std::vector<double>(s.a.size(), -5.0) : sigma;
  s.flamda = flamda;
  CurfitWork w;
  CURFIT(p.data(), 1, static_cast<int>(p.x.size()), static_cast<int>(s.a.size()), s.a, s.sigma, s.flamda,
         s.chisqr, mode, s.ierr, s.aritherr, w, model, inv);
  return s;
}

// One parameter, one point (W 4, I 10), A(1) 7: the normalised matrix is 1 + FLAMDA.
TEST(Curfit, DampingAndUncertaintiesOfTheOnePointCase) {
  const Points p{{0.0}, {10.0}, {4.0}};
  struct Case {
    const char* name;
    double flamda, sigmaFrom, flamdaOut;
  } cases[] = {
      {"start damping", sp(0.001f), 1.0 + sp(0.001f), sp(0.001f) / 10},
      {"damping 1: lightly damped uncertainties", 1.0, 1.0010000000474975, 0.1},
      {"just above 0.1 re-inverts", 0.10000000474974513, 1.0010000000474975, 0.10000000474974513 / 10},
      {"single-precision 0.1 does not", 0.10000000149011612, 1.10000000149011612,
       0.10000000149011612 / 10},
      {"floor", 1e-10, 1.0 + 1e-10, 1.000000013351432e-10},
  };
  for (const Case& c : cases) {
    setModel(1, 0);
    const Step s = run(p, 5, {7.0}, c.flamda);
    EXPECT_EQ(s.ierr, 0) << c.name;
    EXPECT_DOUBLE_EQ(s.a[0], 7.0 + 3.0 / (1.0 + c.flamda)) << c.name;
    EXPECT_DOUBLE_EQ(s.sigma[0], 0.5 / std::sqrt(c.sigmaFrom)) << c.name;
    EXPECT_EQ(s.chisqr, 0.0) << c.name;  // no degrees of freedom: equal chi-square accepted
    EXPECT_EQ(s.flamda, c.flamdaOut) << c.name;
  }
}

TEST(Curfit, FixedParameterKeepsItsValueBitForBit) {
  setModel(2, 0, 0.5);
  records().fixsep.FIX(2) = 0.0;
  const Points p{{0, 1, 2, 3}, {1, 3.1, 4.9, 7.2}, {1, 1, 1, 1}};
  const double slope = 0.1234567890123;
  const Step s = run(p, 5, {0.3, slope}, sp(0.001f));
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(s.a[1], slope);
  EXPECT_EQ(s.sigma[1], 0.0);
  EXPECT_GT(s.sigma[0], 0.0);
  EXPECT_NE(s.a[0], 0.3);
}

// A constant model whose derivative has the wrong sign: every trial goes uphill.
struct Uphill {
  double value(double, std::span<const double> A, int, int, int& err) const {
    err = 0;
    return A[0];
  }
  void deriv(double, std::span<const double>, std::span<double> D, int, int, int& err) const {
    err = 0;
    D[0] = -1.0;
  }
};

TEST(Curfit, TenRejectedTrials) {
  resetRecords();
  const Points p{{0, 1, 2}, {10, 11, 12}, {1, 1, 1}};
  const Step s = run(p, 5, {7.0}, sp(0.001f), Uphill{});
  double f = sp(0.001f);
  for (int i = 0; i < 9; ++i) f *= 10.0;
  EXPECT_EQ(s.ierr, -1);
  EXPECT_EQ(s.flamda, f);
  EXPECT_EQ(s.a[0], 7.0);
  EXPECT_EQ(s.sigma[0], -5.0);
  EXPECT_DOUBLE_EQ(s.chisqr, (9.0 + 16.0 + 25.0) / 2.0);
}

struct FailingInverter {
  int* calls;
  int failFrom;  // the call that fails first
  bool operator()(int n, const double* a, double* inv) const {
    if (++*calls >= failFrom) return false;
    return invertSpdUpper(n, a, inv);
  }
};

TEST(Curfit, InversionFailures) {
  const Points p{{0.0, 1.0}, {10.0, 10.0}, {4.0, 4.0}};
  setModel(1, 0);
  int calls = 0;
  Step s = run(p, 5, {7.0}, 0.5, PeakModel{}, FailingInverter{&calls, 1});
  EXPECT_EQ(s.ierr, -2);
  EXPECT_EQ(s.a[0], 7.0);
  EXPECT_EQ(s.sigma[0], -5.0);
  EXPECT_EQ(s.flamda, 0.5);
  EXPECT_DOUBLE_EQ(s.chisqr, 4.0 * 9.0 * 2.0 / 1.0);

  // The second inversion (damping above 0.1) fails: the step's own
  // uncertainties stay, not what the failed inversion left behind.
  calls = 0;
  s = run(p, 5, {7.0}, 1.0, PeakModel{}, FailingInverter{&calls, 2});
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(calls, 2);
  EXPECT_DOUBLE_EQ(s.sigma[0], std::sqrt(1.0 / 2.0) / std::sqrt(8.0));
  EXPECT_DOUBLE_EQ(s.a[0], 7.0 + 1.5);  // 7 + (24 / 2) / 8
}

TEST(Curfit, FreeParameterWithoutInfluenceIsRefused) {
  // Model 5, one peak far outside the data: its three derivatives are 0 everywhere.
  setModel(1, 1);
  const Points p{{0, 1, 2, 3, 4, 5}, {1, 1, 1, 1, 1, 1}, {1, 1, 1, 1, 1, 1}};
  const std::vector<double> a{1.5, 10.0, 1000.0, 2.0};
  const Step s = run(p, 5, a, sp(0.001f));
  EXPECT_EQ(s.ierr, -2);
  EXPECT_EQ(s.a, a);
  EXPECT_EQ(s.sigma, std::vector<double>(4, -5.0));
  EXPECT_DOUBLE_EQ(s.chisqr, 6 * 0.25 / 2);
  EXPECT_EQ(s.flamda, sp(0.001f));
}

TEST(Curfit, GenericGuardStopsTheStepQuietly) {
  resetRecords();
  const Points p{{0, 1, 2}, {1, 2, 3}, {1, 1, 1}};
  const std::vector<double> a{1, 1, -1, 1, 1};  // x + c = 0 at the second point
  const Step s = run(p, -3, a, sp(0.001f));
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(s.aritherr, 1);
  EXPECT_EQ(s.a, a);
  EXPECT_EQ(s.flamda, sp(0.001f));
  EXPECT_EQ(s.chisqr, -1.0);
  EXPECT_EQ(s.sigma, std::vector<double>(5, -5.0));
}

// A model whose guard trips once the parameter passes 7.5: the entry vector
// evaluates, the trial does not.
struct TripsAbove {
  double value(double, std::span<const double> A, int, int, int& err) const {
    err = A[0] > 7.5 ? 1 : 0;
    return err ? 0.0 : A[0];
  }
  void deriv(double, std::span<const double> A, std::span<double> D, int, int, int& err) const {
    err = A[0] > 7.5 ? 1 : 0;
    D[0] = 1.0;
  }
};

TEST(Curfit, GuardTrippingInATrialReturnsItsZeroChiSquare) {
  resetRecords();
  const Points p{{0, 1, 2}, {10, 10, 10}, {1, 1, 1}};
  const Step s = run(p, 5, {7.0}, sp(0.001f), TripsAbove{});
  EXPECT_EQ(s.ierr, 0);
  EXPECT_EQ(s.aritherr, 1);
  EXPECT_EQ(s.a[0], 7.0);
  EXPECT_EQ(s.chisqr, 0.0);
  EXPECT_EQ(s.flamda, sp(0.001f));
  EXPECT_EQ(s.sigma[0], -5.0);
}

TEST(Fchisq, DegreesOfFreedom) {
  setModel(1, 0);
  const Points p{{0, 1, 2}, {1, 2, 4}, {1, 2, 0.5}};
  int err = -1;
  EXPECT_DOUBLE_EQ(FCHISQ(p.data(), 1, 3, 1, std::vector<double>{2.0}, 5, err), (1 + 0 + 2) / 2.0);
  EXPECT_EQ(FCHISQ(p.data(), 1, 3, 3, std::vector<double>{2.0, 0, 0}, 5, err), 0.0);
  // Generic models subtract the terms in use instead of NTERMS.
  records().fitcontrol.NSPFNFREE = 1;
  records().fitcontrol.NSPFUSE.fill(false);
  records().fitcontrol.NSPFUSE(1) = true;
  EXPECT_DOUBLE_EQ(FCHISQ(p.data(), 1, 3, 5, std::vector<double>{2.0, 0, 5, 0, 0}, -3, err), 1.5);
  EXPECT_EQ(err, 0);
}

}  // namespace
}  // namespace vexa
