#pragma once

// Which fitted curves are on the screen, by curve code MINMODEL..1000.

#include <array>
#include <cassert>
#include <cstddef>
#include "common/fitmodel.h"

namespace vexa {

struct CURVEVIS {
  bool operator==(const CURVEVIS&) const = default;
  static constexpr int kMaxCode = 1000;

  // ICURVIS(k) is 1 when curve code k has been drawn since the last clearing.
  struct Flags {
    bool operator==(const Flags&) const = default;
    std::array<int, kMaxCode - MINMODEL + 1> v{};
    int& operator()(int k) {
      assert(k >= MINMODEL && k <= kMaxCode);
      return v[static_cast<std::size_t>(k - MINMODEL)];
    }
    int operator()(int k) const {
      assert(k >= MINMODEL && k <= kMaxCode);
      return v[static_cast<std::size_t>(k - MINMODEL)];
    }
  };

  Flags ICURVIS;
  bool CURVESON = false;  // some fitted curve is on the screen
};

}  // namespace vexa
