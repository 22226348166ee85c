#pragma once

// The image input of the input command (formats 9 SPE, 10 Lynx, 11 FITS, 13 BMP): the
// header step, the image dialogs and window, the pixel step and the reduction to a
// spectrum (or to eight bands of rows as eight data sets).

#include "formats/image_headers.h"
#include "formats/openinfil.h"
#include "input/image_pixels.h"
#include "input/text_reader.h"

namespace vexa {

TextReadResult readImage(InputUnit& unit);

}  // namespace vexa
