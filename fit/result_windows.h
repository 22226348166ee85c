#pragma once

// The two views of a fit in the result window (unit 31): the residuals observed minus fitted
// with their error bars (600), and the table of all fitted peaks, "Total Fit Result" ('U').

#include <string>
#include <vector>

namespace vexa {

void residualPlot();  // 600
void totalResults();  // 'U'

// The records of the "Total Fit Result" window: two title lines, then one per peak.
std::vector<std::string> totalResultLines();

}  // namespace vexa
