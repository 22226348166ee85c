#pragma once

// The most recent weighted orthogonal-polynomial fit, whichever feature made it.

#include "common/array1.h"

namespace vexa {

struct POLYFIT {
  Array1<double, 22> OPCOEF, OPSIGC, OPALPHA, OPBETA, OPGAMMA;
  double OPVAR = 0.0;
  Array1<double, 4> QSHIFT;  // power coefficients in the shifted variable
  double OPX0 = 0.0, OPY0 = 0.0;
  Array1<double, 4> PCOEF, DPCOEF;
  int NDEG = 1;
  bool POLYWHOLE = false;
};

}  // namespace vexa
