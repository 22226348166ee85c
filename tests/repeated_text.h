#pragma once

// A text written n times in a row: a line of one letter for the tests of cuts and limits.

#include <string>
#include <string_view>

namespace vexa::test {

inline std::string repeated(std::string_view text, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += text;
  return out;
}

}  // namespace vexa::test
