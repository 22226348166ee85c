#pragma once

// The weighting rule of "Uncertainties - Weights"; every new input starts
// with rule 4 at 10 %.

namespace vexa {

struct WeightMode {
  bool operator==(const WeightMode&) const = default;
  int WEIGHTMODE = 4;        // 1 sigma^2 = I, 2 sigma^2 = I + WCONST,
                             // 3 sigma = WSIGMA, 4 sigma = WPERCENT % of I
  double WCONST = 0.0;
  double WSIGMA = 0.0;
  double WPERCENT = 10.0;
};

}  // namespace vexa
