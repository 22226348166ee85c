#pragma once

// Plot type of each data set and the symbol settings.

#include "common/array1.h"
#include "common/setstate.h"

namespace vexa {

struct PlotTypes {
  bool operator==(const PlotTypes&) const = default;
  int ISYMSIZE = 3;      // symbol size in pixels
  bool EXCLOUT = true;   // points outside the Y range are left out
  Array1<int, kMaxSets> IPLOTTYPE;  // 0 histogram .. 14
};

}  // namespace vexa
