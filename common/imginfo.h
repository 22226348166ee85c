#pragma once

// The image-header words that the image readers fill; for bitmap, FITS and SPE
// word 3 ends up as the width and word 6 as the height.

#include <cstdint>

#include "common/array1.h"

namespace vexa {

using IMGINFO = Array1<std::int32_t, 20>;

}  // namespace vexa
