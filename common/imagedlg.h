#pragma once

// Set before the image dialogs: where the image lies in the graphics window and
// which caption the dialogs get.

#include "common/array1.h"

namespace vexa {

struct IMAGEDLG {
  bool operator==(const IMAGEDLG&) const = default;
  Array1<int, 4> IMGRECT;  // left, top, right, bottom in window pixels
  int IDLGCAP = 0;         // caption code 10, 90-93, 111-116, 131-134, 201-204
};

}  // namespace vexa
