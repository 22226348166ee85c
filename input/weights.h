#pragma once

// Weights (1/sigma^2) of the data points: the Poisson weight of files without
// uncertainties, the relative-uncertainty rule with its search for a non-zero
// neighbour, and the four rules of the weights command (WEIGHTMODE).

#include "common/weightmode.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace vexa {

// Inline: a million-point read takes one per point.
inline double poissonWeight(double intensity) { return 1.0 / std::max(std::fabs(intensity), 1.0); }

// W = 1/(p v)^2 with v = |I|; a zero intensity (|I| < 1e-25) takes the next non-zero
// one, cyclically; when every intensity is zero, W = 1/(p max(|I|, 1e-35))^2.
void relativeWeights(std::span<const double> I, std::span<double> W, double p);

// Weights of a file without uncertainties: the 1 % rule when every intensity lies
// strictly between -20 and 20 (true), else the Poisson weights in W stay (false).
bool onePercentWeights(std::span<const double> I, std::span<double> W);

// The same for intensities-only files: 1/(0.01 max(|I|, 1e-15))^2, no neighbour search.
bool onePercentWeightsOnlyI(std::span<const double> I, std::span<double> W);


// Recomputes W from I by the rule; false (W unchanged) for an unknown rule, and for
// rules 3 and 4 unless their value is positive.
bool recomputeWeights(const WeightMode& mode, std::span<const double> I, std::span<double> W);

// Check states of the four rule boxes of "Change Data Uncertainties - Weights"
// (1337, 1338, 1334, 1336) after control `id` changed.
struct WeightBoxes {
  bool poisson = false;   // 1337
  bool constant = false;  // 1338
  bool sigma = false;     // 1334
  bool percent = false;   // 1336

  bool operator==(const WeightBoxes&) const = default;
};
WeightBoxes CHECK_W(WeightBoxes boxes, int id);

}  // namespace vexa
