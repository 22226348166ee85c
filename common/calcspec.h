#pragma once

// The calculated spectrum: a line list drawn over the data as bars or as a sum
// of profiles.

#include <string>

#include "common/pixel_pair.h"
#include "common/vector1.h"

namespace vexa {

struct CALCSPEC {
  bool operator==(const CALCSPEC&) const = default;
  bool CSPDEFNORM = false;  // "Use Default": CSPNORM follows the plot's Y range
  int NCSPPTS = 0;          // points of CSPCURVE in use
  int ICSPQUAL = 0;         // 0 "Normal", 1 "Best"
  int ICSPPROF = 0;         // 0 Gauss, 1 Lorentz, 2 Voigt
  int ICSPERASE = 0;        // 0 compute and draw, 1 erase, -1 draw the kept curve
  int NCSPPEAK = 0;         // lines in CSPX and CSPI
  int ICSPMODE = 0;         // 0 not drawn, 1 bars, 2 profile, 3 both
  int ICSPTYPE = -1;        // -1 none loaded, 1 free format, 2 Cowan, 3 HTRANS
  double CSPFWHML = 1.0;    // Lorentz FWHM in X units of the plot
  double CSPFWHMG = 1.0;    // Gauss FWHM in X units of the plot
  double CSPNORM = 0.0;     // plotted height of the strongest line in range
  double CSPBCG = 0.0;      // constant added to the profile
  double CSPB = 0.0;        // X(plot) = CSPA + CSPB X(input)
  double CSPA = 0.0;
  std::string CSPFILE;      // path of the line list

  Vector1<double> CSPX;        // line positions, ascending
  Vector1<double> CSPI;        // relative intensities
  Vector1<PixelPair> CSPCURVE; // IWINWPX points of the last profile drawn
};

}  // namespace vexa
