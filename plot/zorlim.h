#pragma once

// The shown X range and the redraw of the graphics window.

namespace vexa {

// Applies RCH1/RCH2 (or XLOW/XHIGH when XUNITS = 1), redraws, and resets the fit state
// unless KEEPFIT.
void ZORLIM();

// Redraws the graphics window according to IREDRAW, then the plot with copies of the
// Y requests. The whole redraw reaches the window as one change.
void ZORHIS();

// Equal X edges have no scale: they are moved apart symmetrically by half an X unit, or
// by as much more as it takes for the edges to differ at this magnitude.
void widenEqualEdges(double& low, double& high);

// PLOTFRAME of the working layout from WINMETRICS and the frame band.
void setWorkingPlotFrame();

}  // namespace vexa
