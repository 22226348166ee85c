#pragma once

// The "Fit F&unc" commands on the program's windows: the polynomial fit of the plotted
// data, the generic functions, the X calibration from a peak file's reference lines and
// the centre of gravity. Each entry runs inside a command (the caller holds the command
// guard, as a menu callback through the command door does).

#include <string>

namespace vexa {

void polyDataFitMenu();  // "Fit a Polynomial to Spectral Data"
void nonSpecFuncMenu();  // "Non-spectral functions"
void subPolyRefMenu();   // "Polynomial Calibration from Peak List"
void subCogMenu();       // "Center-of-Gravity etc.", and "Fit &1/Repeat" after it

// Session command 52: the fit of the plotted data with the degree in the records.
void polyDataFitSession();


}  // namespace vexa
