#include "common/sp.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(Sp, WidensSinglePrecisionConstants) {
  EXPECT_EQ(sp(0.1f), 0.10000000149011612);
  EXPECT_EQ(sp(0.001f), 0.0010000000474974513);
  EXPECT_EQ(sp(1.0f), 1.0);
}

}  // namespace
}  // namespace vexa
