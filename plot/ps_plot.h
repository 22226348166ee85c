#pragma once

// The PostScript plot of the shown data: pass 1 opens the file and draws the frame, axes,
// numerals and labels; pass 2 the data sets, the plot texts and the curves.

#include <string>
#include <string_view>

namespace vexa {

// Where the plot lies on the page, in mm, fixed by pass 1 for pass 2 and the curves.
struct PsGeometry {
  double x0 = 0, y0 = 0;  // lower-left corner of the inner plot area
  double w = 0;           // width of the inner plot area
  double h = 0;           // height of one set's band (of the whole area for one set)
  double ylo = 0;         // Y at the bottom edge
  double ys = 0;          // mm per Y unit
  double ytop = 0;        // Y at the top of the whole stack
  double yt = 0;          // top edge of the first set's band
  double xs = 0;          // mm per X unit
  double L = 0, B = 0, R = 0, T = 0;  // frame lines
  double n = 0, l = 0;    // numeral and label character sizes
};

// The geometry of the current records.
PsGeometry psGeometry();

// Pass 2 when ipass is 2, else pass 1; pass 1 returns the reason the file could not be
// opened (empty when it was), and then nothing is drawn.
std::string PS_PLOT(int ipass);

// A text with markup at (x, y) mm, size in points, angle in degrees, frac 0 start,
// 0.5 centre, 1 end at the point. Latin-1 text goes as it is; UTF-8 reaches the file as Latin-1 ("?" for others).
void PS_TITLE(std::string_view text, int size, double x, double y, double angle, double frac);

// One fitted curve (curve code of GFUNCS) or the calculated spectrum (-100) into the page.
void DRAWF2_PS(int which);

}  // namespace vexa
