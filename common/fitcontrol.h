#pragma once

// Iteration control of the fit driver, peak-search constants and the
// generic-function fields.

#include "common/array1.h"
#include "common/sp.h"

namespace vexa {

struct FITCONTROL {
  bool operator==(const FITCONTROL&) const = default;
  FITCONTROL() {
    PFPARAM(1) = 1.0;
    PFPARAM(2) = 10.0;
    PFPARAM(3) = sp(0.1f);
    PFPARAM(4) = 4.0;
    PFPARAM(5) = 0.0;
    NSPFFREE.fill(1);
    NSPFUSE.fill(true);
  }
  int MAXITER = 10;
  double CONVFAC = 5.0;
  Array1<double, 5> PFPARAM;
  int FWHMCH = 4;
  int NSPFNTERMS = 5;
  int NSPFNFREE = 5;
  Array1<double, 5> NSPFPAR;
  Array1<int, 5> NSPFFREE;
  Array1<bool, 5> NSPFUSE;
};

}  // namespace vexa
