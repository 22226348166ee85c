#pragma once

// Comparing file names without regard to letter case, for UTF-8 text: ASCII,
// Latin-1, Latin Extended-A, Greek and Cyrillic letters are folded; other
// characters and malformed bytes compare as they are.

#include <string>
#include <string_view>

namespace vexa {

// The text with every foldable capital replaced by its small letter.
std::string foldCase(std::string_view text);
bool equalIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vexa
