#pragma once

// The calculated spectrum over the data: the profile sum, the derived values of each drawing
// (CSPDERIV) and the drawing itself, handed to a pen so that no window is needed here.

#include <functional>
#include <span>

#include "common/pixel_pair.h"

namespace vexa {

struct CALCSPEC;
struct CSPDERIV;
struct PLOTSCALE;
struct Records;

// Where CSPPLOT draws: the colour, bars in plot pixels (y up from the window bottom) and the
// profile as one polyline in window pixels (y down).
struct CspPen {
  std::function<void(int colorRef)> color;
  std::function<void(int x, int yBase, int yTop)> bar;
  std::function<void(std::span<const PixelPair>)> polyline;
};

// Draws, erases (ICSPERASE 1) or draws again (-1) the calculated spectrum of the records;
// ICSPERASE is 0 afterwards.
void cspPlot(const CspPen& pen);

// The profile sum at X with the values of the last drawing.
double CSPFUNC(double X);

// "Use Default": the strongest line in range half way up the plot.
double cspDefaultNorm(const PLOTSCALE& ps, bool absorption);

// Line i's profile at distance d from its centre, height A.
double cspProfile(const CALCSPEC& cs, const CSPDERIV& cd, double A, double d);

inline constexpr int kMaxCspPoints = 10001;

// With all sets shown: the pixel height of a set's band and the offset of the active set's.
struct CspBand {
  int height = 0;
  int offset = 0;
};
CspBand cspBand(const Records& r);

}  // namespace vexa
