#pragma once

// Redraw mode, fit keeping, curve dumping and the last click positions.

namespace vexa {

struct PlotControl {
  bool operator==(const PlotControl&) const = default;
  int IREDRAW = 0;          // >= 0 full redraw, -2 data only, -3 keep the drawn curves
  int KEEPFIT = 0;          // 1 while the input routine redraws: keep the fit state
  bool CURVEDUMP = false;   // curves go to the text export instead of the screen
  double XCLICK = 0.0;      // X of the last left click in the plot
  double XDCLICK = 0.0;     // X of the last double click in the plot
  int IXDCLICK = 0, IYDCLICK = 0;  // its window pixels
};

}  // namespace vexa
