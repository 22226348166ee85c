#pragma once

// The peak table of the fit session: start values in, fitted values and
// uncertainties out.

#include "common/array1.h"

namespace vexa {

constexpr int kMaxPeaks = 1000;
// Single-precision -1.11 widened: no background set yet.
constexpr double kBcgUnset = static_cast<double>(-1.11f);

struct PEAKTAB {
  bool operator==(const PEAKTAB&) const = default;
  bool PKRESULTS = false;
  double BCGCONST = kBcgUnset;
  double DBCGCONST = 0.0;
  double FWHMC = 0.0, DFWHMC = 0.0;
  double FWHMLC = 0.0, DFWHMLC = 0.0;
  Array1<double, kMaxPeaks> PKINT, PKPOS, PKFWHM, PKFWHML, PKVOIGT0;
  Array1<double, kMaxPeaks> PKDINT, PKDPOS, PKDFWHM, PKDFWHML;
};

}  // namespace vexa
