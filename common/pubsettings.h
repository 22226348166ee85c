#pragma once

// Values of the dialog "Plot to a Postscript File", lengths in millimetres.
// Dash and gap lengths: entries 1..150 data sets, 151 fitted functions,
// 152 calculated spectrum.

#include <string>

#include "common/array1.h"
#include "common/sp.h"

namespace vexa {

struct PUBSETTINGS {
  bool operator==(const PUBSETTINGS&) const = default;
  static constexpr int kDashEntries = 152;

  PUBSETTINGS() {
    DASHLEN.fill(1.0);
    SPACELEN.fill(1.0);
  }

  bool PSFUNC = false;       // add the fitted functions shown on the screen
  bool PSCALC = false;       // add the calculated spectrum
  bool PSLANDSCAPE = false;
  std::string PSFILE = "****";  // "****": no name chosen yet
  double PSAREAW = 0.0, PSAREAH = 0.0;
  double PSX0 = 20.0, PSY0 = 25.0;
  double PSXSCALE = 0.0, PSYSCALE = 0.0;
  double PSFRAME = 4.0;
  double PSSHORTTIC = 1.0;
  double PSLONGTIC = 2.0;
  double PSSYMBOL = 1.0;
  int IPSLABFONT = 19;
  int IPSLABSIZE = 12;
  int IPSNUMFONT = 20;
  int IPSNUMSIZE = 10;
  int IPSTXTFONT = 20;
  double PSLWFRAME = 0.25;
  double PSLWGRAPH = sp(0.15f);
  int IPSYNUMVERT = 0;       // 1 Y numerals written vertically
  double PSLWFUNC = sp(0.15f);
  bool PSBW = true;          // black and white
  double PSLWCALC = sp(0.15f);
  double PSTOTALH = 120.0;
  double PSTOTALW = 160.0;
  bool PSFUNCDASH = false;
  bool PSCALCDASH = false;
  Array1<double, kDashEntries> DASHLEN;
  Array1<double, kDashEntries> SPACELEN;
};

}  // namespace vexa
