#include "input/format_table.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(FormatTable, PositionsAndCodesAreInverse) {
  const int codeAtPosition[] = {5, 14, 7, 6, 9, 8, 11, 13, 10, 1, 2, 3, 4, 12};
  for (int pos = 1; pos <= 14; ++pos) {
    SCOPED_TRACE(pos);
    const auto f = formatByPosition(pos);
    ASSERT_TRUE(f);
    EXPECT_EQ(f->code, codeAtPosition[pos - 1]);
    EXPECT_EQ(formatByCode(f->code)->position, pos);
  }
  EXPECT_EQ(formatByCode(8)->position, 6);
  EXPECT_FALSE(formatByCode(0));
  EXPECT_FALSE(formatByCode(15));
  EXPECT_FALSE(formatByPosition(0));
}

TEST(FormatTable, DefaultExtensions) {
  const char* ext[] = {"zor", "dat", "dat", "dat", "dat", "vxbin", "dat",
                       "mps", "spe", "dat", "fits", "dat", "bmp", "csv"};
  for (int code = 1; code <= 14; ++code) EXPECT_EQ(formatByCode(code)->defaultExtension, ext[code - 1]);
}

}  // namespace
}  // namespace vexa
