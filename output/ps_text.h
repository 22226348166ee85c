#pragma once

// Texts with markup: "<U>" "</U>" superscript, "<D>" "</D>" subscript,
// "<G>" "</G>" Greek, "<H>" "</H>" stacked indices; "!" ends a text.

#include <string_view>

#include "output/ps_file.h"

namespace vexa {

// PSINIT, then the procedures that interpret the markup.
PsStatus P_PSINIT(bool portrait);
// X, Y in inches from the origin; HGT the character height in mm; TEXT Latin-1
// bytes, of which the first N are drawn; XC 0 starts, 0.5 centres, 1 ends the
// text at the point.
void SRENDER(float x, float y, float hgt, std::string_view text, float ang, int n, float xc);

}  // namespace vexa
