#include "input/free_fields.h"

#include <gtest/gtest.h>

namespace vexa::detail {
namespace {

TEST(FreeFields, SeparatorsAndSlash) {
  EXPECT_EQ(freeFields("  1.5, 2\t3 / 4"), (std::vector<std::string>{"1.5", "2", "3"}));
  EXPECT_EQ(freeFields("'F13.4' x"), (std::vector<std::string>{"F13.4", "x"}));
  EXPECT_TRUE(freeFields("   ").empty());
}

TEST(FreeFields, Numbers) {
  struct Row {
    const char* text;
    bool ok;
    double value;
  } rows[] = {{"1", true, 1.0},         {"-2.5", true, -2.5},  {".5", true, 0.5},
              {"3.E4", true, 3e4},      {"1.0D-3", true, 1e-3}, {"+7e2", true, 700.0},
              {"nan", false, 0},        {"inf", false, 0},      {"1e999", false, 0},
              {"1.5abc", false, 0},     {"e5", false, 0},       {".", false, 0},
              {"1e", false, 0},         {"--1", false, 0}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.text);
    const auto v = freeReal(r.text);
    EXPECT_EQ(v.has_value(), r.ok);
    if (r.ok && v) {
      EXPECT_DOUBLE_EQ(*v, r.value);
    }
  }
  EXPECT_EQ(freeInteger("-12"), -12);
  EXPECT_FALSE(freeInteger("4.0"));
  EXPECT_FALSE(freeInteger("99999999999"));
}

TEST(FreeFields, ReadsOfNValues) {
  std::vector<double> v;
  EXPECT_EQ(freeReals("1 2", v, 3), FreeStatus::Short);
  EXPECT_EQ(freeReals("1 x 3", v, 3), FreeStatus::Bad);
  EXPECT_EQ(freeReals("1 2 3 junk", v, 3), FreeStatus::Ok);
  EXPECT_EQ(v, (std::vector<double>{1, 2, 3}));
}

}  // namespace
}  // namespace vexa::detail
