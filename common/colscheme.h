#pragma once

// The colour scheme and the fixed colour table (COLORREF 0x00BBGGRR).

#include <array>
#include <cassert>

namespace vexa {

constexpr int colorRef(int r, int g, int b) { return r + 256 * g + 65536 * b; }

inline constexpr std::array<int, 14> kColorTab = {
    colorRef(255, 255, 255),  // White
    colorRef(0, 0, 0),        // Black
    colorRef(0, 0, 255),      // Blue
    colorRef(255, 0, 0),      // Red
    colorRef(0, 255, 0),      // Green
    colorRef(255, 255, 0),    // Yellow
    colorRef(255, 0, 255),    // Purple
    colorRef(0, 255, 255),    // Turquoise
    colorRef(128, 128, 128),  // Gray
    colorRef(176, 0, 0),      // Dark Red
    colorRef(0, 176, 0),      // Dark Green
    colorRef(176, 176, 0),    // Dark Yellow
    colorRef(176, 0, 176),    // Dark Purple
    colorRef(0, 176, 176),    // Dark Turquoise
};

// Entry k, 1..14.
constexpr int COLORTAB(int k) {
  assert(k >= 1 && k <= 14);
  return kColorTab[static_cast<std::size_t>(k - 1)];
}

struct COLSCHEME {
  bool operator==(const COLSCHEME&) const = default;
  int ISCHEME = 1;               // 1 black background, 2 white background
  int IBKCOL = COLORTAB(2);      // Black
  int IFGCOL = COLORTAB(1);      // White
  int IHICOL = COLORTAB(6);      // Yellow
  bool PLOTBW = false;           // everything black on white
};

}  // namespace vexa
