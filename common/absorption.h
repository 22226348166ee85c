#pragma once

namespace vexa {

// Absorption mode: peak heights are negative, peaks hang from the top.
struct AbsorptionMode {
  bool ABSORPTION = false;
};

}  // namespace vexa
