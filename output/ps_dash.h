#pragma once

// Dashed curves drawn with the pen: dashes of DASH and gaps of SPACE mm along
// the curve, the pattern running on around the vertices.

#include <span>

namespace vexa {

// W 0 keeps the current width. Lengths that are not positive draw the curve solid.
void DSHCRV(std::span<const float> x, std::span<const float> y, double dash, double space, float w);

}  // namespace vexa
