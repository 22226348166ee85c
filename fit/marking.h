#pragma once

// The fit commands that prepare a fit on the plot: fit range and peaks marked with the mouse,
// deleting peaks, the background, the quick fit, moves of the shown range and redraws.

namespace vexa {

void markRangeEdge(int code);  // 'S' start, 'E' end of the fit range
void markPeaks();              // 'P'
void deleteLastPeak();         // 'X'
void deleteSelectedPeaks();    // 'c'
void markBackground();         // 'B'
void quickFit();               // -50, at the double-clicked X
void moveRange(int code);      // 77 ('M'), 179 right; 177, 178 left
void redrawCommand(int code);  // 84 ('T'), -84

}  // namespace vexa
