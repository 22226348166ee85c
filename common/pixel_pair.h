#pragma once

#include <cstdint>

namespace vexa {

// One point of a polyline in window pixels, as the curve buffers hold it.
struct PixelPair {
  bool operator==(const PixelPair&) const = default;
  std::int32_t x = 0;
  std::int32_t y = 0;
};

}  // namespace vexa
