#pragma once

// Values derived from the calculated spectrum at its last drawing.

namespace vexa {

struct CSPDERIV {
  bool operator==(const CSPDERIV&) const = default;
  int ICSPFIRST = 0;        // first line in the shown range; -1 none
  int ICSPLAST = 0;         // last line in the shown range
  double CSPIMAX = 0.0;     // largest CSPI among them
  double CSPVOIGT0 = 0.0;   // K(0, y) for the current widths
  double CSPHALF = 0.0;     // half a channel for a histogram plot, else 0
  double CSPVRATIO = 0.0;   // Voigt y
  double CSPLORW = 0.0;     // squared Lorentz width
  double CSPSCALE = 0.0;    // CSPNORM / CSPIMAX
};

}  // namespace vexa
