#pragma once

// The image input of the input command (formats 9 SPE, 10 Lynx, 11 FITS, 13 BMP): the
// header step, the image dialogs and window, the pixel step and the reduction to a
// spectrum (or to eight bands of rows as eight data sets).

#include "formats/image_headers.h"
#include "formats/openinfil.h"
#include "input/image_pixels.h"
#include "input/text_reader.h"

namespace vexa {

// How a step of the image input ends: Next goes on.
enum class ImageStep { Next, ReadError, Abandon, NewFile };

// The header step of format IFORM: the header read and put into the normal form (INFO(3)
// width, INFO(5) background flag, INFO(6) height), the image's pixels known to be in the file
// (ReadError otherwise, before anything is allocated), refusals shown through `message`.
ImageStep readImageHeader(ByteSource& src, int IFORM, ImageHeader& h, IMGINFO& INFO, const ImageMessage& message);

TextReadResult readImage(InputUnit& unit);

}  // namespace vexa
