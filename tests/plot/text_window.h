#pragma once

// The graphics window's text cells for tests of texts written by row and column.

#include <string>

#include "common/records.h"
#include "platform/surface.h"
#include "platform/textgrid.h"

namespace vexa::test {

// Unit 0 as a window of w x h pixels in cells of charw x rowh, cleared to black.
inline Surface& textWindow(int w, int h, int charw, int rowh) {
  Surface& s = surface(0);
  s.resize(w, h);
  s.setCellSize(charw, rowh);
  s.setTextGrid(w / charw, h / rowh);
  s.setBkColorRGB(0);
  s.clear();
  records().winmetrics.ICOLS = w / charw;
  return s;
}

// Column (from 1) where text starts in row, or 0.
inline int columnOf(int row, const std::string& text) {
  const auto at = textRow(0, row).find(text);
  return at == std::string::npos ? 0 : static_cast<int>(at) + 1;
}

// Colour of the first glyph pixel in cell (row, col) that is not the background.
inline ColorRef inkAt(int row, int col) {
  Surface& s = surface(0);
  const int cw = s.cellWidth(), rh = s.cellHeight();
  for (int y = (row - 1) * rh; y < row * rh; ++y)
    for (int x = (col - 1) * cw; x < col * cw; ++x)
      if (s.getPixel(x, y) != s.bkColorRGB()) return s.getPixel(x, y);
  return kNoPixel;
}

}  // namespace vexa::test
