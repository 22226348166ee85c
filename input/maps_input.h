#pragma once

// The MAPS input of the input command (format 8): the header, the dialog "MAPS Input
// Format", the bias file, the frames, bias subtraction and weights, and the exposures
// as data sets.

#include "formats/openinfil.h"
#include "input/text_reader.h"

namespace vexa {

TextReadResult readMaps(InputUnit& unit);

}  // namespace vexa
