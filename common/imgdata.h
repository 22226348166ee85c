#pragma once

// The pixels of the image being reduced to a spectrum, in single precision:
// IMGDATA(column, row), row 1 the top row of the picture.

#include "common/matrix1.h"

namespace vexa {

struct ImageData {
  bool operator==(const ImageData&) const = default;
  Matrix1<float> IMGDATA;  // (1:W, 1:H)
};

}  // namespace vexa
