#include "formats/transform/x_transform.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/records.h"

// One press of the X transformation as arithmetic: values, order, widths and refusals.

namespace vexa {
namespace {

struct Points {
  std::vector<double> X, I, W;
};

std::variant<XTransformed, Refusal> press(XRequest r, const Points& p) {
  return transformX(r, p.X, p.I, p.W);
}

XRequest request(Operation op, double a = 0, double XHIGH = 0) {
  XRequest r;
  r.op = op;
  r.a = a;
  r.XHIGH = XHIGH;
  return r;
}

XTransformed applied(const std::variant<XTransformed, Refusal>& out) {
  if (const auto* r = std::get_if<Refusal>(&out)) ADD_FAILURE() << r->text;
  return std::holds_alternative<XTransformed>(out) ? std::get<XTransformed>(out) : XTransformed{};
}

TEST(XTransform, MinusOneIsSortedBackWithIntensitiesAndWeights) {
  const Points p{{1, 2, 4}, {10, 20, 40}, {0.1, 0.2, 0.4}};
  const auto t = applied(press({Operation::Multiply, -1, 0, {}, 3, 0.5}, p));
  EXPECT_TRUE(t.resorted);
  EXPECT_EQ(t.X, (std::vector<double>{-4, -2, -1}));
  EXPECT_EQ(t.I, (std::vector<double>{40, 20, 10}));
  EXPECT_EQ(t.W, (std::vector<double>{0.4, 0.2, 0.1}));
  EXPECT_DOUBLE_EQ(t.FWHMC, 6) << "3 points wide before: spacing 1, after: 2";
  EXPECT_DOUBLE_EQ(t.FWHMLC, 1);
}

TEST(XTransform, SubtractTheMinimumThenZero) {
  const Points p{{5, 6, 8}, {1, 2, 3}, {1, 1, 1}};
  auto t = applied(press({Operation::Subtract, 5, 0, {}, 2, 2}, p));
  EXPECT_EQ(t.X, (std::vector<double>{0, 1, 3}));
  EXPECT_FALSE(t.resorted);
  EXPECT_DOUBLE_EQ(t.FWHMC, 2);
  t = applied(press({Operation::Subtract, 0, 0, {}, 2, 2}, {t.X, t.I, t.W}));
  EXPECT_EQ(t.X, (std::vector<double>{0, 1, 3}));
}

TEST(XTransform, CalibratedXHalvesTheWidths) {
  const Points p{{0, 2, 4}, {1, 2, 3}, {1, 1, 1}};
  const auto t = applied(press({Operation::Calibrated, 0, 0, [](double x) { return 100 + 0.5 * x; }, 1, 0.4}, p));
  EXPECT_EQ(t.X, (std::vector<double>{100, 101, 102}));
  EXPECT_DOUBLE_EQ(t.FWHMC, 0.5);
  EXPECT_DOUBLE_EQ(t.FWHMLC, 0.2);
}

TEST(XTransform, EqualNeighboursAreNotSortedAndTiesKeepTheirOrder) {
  // x^2 on (-1, 1, 2): equal neighbours stay as they are.
  auto t = applied(press(request(Operation::Power, 2), {{-1, 1, 2}, {1, 2, 3}, {1, 1, 1}}));
  EXPECT_FALSE(t.resorted);
  EXPECT_EQ(t.I, (std::vector<double>{1, 2, 3}));
  // x^2 on (-2, -1, 1, 2): (4, 1, 1, 4) sorted, the ties in their old order.
  t = applied(press(request(Operation::Power, 2), {{-2, -1, 1, 2}, {1, 2, 3, 4}, {5, 6, 7, 8}}));
  EXPECT_TRUE(t.resorted);
  EXPECT_EQ(t.X, (std::vector<double>{1, 1, 4, 4}));
  EXPECT_EQ(t.I, (std::vector<double>{2, 3, 1, 4}));
  EXPECT_EQ(t.W, (std::vector<double>{6, 7, 5, 8}));
}

// Without a first spacing before or after the press the widths stay as they were.
TEST(XTransform, WidthsWithoutASpacingStay) {
  const struct {
    const char* name;
    XRequest request;
    Points in;
  } cases[] = {
      {"one point", {Operation::Multiply, 2, 0, {}, 3, 4}, {{1}, {1}, {1}}},
      {"equal before", {Operation::Multiply, 2, 0, {}, 3, 4}, {{1, 1, 2}, {1, 1, 1}, {1, 1, 1}}},
      {"equal after", {Operation::Power, 2, 0, {}, 3, 4}, {{-1, 1, 2}, {1, 1, 1}, {1, 1, 1}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = applied(press(c.request, c.in));
    EXPECT_EQ(t.FWHMC, 3);
    EXPECT_EQ(t.FWHMLC, 4);
  }
}

TEST(XTransform, RefusalsGiveIndexAndX) {
  const std::string unchanged = "\rOperation canceled, data unchanged";
  const struct {
    const char* name;
    XRequest request;
    std::vector<double> X;
    Refusal refusal;
  } cases[] = {
      {"ln of 0", request(Operation::Ln), {1, 0, 2},
       {"Non-positive number found\r(index,x) =      2     0.000E+00" + unchanged, "Log Error"}},
      {"negative whole power of 0", request(Operation::Power, -2), {0, 1},
       {"Divide by zero at\r(index,x) =      1     0.000E+00" + unchanged, "Power Error"}},
      {"acos", request(Operation::Acos), {0.5, 1.25},
       {"Found absolut value larger than 1\r(index,x) =      2     1.250E+00" + unchanged, "Arccos Error"}},
      {"exp by the right edge", request(Operation::Exp, 0, 99.5), {0, 1},
       {"X-values are too large for this operation !", "Overflow"}},
      {"exp overflowing", request(Operation::Exp, 0, 50), {1, 710},
       {"X-values are too large for this operation !", "Overflow"}},
      {"power of zero", request(Operation::Power, 0), {1, 2}, {"A power of zero is not meaningful", "Power Error"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<double> ones(c.X.size(), 1.0);
    const auto out = transformX(c.request, c.X, ones, ones);
    ASSERT_TRUE(std::holds_alternative<Refusal>(out));
    EXPECT_EQ(std::get<Refusal>(out), c.refusal);
  }
}

TEST(XTransform, SameXOfSets) {
  const struct {
    const char* name;
    std::vector<int> npts;
    std::vector<std::pair<double, double>> ends;  // first and last X of each set
    bool want;
  } cases[] = {
      {"one set", {3}, {{0, 2}}, true},
      {"equal", {3, 3}, {{0, 2}, {0, 2}}, true},
      {"within 0.0001", {3, 3}, {{0, 2}, {0.00009, 2.00009}}, true},
      {"first apart", {3, 3}, {{0, 2}, {0.0002, 2}}, false},
      {"last apart", {3, 3}, {{0, 2}, {0, 2.0002}}, false},
      {"other count", {3, 2}, {{0, 2}, {0, 2}}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SETDATA s;
    const int n = static_cast<int>(c.npts.size());
    s.SETX.allocate(n, 3);
    s.SETNPTS.allocate(n);
    for (int j = 1; j <= n; ++j) {
      s.SETNPTS(j) = c.npts[static_cast<std::size_t>(j - 1)];
      s.SETX(j, 1) = c.ends[static_cast<std::size_t>(j - 1)].first;
      s.SETX(j, s.SETNPTS(j)) = c.ends[static_cast<std::size_t>(j - 1)].second;
    }
    EXPECT_EQ(sameXOfSets(s, n), c.want);
  }
}

TEST(TransformValues, FunctionListAndATexts) {
  EXPECT_EQ(functionEntry(1), " None");
  EXPECT_EQ(functionEntry(9), "   LN");
  EXPECT_EQ(functionNumber("  SIN"), 2);
  EXPECT_EQ(functionNumber("  EXP               "), 8);
  EXPECT_EQ(functionNumber("EXP"), 1) << "unmatched counts as None";
  const struct {
    double a;
    const char* text;
  } cases[] = {
      {12.7, "      12"}, {-12.7, "     -12"}, {2.5, " 2.50000"}, {1e-5, " 0.00001"},
      {0, "   0.000000E+00"}, {1e7, "10000000"}, {2e7, "   2.000000E+07"}, {5e-6, "   5.000000E-06"},
  };
  for (const auto& c : cases) EXPECT_EQ(aText(c.a), c.text) << c.a;
  EXPECT_EQ(countText(3), "Transformation number  3 done");
  EXPECT_EQ(countText(1000), "Transformation number*** done");
}

}  // namespace
}  // namespace vexa
