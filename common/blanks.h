#pragma once

// Fixed-length texts of the records are blank-padded; these take the blanks off and
// put them back.

#include <algorithm>
#include <string>
#include <string_view>

namespace vexa {

inline std::string_view trimRight(std::string_view s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

// Blanks taken off both ends.
inline std::string trimBoth(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  return first == std::string_view::npos ? std::string() : std::string(trimRight(s.substr(first)));
}

// s cut or blank-padded to n characters.
inline std::string padded(std::string_view s, std::size_t n) {
  std::string t(s.substr(0, std::min(s.size(), n)));
  t.resize(n, ' ');
  return t;
}

}  // namespace vexa
