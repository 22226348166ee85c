#pragma once

// One press of "Transform" in "Transform X-values", as arithmetic: points 1..N in, new X
// values (ascending again, intensities and weights moved with them) and common widths, or
// a refusal out.

#include <functional>
#include <span>
#include <variant>
#include <vector>

#include "common/setdata.h"
#include "formats/transform/transform_values.h"

namespace vexa {

struct XRequest {
  Operation op = Operation::None;  // Calibrated, Subtract, Multiply, Power or a function
  double a = 0.0;
  double XHIGH = 0.0;                   // right edge of the plot
  std::function<double(double)> ZORCE;  // the calibration in force, for Calibrated
  double FWHMC = 0.0;
  double FWHMLC = 0.0;
};

struct XTransformed {
  std::vector<double> X, I, W;
  bool resorted = false;
  double FWHMC = 0.0;   // the same width in points as before
  double FWHMLC = 0.0;
};

std::variant<XTransformed, Refusal> transformX(const XRequest& request, std::span<const double> X,
                                               std::span<const double> I, std::span<const double> W);

// Whether every set has set 1's point count and, within 0.0001, its first and last X.
bool sameXOfSets(const SETDATA& sets, int NSETS);

}  // namespace vexa
