#pragma once

// The graphics window's back buffer read as the display would hand a rectangle of it over:
// pixel rows bottom-up at the display's colour depth.

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/surface.h"

namespace vexa {

// The display's colour depth in bits per pixel; 0 when there is no screen.
int GET_COMPUTER_COLOR();
// Tests: pretend another depth; nullopt returns to the real one.
void setDisplayDepthOverride(std::optional<int> bits);

struct ScreenCapture {
  int width = 0;
  int height = 0;
  int depth = 0;  // 8, 16, 24 or 32
  // Depth 8: 256 entries of blue, green, red, 0 for the pixels' indexes.
  std::vector<std::uint8_t> palette;
  // Rows bottom-up, each padded to 4 bytes: 32 blue, green, red, 0; 24 blue, green, red;
  // 16 little-endian words of 5 bits each, red in bits 10-14, green 5-9, blue 0-4;
  // 8 palette indexes.
  std::vector<std::uint8_t> pixels;
};

// The 5-bit channel of a 16-bit display for an 8-bit one.
int channel5(int c);

// Unit 0's pixels from (x1, y1) to (x2, y2), corners included, y from the top; pixels beyond
// the buffer read as its background. depth: 8, 16, 24 or 32.
ScreenCapture captureRect(int x1, int y1, int x2, int y2, int depth);

}  // namespace vexa
