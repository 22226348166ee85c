#pragma once

// The X calibration of the stored X values:
// calibrated X = XCAL(1) + XCAL(2) x + XCAL(3) x^2 + XCAL(4) x^3.

#include "common/array1.h"

namespace vexa {

struct XCalibration {
  bool operator==(const XCalibration&) const = default;
  XCalibration() {
    XCAL(1) = 0.0;
    XCAL(2) = 1.0;
    XCAL(3) = 0.0;
    XCAL(4) = 0.0;
  }

  Array1<double, 4> XCAL;
  int XCALDEG = 1;      // degree in use; negative: no calibration
  bool XCALON = false;  // a calibration made by the user is in force
};

}  // namespace vexa
