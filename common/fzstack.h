#pragma once

// Zoom steps of the "Plot Fitted Functions" dialog.

#include "common/array1.h"

namespace vexa {

struct FZSTACK {
  bool operator==(const FZSTACK&) const = default;
  static constexpr int kDepth = 100;

  int NFZ = 0;
  Array1<int, kDepth> FZFIRST;
  Array1<int, kDepth> FZLAST;
  int RESIDOPEN = 0;  // 1 while the residual-plot window is open
};

}  // namespace vexa
