#pragma once

#include "engine/fit_hooks.h"

namespace vexa {

// Orders the peak table by position. FLAG 2 also moves the Lorentz widths and
// K(0, y) of the Voigt models with per-peak widths; any other value acts as 1.
// A reordering frees the per-peak FIX flags (not in models 3 and 4) and, when
// one of them was fixed, shows the notice once.
void SORT(int FLAG, FitHooks& hooks);

}  // namespace vexa
