#pragma once

// The shown X range and the redraw of the graphics window.

namespace vexa {

// Applies RCH1/RCH2 (or XLOW/XHIGH when XUNITS = 1), redraws, and resets the fit state
// unless KEEPFIT.
void ZORLIM();

// Redraws the graphics window according to IREDRAW, then the plot with copies of the
// Y requests. The whole redraw reaches the window as one change.
void ZORHIS();

// Equal X edges have no scale: they are moved two round units either side of the point, so
// that the end labels, which print the edges, read the true edges of the plot.
void widenEqualEdges(double& low, double& high);

// PLOTFRAME of the working layout from WINMETRICS and the frame band.
void setWorkingPlotFrame();

}  // namespace vexa
