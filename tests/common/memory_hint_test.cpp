#include "common/memory_hint.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace vexa {
namespace {

// The hint covers only whole huge pages inside the array: ranges that hold none, and the
// values of one that does, are left as they were.
TEST(MemoryHint, LeavesEveryRangeAndItsValuesAsTheyWere) {
  std::vector<double> big(5'000'000);
  for (std::size_t i = 0; i < big.size(); ++i) big[i] = static_cast<double>(i) * 0.5;
  preferHugePages(big.data() + 1, (big.size() - 1) * sizeof(double));
  preferHugePages(nullptr, 1 << 22);
  double one = 3.0;
  preferHugePages(&one, sizeof one);
  EXPECT_EQ(one, 3.0);
  for (std::size_t i = 0; i < big.size(); i += 4099) ASSERT_EQ(big[i], static_cast<double>(i) * 0.5) << i;
  big.push_back(1.0);
  EXPECT_EQ(big.back(), 1.0);
}

}  // namespace
}  // namespace vexa
