#include "input/weights.h"

#include <gtest/gtest.h>

#include <vector>

namespace vexa {
namespace {

TEST(Weights, RulesOfTheWeightsCommand) {
  struct Row {
    const char* name;
    WeightMode mode;
    std::vector<double> I;
    std::vector<double> W;
  } rows[] = {
      {"Poisson below 1", {1, 0, 0, 10}, {0.5}, {1.0}},
      {"Poisson 400", {1, 0, 0, 10}, {400, -400}, {1.0 / 400, 1.0 / 400}},
      {"Poisson plus constant", {2, 10, 0, 10}, {5, -5}, {1.0 / 15, 1.0 / 15}},
      {"constant sigma", {3, 0, 2, 10}, {0, 7}, {0.25, 0.25}},
      {"10 % of 50", {4, 0, 0, 10}, {50}, {1.0 / 25}},
      {"zero before 20", {4, 0, 0, 10}, {0, 20}, {0.25, 0.25}},
      {"last zero from the start", {4, 0, 0, 10}, {20, 10, 0}, {0.25, 1.0, 0.25}},
      {"all zero", {4, 0, 0, 10}, {0, 0}, {1.0 / ((0.1 * 1e-35) * (0.1 * 1e-35)), 1.0 / ((0.1 * 1e-35) * (0.1 * 1e-35))}},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    std::vector<double> w(row.I.size(), -1.0);
    EXPECT_TRUE(recomputeWeights(row.mode, row.I, w));
    ASSERT_EQ(w.size(), row.W.size());
    for (std::size_t k = 0; k < w.size(); ++k) EXPECT_DOUBLE_EQ(w[k], row.W[k]);
  }
}

TEST(Weights, UnusableRulesChangeNothing) {
  const std::vector<double> I = {1, 2};
  for (const WeightMode m : {WeightMode{0, 0, 0, 10}, WeightMode{5, 0, 0, 10},
                             WeightMode{3, 0, 0, 10}, WeightMode{4, 0, 0, 0},
                             WeightMode{3, 0, -1, 10}}) {
    std::vector<double> w = {7, 8};
    EXPECT_FALSE(recomputeWeights(m, I, w));
    EXPECT_EQ(w, (std::vector<double>{7, 8}));
  }
}

TEST(Weights, CHECK_W) {
  const WeightBoxes none;
  WeightBoxes constantOnly;
  constantOnly.constant = true;
  WeightBoxes percentOnly;
  percentOnly.percent = true;
  WeightBoxes two;  // as the dialog leaves it just after a click on 1338
  two.constant = true;
  two.percent = true;
  EXPECT_EQ(CHECK_W(two, 1338), constantOnly);
  EXPECT_EQ(CHECK_W(constantOnly, 1335), percentOnly);
  EXPECT_EQ(CHECK_W(none, 1336), none);  // unchecking the only box leaves none
  WeightBoxes sigmaOnly;
  sigmaOnly.sigma = true;
  EXPECT_EQ(CHECK_W(percentOnly, 1333), sigmaOnly);
  EXPECT_EQ(CHECK_W(percentOnly, 1), percentOnly);
}

}  // namespace
}  // namespace vexa
