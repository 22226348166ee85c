#pragma once

// The plot area in pixels, y counted up from the window bottom.

namespace vexa {

struct PLOTFRAME {
  bool operator==(const PLOTFRAME&) const = default;
  int IX0 = 0;     // left edge of the plot area
  int IY0 = 0;     // bottom edge of the plot area
  int IPLOTW = 0;  // width
  int IPLOTH = 0;  // height
  int IWINH = 0;   // client height of the graphics window
};

}  // namespace vexa
