#pragma once

// Fitted curves over the plot: one curve's value (GFUNCS), its drawing into the graphics
// window or its dump (DRAWF2), the marks of the curves on the screen, and the redraws that
// draw the marked curves again (CLEAR02). Curves may be drawn from any thread.

#include <functional>

namespace vexa {

// Value of curve WHICH at X (input X units): k >= 1 peak k on the background, 0 the
// background, -1 the total, -2 the last orthogonal polynomial, -3..-10 a generic function,
// -100 the calculated spectrum.
double GFUNCS(double X, int WHICH);

// Receives a dumped curve: its section header, then its points (calibrated x, y).
class CurveDumpSink {
 public:
  virtual ~CurveDumpSink() = default;
  virtual void header(int which) = 0;
  virtual void point(double x, double y) = 0;
};

// Draws curve WHICH over the plot and marks it; with CURVEDUMP set it writes the curve to
// `sink` instead (nothing without a sink) and marks nothing.
void DRAWF2(int WHICH, CurveDumpSink* sink = nullptr);

// Forgets which curves are on the screen.
void CLEARVIS();

// MODE 0 full redraw without curves; 2 full redraw, -2 data only, -3 data and calculated
// spectrum, each followed by the marked curves; any other mode only the marked curves.
void CLEAR02(int MODE);

// The calculated spectrum's value (curve -100); 0 until that part installs it.
std::function<double(double)>& CSPFUNC();

// Installs CLEARVIS and CLEAR02 in the plot's hooks.
void useCurves();

}  // namespace vexa
