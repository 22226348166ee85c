#pragma once

// The view commands that change how the shown range is drawn or reported: the log axis, the
// publication layout and its PostScript file, the Y maximum during a mouse wait, the nearest
// data point, the intensity/area switch and the log-file switch.

namespace vexa {

// Runs one of them; false when code is not one of them.
bool displayCommand(int code);

}  // namespace vexa
