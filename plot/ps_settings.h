#pragma once

// The dialogs "Plot to a Postscript File" and "Postscript - Dashed Lines", and the size of
// the plot area on the page that follows from them.

#include <string>
#include <string_view>

#include "common/publayout.h"
#include "common/pubsettings.h"

namespace vexa {

// The PostScript file name of a data file: its extension, in the file name only, becomes
// ".ps"; a name without one gets ".ps".
std::string psFileName(std::string_view dataFile);

// Estimated width in mm of a numeral of `chars` characters at character size n.
double numeralWidth(int chars, double n);

// The widest estimate of the Y numerals the layout puts on ticks from ylow to ytop (0 when
// none qualifies).
double widestYNumeral(const PUBLAYOUT& p, double ylow, double ytop, double n);

// PSAREAW and PSAREAH from the total size, less the room for numerals and labels.
void psArea(PUBSETTINGS& s, const PUBLAYOUT& p, double ylow, double ytop);

// The Y value at the top of the plot: YHIGH, or the top of the stack of shown sets.
double stackTop();

// The dialogs. 0: write the file; 1: cancelled.
int PS_DRIVE();

}  // namespace vexa
