#include "formats/transform/intensity_transform.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "common/sp.h"

// One press of the intensity transformation as arithmetic: values, weights and refusals.

namespace vexa {
namespace {

struct Points {
  std::vector<double> X, I, W;
};

Points points(std::vector<double> I, std::vector<double> W = {}, std::vector<double> X = {}) {
  Points p;
  p.I = std::move(I);
  p.W = W.empty() ? std::vector<double>(p.I.size(), 1.0) : std::move(W);
  if (X.empty())
    for (std::size_t k = 0; k < p.I.size(); ++k) X.push_back(10.0 + static_cast<double>(k));
  p.X = std::move(X);
  return p;
}

std::variant<IntensitiesTransformed, Refusal> press(const IntensityRequest& r, const Points& p) {
  return transformIntensities(r, p.X, p.I, p.W);
}

const std::string kUnchanged = "\rOperation canceled, data unchanged";

TEST(IntensityTransform, ValuesOfTheOperations) {
  const struct {
    const char* name;
    IntensityRequest request;
    Points in;
    std::vector<double> I;
  } cases[] = {
      {"power 0.5 lifts a zero to 1e-14 first", {Operation::Power, Uncertainties::Keep, 0.5},
       points({4, 0, 9}), {2, std::sqrt(sp(1e-14f)), 3}},
      {"power 2 on negatives is a whole power", {Operation::Power, Uncertainties::Keep, 2},
       points({-3, -0.5}), {9, 0.25}},
      {"power 2 + 1e-7 counts as 2", {Operation::Power, Uncertainties::Keep, 2 + 1e-7},
       points({-3}), {9}},
      {"power -1 is the reciprocal", {Operation::Power, Uncertainties::Keep, -1}, points({4, -2}),
       {0.25, -0.5}},
      {"invert: the largest becomes 0", {Operation::Invert, Uncertainties::Keep}, points({1, 5, 3}),
       {4, 0, 2}},
      {"subtract", {Operation::Subtract, Uncertainties::Keep, 1.5}, points({1, 5}), {-0.5, 3.5}},
      {"multiply", {Operation::Multiply, Uncertainties::Keep, -2}, points({1, 5}), {-2, -10}},
      {"times x", {Operation::TimesX, Uncertainties::Keep}, points({2, 3}, {}, {0.5, 4}), {1, 12}},
      {"asin of 1", {Operation::Asin, Uncertainties::Keep}, points({1, 0}), {std::asin(1.0), 0}},
      {"ln", {Operation::Ln, Uncertainties::Keep}, points({1, std::exp(2.0)}), {0, 2}},
      {"exp applies below a top of 99", {Operation::Exp, Uncertainties::Keep, 0, 98}, points({0, 1}),
       {1, std::exp(1.0)}},
      {"atan", {Operation::Atan, Uncertainties::Keep}, points({1}), {std::atan(1.0)}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = press(c.request, c.in);
    ASSERT_TRUE(std::holds_alternative<IntensitiesTransformed>(out)) << std::get<Refusal>(out).text;
    const auto& t = std::get<IntensitiesTransformed>(out);
    ASSERT_EQ(t.I.size(), c.I.size());
    for (std::size_t k = 0; k < c.I.size(); ++k) EXPECT_DOUBLE_EQ(t.I[k], c.I[k]) << k;
    EXPECT_EQ(t.W, c.in.W) << "kept";
  }
}

TEST(IntensityTransform, RefusalsNameTheFirstBadPoint) {
  const struct {
    const char* name;
    IntensityRequest request;
    Points in;
    Refusal refusal;
  } cases[] = {
      {"real power of a negative", {Operation::Power, Uncertainties::Keep, 0.5}, points({4, -1}),
       {"Non-positive number found\r(index,x,y) =      2     1.100E+01    -1.000E+00" + kUnchanged,
        "Power Error"}},
      {"2.99999 is not whole", {Operation::Power, Uncertainties::Keep, 2.99999}, points({1, 2, -3}),
       {"Non-positive number found\r(index,x,y) =      3     1.200E+01    -3.000E+00" + kUnchanged,
        "Power Error"}},
      {"negative real power of a zero", {Operation::Power, Uncertainties::Keep, -0.5}, points({1, 0}),
       {"Non-positive number found\r(index,x,y) =      2     1.100E+01     0.000E+00" + kUnchanged,
        "Power Error"}},
      {"-1 with a zero", {Operation::Power, Uncertainties::Keep, -1}, points({1, 0, 0}),
       {"Divide by zero\r(index,x,y) =      2     1.100E+01     0.000E+00" + kUnchanged, "Power Error"}},
      {"power of zero", {Operation::Power, Uncertainties::Keep, 1e-11}, points({1}),
       {"A power of zero is not meaningful", "Power Error"}},
      {"asin above 1", {Operation::Asin, Uncertainties::Keep}, points({0.5, -1.5}),
       {"Found absolut value larger than 1\r(index,x,y) =      2     1.100E+01    -1.500E+00" + kUnchanged,
        "Arcsin Error"}},
      {"acos above 1", {Operation::Acos, Uncertainties::Keep}, points({2}),
       {"Found absolut value larger than 1\r(index,x,y) =      1     1.000E+01     2.000E+00" + kUnchanged,
        "Arccos Error"}},
      {"ln of zero", {Operation::Ln, Uncertainties::Keep}, points({3, 0}),
       {"Non-positive number found\r(index,x,y) =      2     1.100E+01     0.000E+00" + kUnchanged,
        "Log Error"}},
      {"exp with the top at 100, small values", {Operation::Exp, Uncertainties::Keep, 0, 100},
       points({0.1}), {"Y-values are too large for this operation !", "Overflow"}},
      {"exp off the shown range overflows", {Operation::Exp, Uncertainties::Keep, 0, 50},
       points({1, 800}), {"Y-values are too large for this operation !", "Overflow"}},
      {"a large power overflows", {Operation::Power, Uncertainties::Keep, 400}, points({2, 10}),
       {"Y-values are too large for this operation !", "Overflow"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = press(c.request, c.in);
    ASSERT_TRUE(std::holds_alternative<Refusal>(out));
    EXPECT_EQ(std::get<Refusal>(out), c.refusal);
  }
}

// Propagated weights, each by its hand value.
TEST(IntensityTransform, PropagatedWeights) {
  const double w = 8.0;
  const double i = 0.5;
  const struct {
    const char* name;
    Operation op;
    double a;
    double want;
  } cases[] = {
      {"sin", Operation::Sin, 0, w / (std::cos(i) * std::cos(i))},
      {"cos", Operation::Cos, 0, w / (std::sin(i) * std::sin(i))},
      {"tan", Operation::Tan, 0, w * std::pow(std::cos(i), 4)},
      {"asin", Operation::Asin, 0, w * (1 - i * i)},
      {"acos", Operation::Acos, 0, w * (1 - i * i)},
      {"atan", Operation::Atan, 0, w * (1 + i * i) * (1 + i * i)},
      {"exp", Operation::Exp, 0, w / std::exp(2 * i)},
      {"ln", Operation::Ln, 0, w * i * i},
      {"invert keeps", Operation::Invert, 0, w},
      {"subtract keeps", Operation::Subtract, 3, w},
      {"multiply", Operation::Multiply, 4, w / 16},
      {"power", Operation::Power, 3, w * i * i / (std::pow(i, 3) * std::pow(i, 3)) / 9},
      {"times x", Operation::TimesX, 0, w / 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = press({c.op, Uncertainties::Propagate, c.a}, points({i}, {w}, {2}));
    ASSERT_TRUE(std::holds_alternative<IntensitiesTransformed>(out));
    EXPECT_NEAR(std::get<IntensitiesTransformed>(out).W[0], c.want, 1e-12 * c.want);
  }
}

TEST(IntensityTransform, WeightBounds) {
  const struct {
    const char* name;
    Operation op;
    double i;
    double want;
  } cases[] = {
      {"sin where cos vanishes", Operation::Sin, std::acos(0.0), 1 / 0.0003},
      {"cos at 0", Operation::Cos, 0, 1 / 0.0003},
      {"tan where cos vanishes", Operation::Tan, std::acos(0.0), 1e-6},
      {"asin of 1 gets weight 0", Operation::Asin, 1, 0},
      {"acos of 1 at least 1e-6", Operation::Acos, 1, 1e-6},
      {"ln of a small value", Operation::Ln, 1e-4, 1e-6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = press({c.op, Uncertainties::Propagate}, points({c.i}));
    ASSERT_TRUE(std::holds_alternative<IntensitiesTransformed>(out));
    EXPECT_NEAR(std::get<IntensitiesTransformed>(out).W[0], c.want, 1e-9 * std::max(c.want, 1.0));
  }
}

TEST(IntensityTransform, TimesXTakesTheNextUsableX) {
  const auto out = press({Operation::TimesX, Uncertainties::Propagate}, points({1, 1, 1}, {9, 9, 9}, {0, 3, 0}));
  const auto& t = std::get<IntensitiesTransformed>(out);
  EXPECT_DOUBLE_EQ(t.W[0], 1.0) << "W(1) / X(2)^2";
  EXPECT_DOUBLE_EQ(t.W[1], 1.0);
  EXPECT_DOUBLE_EQ(t.W[2], 1.0) << "round to point 2";
}

// Where the propagation formula has no finite value the point keeps its weight.
TEST(IntensityTransform, WeightsStayFinite) {
  const struct {
    const char* name;
    IntensityRequest request;
    Points in;
    std::vector<double> W;
  } cases[] = {
      {"x * I with every X zero", {Operation::TimesX, Uncertainties::Propagate}, points({1, 2}, {3, 4}, {0, 0}),
       {3, 4}},
      {"whole power at a zero intensity", {Operation::Power, Uncertainties::Propagate, 2}, points({0, 2}, {3, 4}),
       {3, 4.0 * 4 / 4 / 4 / 4}},
      {"a squared underflows", {Operation::Multiply, Uncertainties::Propagate, 1e-200}, points({1}, {3}), {3}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto out = press(c.request, c.in);
    ASSERT_TRUE(std::holds_alternative<IntensitiesTransformed>(out));
    const auto& W = std::get<IntensitiesTransformed>(out).W;
    ASSERT_EQ(W.size(), c.W.size());
    for (std::size_t k = 0; k < W.size(); ++k) EXPECT_DOUBLE_EQ(W[k], c.W[k]) << k;
  }
}

TEST(IntensityTransform, PoissonAfterAnyOperation) {
  for (Operation op : {Operation::Invert, Operation::Multiply, Operation::Ln, Operation::Atan, Operation::Power}) {
    const auto out = press({op, Uncertainties::Poisson, 3}, points({0.5, 2, 40}, {7, 7, 7}));
    const auto& t = std::get<IntensitiesTransformed>(out);
    for (std::size_t k = 0; k < t.I.size(); ++k)
      EXPECT_DOUBLE_EQ(t.W[k], 1.0 / std::max(std::abs(t.I[k]), 1.0)) << static_cast<int>(op) << " " << k;
  }
}

TEST(IntensityTransform, NoPointsNothingToRefuse) {
  const auto out = press({Operation::Ln, Uncertainties::Propagate}, points({}));
  EXPECT_TRUE(std::get<IntensitiesTransformed>(out).I.empty());
}

}  // namespace
}  // namespace vexa
