#pragma once

// One press of "Transform" in "Transform input intensities", as arithmetic: points 1..N
// in, new intensities and weights or a refusal out.

#include <span>
#include <variant>
#include <vector>

#include "formats/transform/transform_values.h"

namespace vexa {

enum class Uncertainties { Keep, Poisson, Propagate };

struct IntensityRequest {
  Operation op = Operation::None;  // TimesX, Invert, Subtract, Multiply, Power or a function
  Uncertainties mode = Uncertainties::Propagate;
  double a = 0.0;      // Subtract, Multiply, Power
  double YHIGH = 0.0;  // top of the plot's Y axis
};

struct IntensitiesTransformed {
  std::vector<double> I;
  std::vector<double> W;
};

// Every check covers all points before anything is computed; the arrays have N points each.
std::variant<IntensitiesTransformed, Refusal> transformIntensities(const IntensityRequest& request,
                                                                   std::span<const double> X,
                                                                   std::span<const double> I,
                                                                   std::span<const double> W);

}  // namespace vexa
