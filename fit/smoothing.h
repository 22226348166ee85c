#pragma once

// Binomial smoothing of the working intensities: reversible over the shown channels (574),
// permanent over the whole set (575), and its undo with (74) or without (-74) a redraw.

#include <span>
#include <vector>

namespace vexa {

void smoothCommand();         // 574
void permanentSmoothing();    // 575
void unsmooth(bool redraw);   // 74, -74

// I (working points 1..size) as unsmooth() would leave them; the smoothing stays in force.
void unsmoothedView(std::span<double> I);

// One (1, 2, 1)/4 pass over y, the ends continued by their own values.
void binomialPass(std::vector<double>& y);

}  // namespace vexa
