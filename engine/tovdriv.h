#pragma once

// The peak-fit driver: packs the peak table into the parameter vector of
// IMODEL, iterates Marquardt steps until the parameters settle or MAXITER
// steps were made, keeps heights on the spectrum's side and widths
// non-negative, unpacks values and uncertainties and orders the peaks.

#include "engine/curfit.h"
#include "engine/fit_hooks.h"

#include <span>
#include <string>
#include <vector>

namespace vexa {

struct FitOptions {
  bool fast = true;       // cut-off windows and sparse sums (same numbers as the plain path)
  bool factorise = true;  // with fast: Cholesky solves instead of the full inverse per trial
  int sparseFrom = 300;   // with factorise: sparse Cholesky from this many parameters on
  long* chisqEvaluations = nullptr;  // when set, receives the number of chi-square sweeps
};

// Fits the current peak table over IFIRST..ILAST of `data`. NITER counts the
// accepted steps, IERR is the result code (0, 2, 3, -1, -2), CHISQR the
// reduced chi-square of the last step. ABSORPTION: heights are negative.
void TOVDRIV(int& NITER, int& IERR, double& CHISQR, const FitData& data, bool ABSORPTION,
             FitHooks& hooks, const FitOptions& options = {});

// The same on the working data set, with the absorption mode of the records.
void TOVDRIV(int& NITER, int& IERR, double& CHISQR, FitHooks& hooks, const FitOptions& options = {});

// The peak table and background packed into the parameter vector of IMODEL
// (Voigt heights divided by K(0, y)), as the driver starts a fit.
std::vector<double> packParameters();

// The sign checks after a step, in their fixed order: a height on the wrong
// side of 0 or a negative width goes back to its AOLD value. Returns the code
// of the last restoration: 0 none, 2 a height, 3 a width.
int restoreSigns(std::span<double> A, std::span<const double> AOLD, int model, int B, int N, int G,
                 bool absorption);

// The "Iteration:" status text for the step now starting, as ("Iteration:",I3).
std::string iterationText(int step);

}  // namespace vexa
