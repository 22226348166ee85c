#pragma once

// The fit model: background polynomial plus Gauss, Lorentz or Voigt peaks, or
// one of eight generic functions (FUNCTN), and its analytic derivatives
// (FDERIV). NBCG, BCGX0, NPF, SEP, FIX and NSPFUSE are read from the records
// at every call. ARITHERR is returned per call: a plot may evaluate a generic
// function on another thread while a fit runs.

#include <span>
#include <vector>

namespace vexa {

// Value of model MODE at X for the parameters A(1..NTERMS) (A.size() >= NTERMS).
double FUNCTN(double X, std::span<const double> A, int MODE, int NTERMS, int& ARITHERR);

// DERIV(1..NTERMS) := the partial derivatives of model MODE at X.
void FDERIV(double X, std::span<const double> A, std::span<double> DERIV, int MODE, int NTERMS,
            int& ARITHERR);

// Peak numbers (ascending) of a restricted evaluation.
using PeakList = std::vector<int>;

// FUNCTN and FDERIV over the listed peaks only, for callers that know every
// other peak lies outside its cut-off (models 1 and 5). FDERIVsome writes only
// the background, the shared parameters and the listed peaks' entries.
double FUNCTNsome(double X, std::span<const double> A, int MODE, int NTERMS, const PeakList* only,
                  int& ARITHERR);
void FDERIVsome(double X, std::span<const double> A, std::span<double> DERIV, int MODE, int NTERMS,
                const PeakList* only, int& ARITHERR);

// Real raised to an integer power by repeated squaring.
inline double powi(double x, int m) {
  unsigned n = m < 0 ? 0u - static_cast<unsigned>(m) : static_cast<unsigned>(m);
  double y = (n % 2) ? x : 1.0;
  while (n >>= 1) {
    x = x * x;
    if (n % 2) y = y * x;
  }
  return m < 0 ? 1.0 / y : y;
}

}  // namespace vexa
