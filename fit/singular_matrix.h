#pragma once

// A singular matrix in a fit of the unconstrained functions: the user may try again with other
// common widths, reset the table, or edit all start values.

#include <string>

namespace vexa {

void singularMatrix();

// A width as its edit shows it: (1P,E13.5) below 1e-4 or above 1000, (F7.5) up to 1, else
// (F7.2).
std::string singularWidthText(double width);

}  // namespace vexa
