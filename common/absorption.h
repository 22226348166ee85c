#pragma once

namespace vexa {

// Absorption mode: peak heights are negative, peaks hang from the top.
struct AbsorptionMode {
  bool operator==(const AbsorptionMode&) const = default;
  bool ABSORPTION = false;
};

}  // namespace vexa
