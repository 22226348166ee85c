#pragma once

// Forgetting the fit state, and the area of a fitted peak.

namespace vexa {

// Empties the peak table and sets the fit range to the shown range (the active set's range
// when several sets are shown).
void RESET();
// The same, keeping the fit range.
void RESET2();
// Area of peak K and its uncertainty in intensity x channels; A and DA stay as passed for
// models above 13.
void AREA(int K, double& A, double& DA);

}  // namespace vexa
