#pragma once

// State of the PostScript writer between calls. The publication plot composes
// lines in LINE for FILLER and reads and sets the current line width.

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

namespace vexa {

struct PSSTATE {
  bool operator==(const PSSTATE&) const = default;
  static constexpr std::size_t kLineLength = 132;

  std::string fileName;       // without trailing blanks
  int nameState = 0;          // 0 no name yet, 999 set by NEWDEV, 1 opened
  int pageCount = 0;
  float pointsPerMm = 2.8346457f;
  float scale = 1.0f;         // the last factor given to FACTOR
  float lineWidth = 0.0f;     // millimetres; 0 is the thinnest line
  int fontNumber = 20;
  int fontSize = 12;          // points
  float charWidthRatio = 0.6f;
  std::array<char, kLineLength> LINE = blankLine();

  // LINE = text, blank-padded; a longer text is cut at the record width.
  void setLine(std::string_view text) {
    LINE.fill(' ');
    std::copy_n(text.begin(), std::min(text.size(), LINE.size()), LINE.begin());
  }

 private:
  static constexpr std::array<char, kLineLength> blankLine() {
    std::array<char, kLineLength> a{};
    a.fill(' ');
    return a;
  }
};

}  // namespace vexa
