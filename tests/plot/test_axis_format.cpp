// Edit descriptors and numerals of axis numbers.

#include <gtest/gtest.h>

#include "plot/axis_format.h"

namespace vexa {
namespace {

TEST(FMTSETX, DescriptorsForAxisLimits) {
  struct Case {
    const char* name;
    double low, high;
    int modeIn;
    const char* format;
    int mode;
  } cases[] = {
      {"integer digits", 5, 95, 0, "(I2)      ", -1},
      {"decimals below one", 0.5, 0.6, 0, "(F4.3)    ", 4},
      {"decimals above one", 1234.5, 1234.55, 0, "(F8.3)    ", 8},
      {"one column for the sign", -3, 5, 0, "(I2)      ", -1},
      {"more than seven digits", 0, 2e7, 0, "(1PE14.7) ", 14},
      {"negative range gives exponents", -50, -10, 0, "(1PE14.7) ", 14},
      {"bare descriptor", 5, 95, -2, "I2        ", -1},
      {"bare exponent", 0, 2e7, -2, "1PE14.7   ", 14},
      {"too fine a difference", 0.5, 0.5, 0, "(1PE14.7) ", 14},
  };
  for (const Case& c : cases) {
    int mode = c.modeIn;
    std::string f;
    FMTSETX(c.low, c.high, mode, f);
    EXPECT_EQ(f, c.format) << c.name;
    EXPECT_EQ(mode, c.mode) << c.name;
  }
}

TEST(TNUMERAL, NumeralsAndWhereTheyStart) {
  struct Case {
    const char* name;
    double value;
    int decimals, eflag;
    const char* shown;
    int first;
  } cases[] = {
      {"half up", 2.5, 0, 0, "3", 20},
      {"half away from zero", -2.5, 0, 0, "-3", 19},
      // Tick values of a Y axis from 0 to 2619 in four intervals, and their negatives.
      {"three quarters up", 654.75, 0, 0, "655", 18},
      {"a half up", 1309.5, 0, 0, "1310", 17},
      {"a quarter down", 1964.25, 0, 0, "1964", 17},
      {"negative three quarters", -654.75, 0, 0, "-655", 17},
      {"negative half", -1309.5, 0, 0, "-1310", 16},
      {"minus a half", -0.5, 0, 0, "-1", 19},
      {"one decimal", 12.5, 1, 0, "12.5", 17},
      {"exponent", 12345.0, 2, 1, "1.23E+04", 13},
  };
  for (const Case& c : cases) {
    std::string t;
    int first = 0, length = 0;
    TNUMERAL(t, first, length, c.value, c.decimals, c.eflag);
    EXPECT_EQ(first, c.first) << c.name;
    EXPECT_EQ(length, 21 - c.first) << c.name;
    EXPECT_EQ(t.substr(static_cast<std::size_t>(first - 1)), c.shown) << c.name;
  }
}

TEST(TNUMERAL, OtherDecimalsKeepTheText) {
  std::string t = "              abcdef";
  int first = 0, length = 0;
  TNUMERAL(t, first, length, 7.0, 10, 0);
  EXPECT_EQ(t, "              abcdef");
  EXPECT_EQ(first, 15);
  EXPECT_EQ(length, 6);
}

}  // namespace
}  // namespace vexa
