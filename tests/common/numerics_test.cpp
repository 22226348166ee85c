#include "common/numerics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace vexa {
namespace {

TEST(InvertSpdUpper, ReadsOnlyTheUpperTriangle) {
  // Column-major; the lower triangle holds garbage that must be ignored.
  const double a[9] = {4, 99, 99, 2, 3, 99, 0, 1, 2};
  double inv[9];
  ASSERT_TRUE(invertSpdUpper(3, a, inv));
  const double full[9] = {4, 2, 0, 2, 3, 1, 0, 1, 2};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      double s = 0;
      for (int k = 0; k < 3; ++k) s += full[i + 3 * k] * inv[k + 3 * j];
      EXPECT_NEAR(s, i == j ? 1.0 : 0.0, 1e-14) << i << "," << j;
    }
  EXPECT_EQ(inv[1], inv[3]);  // symmetric
}

TEST(InvertSpdUpper, FailsWhereNoUsableInverseExists) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    double a[4];
  } cases[] = {
      {"singular", {1, 0, 1, 1}},
      {"indefinite", {1, 0, 2, 1}},
      {"negative diagonal", {-1, 0, 0, 1}},
      {"not a number", {nan, 0, 0, 1}},
      {"tiny pivot, huge inverse", {1e-320, 0, 0, 1}},
  };
  for (const Case& c : cases) {
    double inv[4];
    EXPECT_FALSE(invertSpdUpper(2, c.a, inv)) << c.name;
  }
}

TEST(Sorts, AscendingAndKthSmallest) {
  std::vector<double> v{3, -1, 2, 2, 0};
  EXPECT_EQ(kthSmallest(v, 3), 2.0);
  EXPECT_EQ(kthSmallest(v, 1), -1.0);
  EXPECT_EQ(v[0], 3.0);  // unchanged
  sortAscending(v);
  EXPECT_EQ(v, (std::vector<double>{-1, 0, 2, 2, 3}));
}

TEST(Sorts, PermutationFollowsAndTiesKeepOrder) {
  std::vector<double> keys{3, 1, 2, 1};
  std::vector<int> perm{1, 2, 3, 4};
  sortWithPermutation(keys, perm);
  EXPECT_EQ(keys, (std::vector<double>{1, 1, 2, 3}));
  EXPECT_EQ(perm, (std::vector<int>{2, 4, 3, 1}));
}

TEST(BrentZero, FindsRootsWithinTolerance) {
  struct Case {
    const char* name;
    double (*f)(double);
    double a, b, root;
  } cases[] = {
      {"cubic", [](double x) { return x * x * x - 2.0; }, 0.0, 2.0, std::cbrt(2.0)},
      {"cosine", [](double x) { return std::cos(x); }, 1.0, 2.0, M_PI / 2},
      {"root at bound", [](double x) { return x - 1.0; }, 1.0, 3.0, 1.0},
      {"steep", [](double x) { return std::exp(10 * x) - 2.0; }, -1.0, 1.0, std::log(2.0) / 10},
  };
  for (const Case& c : cases) {
    BrentResult r = brentZero(c.f, c.a, c.b, 0.0, 1e-10, 1000);
    EXPECT_TRUE(r.converged) << c.name;
    EXPECT_TRUE(r.bracketed) << c.name;
    EXPECT_NEAR(r.root, c.root, 1e-9 * std::fabs(c.root) + 1e-15) << c.name;
    EXPECT_LT(r.evaluations, 60) << c.name;
  }
}

TEST(BrentZero, EvaluationLimitAndMissingBracketAreReported) {
  int calls = 0;
  auto f = [&](double x) {
    ++calls;
    return x * x * x - 2.0;
  };
  BrentResult r = brentZero(f, 0.0, 2.0, 0.0, 1e-15, 4);
  EXPECT_FALSE(r.converged);
  EXPECT_EQ(r.evaluations, 4);
  EXPECT_EQ(calls, 4);
  EXPECT_GE(r.root, 0.0);
  EXPECT_LE(r.root, 2.0);

  r = brentZero([](double x) { return x * x + 1.0; }, -1.0, 2.0, 1e-8, 0.0, 100);
  EXPECT_FALSE(r.bracketed);
  EXPECT_FALSE(r.converged);
}

}  // namespace
}  // namespace vexa
