#pragma once

// Geometry of the graphics window, chosen from the screen at start.

namespace vexa {

struct WINMETRICS {
  bool operator==(const WINMETRICS&) const = default;
  int IWINWPX = 0;  // width in pixels
  int IWINHPX = 0;  // client height in pixels
  int IROWS = 0;    // text rows
  int ICOLS = 0;    // text columns
  int IROWH = 0;    // row height, 14 or 16
  int ICHARW = 0;   // character width, 7 or 8
  int IFONTSZ = 0;  // character width in the high 16 bits, row height in the low
  // Beside the record:
  int SMALLFONT = 0;       // 1: the caption font is small, use the small templates
  int PLOTLIBH = 0;        // copy of IWINHPX for the pen routines
  bool FONTFAIL = false;   // no screen fonts were found
};

}  // namespace vexa
