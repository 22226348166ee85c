#pragma once

// Request and result of the mouse selections, window pixels from the top left.

#include "common/array1.h"

namespace vexa {

struct SELRECT {
  bool operator==(const SELRECT&) const = default;
  int ISELCOLOR = 0;        // outline colour
  Array1<int, 4> ISELAREA;  // allowed area x1, y1, x2, y2
  Array1<int, 4> ISELRES;   // chosen rectangle, or the two lines in 2 and 4
};

}  // namespace vexa
