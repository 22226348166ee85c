#pragma once

// The small XY plotter of the residual window.

namespace vexa {

struct PLOT31 {
  bool operator==(const PLOT31&) const = default;
  double XS31 = 0.0, YS31 = 0.0;  // pixels per X and Y unit
  double X31LO = 0.0, X31HI = 0.0, Y31LO = 0.0, Y31HI = 0.0;
  int ERRKIND31 = 0;  // error bars: 0 none, 1 Y, 2 X, 3 both
  int STYLE31 = 0;    // 1 cross, 2 vertical line, 3 connected line, other steps
  int WINH31 = 0;
  int X31ORG = 0, Y31ORG = 0, W31 = 0, H31 = 0;
  int FMT31 = 0;      // 1 narrow limit numbers
  int WINW31 = 0;
  int ROWS31 = 0, COLS31 = 0;
  int rowHeight = 0, charWidth = 0, fontWord = 0;  // window configuration
};

}  // namespace vexa
