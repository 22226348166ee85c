#pragma once

// The view commands of the session routine: the shown X range, the Y maximum, the log axis,
// the publication layout and its PostScript file, the intensity/area switch, the log switch,
// and the two mouse actions (nearest point, quick fit).

#include "common/sp.h"

namespace vexa {

// RCH1 set to this asks code 15 for the full range ("Use &X-units" left empty).
inline constexpr double kFullRangeRequest = -sp(9.99e30f);

// Runs view command code; false when code is not one of them.
bool viewCommand(int code);

// The two steps the commands share.
void takeBackSmoothing();  // the unsmoothed intensities back, without redrawing
void automaticY();         // automatic Y maximum (and minimum for absorbing sets)

}  // namespace vexa
