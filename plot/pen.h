#pragma once

// The graphics pen of the graphics window in plot pixels (y up from the window bottom).

namespace vexa {

// Window y of plot y: PLOTLIBH - y, within the 16-bit range.
int windowY(int y);

void MOVABS(int ix, int iy);
void DRWABS(int ix, int iy);

}  // namespace vexa
