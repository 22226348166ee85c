#pragma once

// The set-up of the constrained fit functions 2, 3, 4 and 6: the separations (and intensity
// ratios) of the further peaks from the reference peak, typed or from the calculated spectrum.

namespace vexa {

enum class SetUpDialog { Separations = 110, SeparationsAndRatios = 231, FitFunction4 = 144 };

// Runs the dialog for `model` (3 or 7 with Separations, 4, 6) with C calculated lines in the
// range (ICSPFIRST..ICSPLAST). True when the table is set up for the fit.
bool constrainedSetUp(SetUpDialog dialog, int model, int C);

}  // namespace vexa
