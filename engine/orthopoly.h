#pragma once

// Weighted least-squares polynomials by Forsythe's polynomials orthogonal over the
// data: the fit (MINKVA2), its value (ORTO2), derivative (DORTO), one orthogonal
// polynomial (ORTOPT) and the extrema of the fitted polynomial (FIND_MAX), all on
// the POLYFIT record. Values of P_k are carried from term to term: the same
// operations as recomputing each term from the recurrence, in O(N) per point.

#include <span>
#include <vector>

#include "common/polyfit.h"

namespace vexa {

constexpr int kMaxPolyDegree = 20;

enum class PolyFitStatus {
  Ok,
  // A norm vanished: all weights zero, or fewer distinct abscissae of positive
  // weight than degree + 1. The record is left as it was.
  NotEnoughData,
};

// Fits degree NDEG (1..20) to points I1..I2 of X, Y, W (1-based: point i is X[i-1]),
// with the shifts OPX0 and OPY0 already set in `pf`. POWER (NDEG <= 3 only) also
// fills PCOEF and DPCOEF. NDONE: degrees already fitted to these same points.
PolyFitStatus MINKVA2(POLYFIT& pf, int NDEG, bool POWER, int NDONE, std::span<const double> X,
                      std::span<const double> Y, std::span<const double> W, int I1, int I2);

// f(X) with the first N + 1 orthogonal terms; N <= 0 gives c_0 + y0.
double ORTO2(const POLYFIT& pf, double X, int N);
// f'(X) of degree pf.NDEG; 0 for NDEG <= 0.
double DORTO(const POLYFIT& pf, double X);
// P_(K-2)(U) for a shifted U; 1 for K <= 2.
double ORTOPT(const POLYFIT& pf, double U, int K);

// Maxima (minima with ABSORPTION) of the degree-NDEG fit strictly inside (XA, XB),
// scanned in 50 (ILAST - IFIRST) steps, each located by Brent's method. Extrema at
// the ends and those without a sign change of f' between scan points are missed.
std::vector<double> FIND_MAX(const POLYFIT& pf, double XA, double XB, int IFIRST, int ILAST,
                             bool ABSORPTION);

}  // namespace vexa
