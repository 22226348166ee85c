#pragma once

// Set colours of the two colour schemes and the colour routines of the plot.

#include <optional>

namespace vexa {

// COLORTAB index of colour number icol (1..) under scheme 1 or 2; nothing for icol < 1 or
// another scheme.
std::optional<int> setColourIndex(int icol, int scheme);

// The COLORREF of colour number icol under the current scheme, when there is one.
std::optional<int> setColour(int icol);

struct PsColour {
  float r = 0.0f, g = 0.0f, b = 0.0f;
};
// The PostScript fractions of colour number icol under scheme 1 or 2.
std::optional<PsColour> psSetColour(int icol, int scheme);

// Target 1 the text colour, 2 the drawing colour of the graphics window, 3 the PostScript
// colour. Anything else sets nothing.
void QSETCOLOR(int icol, int target);

// Colour of new text-panel lines.
int QSETCOLOR2();
// Colour of highlighted text-panel lines.
int QSETCOLOR1();

}  // namespace vexa
