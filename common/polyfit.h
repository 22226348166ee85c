#pragma once

// The most recent weighted orthogonal-polynomial fit, whichever feature made it.

#include "common/array1.h"

namespace vexa {

struct POLYFIT {
  bool operator==(const POLYFIT&) const = default;
  Array1<double, 22> OPCOEF, OPSIGC, OPALPHA, OPBETA, OPGAMMA;
  double OPVAR = 0.0;
  Array1<double, 4> QSHIFT;  // power coefficients in the shifted variable
  double OPX0 = 0.0, OPY0 = 0.0;
  Array1<double, 4> PCOEF, DPCOEF;
  // Work of the power-series conversion: POWTAB(k)(m) is the coefficient of u^(m-1)
  // in P_(k-1), and SIGSQ(k) the variance of c_(k-1).
  Array1<Array1<double, 5>, 5> POWTAB;
  Array1<double, 4> SIGSQ;
  int NDEG = 1;
  bool POLYWHOLE = false;
};

}  // namespace vexa
