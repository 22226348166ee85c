#include "plot/zorce.h"

#include "common/records.h"

namespace vexa {

// All four coefficients count whenever there is a calibration: those above the degree are 0.
double ZORCE(double x) {
  const XCalibration& c = records().xcal;
  if (c.XCALDEG < 0) return x;
  return ((c.XCAL(4) * x + c.XCAL(3)) * x + c.XCAL(2)) * x + c.XCAL(1);
}

double DZORCE(double x) {
  const XCalibration& c = records().xcal;
  if (c.XCALDEG < 0) return 1.0;
  return 3.0 * c.XCAL(4) * x * x + 2.0 * c.XCAL(3) * x + c.XCAL(2);
}

}  // namespace vexa
