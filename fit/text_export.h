#pragma once

// Command 'O': the plotted data, the fitted curves on the screen and the calculated spectrum
// written as columns of numbers into a text file, whole or not at all.

#include <string>

namespace vexa {

// The label record of a dumped curve.
std::string dumpLabel(int which);

void textExport();

}  // namespace vexa
