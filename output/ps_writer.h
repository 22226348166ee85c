#pragma once

// Private to the PostScript writer: the open stream and the line helpers that
// every primitive composes its output with.

#include <string>
#include <string_view>

#include "common/psstate.h"
#include "output/ps_file.h"

namespace vexa::ps {

PSSTATE& state();

// A line composed as LINE would hold it, written through the FILLER rules.
void writeLine(std::string_view composed);
// A line written exactly as given (free-format lines of the text procedures).
void writeRaw(std::string_view line);
// True while a file is open and no write has failed.
bool writing();

// Points in eight columns with two decimals; values the field cannot hold with
// a leading blank get a blank and as many columns as they need.
std::string coord(float points);
// Millimetres to points, in single precision.
float points(float mm);

// "Slw0" for a width below 0.00001 mm in magnitude, else the width and " Slw".
void writeWidth(float width);

// The end of the page, YRPLOT(X, Y, 999).
PsStatus endPage();

}  // namespace vexa::ps
