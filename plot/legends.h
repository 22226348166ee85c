#pragma once

// Texts of the working layout around the plot: the set-name legend in the top text row, the
// limit rows under the plot and the rotated Y-axis labels.

#include <string>

namespace vexa {

// The names of the shown sets, centred over the frame (only while "**MULTI**" is loaded).
void drawSetNameLegend();

// The rows under the plot (channels, X range, calibrated X range, smoothing, active set) and
// the Y-axis labels.
void drawLimitTexts();

// The Y label of value v as written at the bottom (lower) or top of the axis, blank-padded
// and cut after its last non-blank character.
std::string yLimitLabel(double v, bool lower, bool logPlot);

}  // namespace vexa
