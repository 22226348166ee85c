#pragma once

// The dialog "Publication Quality Plot": the screen layout of the publication plot.

namespace vexa {

// The screen size used for a size in points: the nearest of 6, 7, 8, 10 .. 20, 24 upward.
double CHECK_FONTW(int size);

// The working plot area and its frame band.
struct WorkingArea {
  int INORMW = 0, INORMH = 0, INORMX0 = 0, INORMY0 = 0, FRAMEOFF = 0;
};

// The publication plot area: the outer frame of length xlen (50 .. the enlarged working width)
// and aspect Y/X, shrunk to fit the enlarged working height, centred in it, inset by frame.
struct PubArea {
  int IPUBXLEN = 0;
  int IX0 = 0, IY0 = 0, IPLOTW = 0, IPLOTH = 0;
};
PubArea pubArea(const WorkingArea& w, int xlen, double aspect, int frame);

// Pixels the plot moves left so that a last X numeral of `length` characters fits.
int lastNumeralRoom(int length, int numSize, int frame);

// The dialog. 0 "Plot Screen", 2 "Postscript File", 1 "Cancel".
int SPUBPLOT();

}  // namespace vexa
