#pragma once

// The plot routine of the graphics window.

namespace vexa {

// Draws the plot according to IREDRAW with the Y requests ymax and ymin (0 and -9 mean
// automatic); both return the limits in use (logarithms on a log plot).
void DISHIS(double& ymax, double& ymin);

// Y at the top of the plot area in the last drawing (for the Y-axis labels).
double plotYTop();

// Y limits for the requests ymax, ymin over the shown channels, for band height H: sets
// ymax, ymin, YLOW, YHIGH and YSCALE, and returns Y top.
double plotYLimits(double& ymax, double& ymin, int H);

}  // namespace vexa
