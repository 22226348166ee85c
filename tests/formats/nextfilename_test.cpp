#include "formats/nextfilename.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

TEST(SeriesNames, NextFileName) {
  const struct {
    const char* core;
    int number;
    const char* ext;
    bool zeros;
    const char* name;
  } cases[] = {
      {"/d/run", 7, "spe", false, "/d/run-7.spe"},
      {"run", 123, "ext", false, "run-123.ext"},
      {"/m/spec", 12, "", true, "/m/spec-012.mps"},
      {"abcdefg", 5, "mps", true, "abcdefg-5.mps"},
      {"ab", 12345, "mps", true, "ab-12345.mps"},
  };
  for (const auto& c : cases) EXPECT_EQ(nextFileName(c.core, c.number, c.ext, c.zeros), c.name) << c.name;
}

}  // namespace
}  // namespace vexa
