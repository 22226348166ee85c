#pragma once

// Free/fixed flags per fit parameter and the constraints of the
// fixed-separation models.

#include "common/array1.h"

namespace vexa {

constexpr int kMaxTerms = 4010;  // 10 background + 4 x 1000 peak parameters
constexpr int kMaxSep = 2000;

struct FIXSEP {
  bool operator==(const FIXSEP&) const = default;
  FIXSEP() { FIX.fill(1.0); }
  Array1<double, kMaxTerms> FIX;
  int NPF = 0;
  Array1<double, kMaxSep> SEP;
};

}  // namespace vexa
