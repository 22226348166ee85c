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

// The background from the smallest (absorption: largest) binomial sum of the shown channels.
double estimateBackground();
// That estimate into BCGCONST and BCG(1), with the intensity limit 10% of the way to the plot's
// far edge; returns it.
double takeBackgroundEstimate();
// The prompt of a mouse wait in the status line, and the wait for one click into XMOUSE and
// YMOUSE (data units); the click kind, 0 when none came.
void setPrompt(const char* prompt);
// The colour of marker lines: black on a black-and-white plot, else the foreground.
int foreground();
int waitClick();

}  // namespace vexa
