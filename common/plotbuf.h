#pragma once

// The polyline of the last data set drawn, for fast redraws.

#include "common/pixel_pair.h"
#include "common/vector1.h"

namespace vexa {

struct PlotBuffer {
  bool operator==(const PlotBuffer&) const = default;
  Vector1<PixelPair> PLOTBUF;  // room for 2 x NDATA pairs, allocated after every input
  int NPLOTBUF = 0;            // pairs in use; 0 when the set has a symbol type
};

}  // namespace vexa
