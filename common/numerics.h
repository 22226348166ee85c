#pragma once

// Numerical services the fit engine and the readers lean on: an inverse of a
// symmetric positive-definite matrix, sorts, a k-th smallest value and a zero
// finder.

#include <functional>
#include <span>

namespace vexa {

// Inverse of the n x n symmetric positive-definite matrix whose upper triangle
// (row <= column) is read from `upper`, column-major with leading dimension n.
// Writes the full inverse into `inv` (column-major, n x n). False when the
// matrix is not positive definite or the inverse is not finite; `inv` is then
// unspecified.
bool invertSpdUpper(int n, const double* upper, double* inv);

// Ascending sort.
void sortAscending(std::span<double> v);

// Stable ascending sort of `keys`, applying the same rearrangement to `perm`
// (equal keys keep their order). The spans must have the same length.
void sortWithPermutation(std::span<double> keys, std::span<int> perm);

// The k-th smallest value (k counted from 1) of `v`; v is not changed.
// k must lie in 1..v.size().
double kthSmallest(std::span<const double> v, std::size_t k);

struct BrentResult {
  double root = 0.0;
  int evaluations = 0;
  bool converged = false;  // tolerance met within the evaluation limit
  bool bracketed = true;   // f(a) and f(b) had opposite signs (or one was 0)
};

// Zero of f between a and b by Brent's method. Stops when the bracket is
// narrower than max(absTol, relTol * |root|) (within rounding), on an exact zero, or
// after maxEval evaluations; the best estimate so far is returned in every case.
BrentResult brentZero(const std::function<double(double)>& f, double a, double b,
                      double absTol, double relTol, int maxEval);

}  // namespace vexa
