#pragma once

// The small XY plotter of the result window (unit 31): a frame with ten tick intervals and
// its four limits, then points one call at a time as error-bar crosses, vertical lines, a
// connected line or steps, from the record PLOT31.

namespace vexa {

// MODE 1 plots (X, Y) with uncertainties DX, DY (style 2: DY is the second Y value); MODE -1
// starts a new series; any other MODE clears the window and draws the frame.
void TXP31(int MODE, double X, double Y, double DX, double DY);

// The pen of unit 31 in pixels counted up from the window bottom.
void MOVABS31(int IX, int IY);
void DRWABS31(int IX, int IY);

}  // namespace vexa
