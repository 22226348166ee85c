#pragma once

// The curve buffer of the fitted curves: two pixel pairs per pixel column of
// the graphics window, allocated once at start.

#include "common/pixel_pair.h"
#include "common/vector1.h"

namespace vexa {

struct CurveBuffer {
  bool operator==(const CurveBuffer&) const = default;
  Vector1<PixelPair> PIXBUF;  // 2 x IWINWPX points
};

}  // namespace vexa
