#pragma once

// The fit engine's window requests served by the program's own windows: the busy
// cursor on the graphics window, the status line and the "Set fixed parameters
// free" notice (dialog 164).

#include "engine/fit_hooks.h"

namespace vexa {

FitHooks windowFitHooks();

}  // namespace vexa
