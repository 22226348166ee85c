#pragma once

// One Marquardt step (CURFIT) and the reduced chi-square (FCHISQ) of a fit
// model over the points IFIRST..ILAST of the working data set. The model and
// the inverter are template parameters so that any model (the peak models,
// the generic functions, a test's own) and any inverter can be driven.

#include "common/numerics.h"
#include "common/records.h"
#include "common/sp.h"
#include "engine/layout.h"
#include "engine/model.h"

#include <cmath>
#include <cstddef>
#include <span>
#include <vector>

namespace vexa {

// The working data set: X values, intensities and weights, indexed 1..NDATA.
struct FitData {
  std::span<const double> XDATA, IDATA, WDATA;
  double X(int i) const { return XDATA[static_cast<std::size_t>(i - 1)]; }
  double I(int i) const { return IDATA[static_cast<std::size_t>(i - 1)]; }
  double W(int i) const { return WDATA[static_cast<std::size_t>(i - 1)]; }
};

// The peak and generic models of the program.
struct PeakModel {
  double value(double X, std::span<const double> A, int MODE, int NTERMS, int& err) const {
    return FUNCTN(X, A, MODE, NTERMS, err);
  }
  void deriv(double X, std::span<const double> A, std::span<double> D, int MODE, int NTERMS,
             int& err) const {
    FDERIV(X, A, D, MODE, NTERMS, err);
  }
};

struct SpdInverter {
  bool operator()(int n, const double* upper, double* inv) const { return invertSpdUpper(n, upper, inv); }
};

// The six work arrays of CURFIT; ALPHA and AINV are NTERMS x NTERMS, column-major.
struct CurfitWork {
  int n = 0;
  long chisqEvaluations = 0;  // for benchmarks
  std::vector<double> DERIV, BTRIAL, AINV, ALPHA, BETA, ASCALE;
  // `inverse` false leaves AINV empty, for steps that solve without it.
  void resize(int nterms, bool inverse = true) {
    n = nterms;
    const auto m = static_cast<std::size_t>(nterms);
    DERIV.assign(m, 0.0);
    BTRIAL.assign(m, 0.0);
    BETA.assign(m, 0.0);
    ASCALE.assign(m, 0.0);
    if (inverse) AINV.assign(m * m, 0.0);
    else std::vector<double>().swap(AINV);
    ALPHA.assign(m * m, 0.0);
  }
  double& alpha(int j, int k) { return ALPHA[static_cast<std::size_t>(j - 1 + (k - 1) * n)]; }
  double& ainv(int j, int k) { return AINV[static_cast<std::size_t>(j - 1 + (k - 1) * n)]; }
};

// Degrees of freedom of FCHISQ: points minus parameters (fixed ones too), or
// minus the terms in use for the generic models.
inline int fitNFREE(int IFIRST, int ILAST, int NTERMS, int MODE) {
  const int n = ILAST - IFIRST + 1;
  return isGenericModel(MODE) ? n - records().fitcontrol.NSPFNFREE : n - NTERMS;
}

inline bool fixedInCurfit(int j) { return records().fixsep.FIX(j) < sp(1e-4f); }

template <class Model = PeakModel>
double FCHISQ(const FitData& d, int IFIRST, int ILAST, int NTERMS, std::span<const double> A, int MODE,
              int& ARITHERR, const Model& model = {}) {
  ARITHERR = 0;
  const int nfree = fitNFREE(IFIRST, ILAST, NTERMS, MODE);
  if (nfree <= 0) return 0.0;
  double sum = 0.0;
  for (int i = IFIRST; i <= ILAST; ++i) {
    const double f = model.value(d.X(i), A, MODE, NTERMS, ARITHERR);
    if (ARITHERR != 0) return 0.0;
    const double r = d.I(i) - f;
    sum += d.W(i) * (r * r);
  }
  return sum / nfree;
}

namespace curfit_detail {

// ALPHA(j, k) / ASCALE(j) / ASCALE(k) over the upper triangle.
struct NormaliseAll {
  void operator()(CurfitWork& w, int n) const {
    for (int k = 1; k <= n; ++k) {
      const double sk = w.ASCALE[static_cast<std::size_t>(k - 1)];
      for (int j = 1; j <= k; ++j)
        w.alpha(j, k) = (w.alpha(j, k) / w.ASCALE[static_cast<std::size_t>(j - 1)]) / sk;
    }
  }
};

// Steps 3 to 13 of the Marquardt step, after ALPHA and BETA were accumulated.
// `solve` forms BTRIAL from the damped normalised ALPHA (false: not
// invertible); `sigma` fills SIGMAA from the last solved matrix (false: that
// matrix could not be inverted); `chisq` is FCHISQ of a vector; `normalise`
// scales ALPHA by ASCALE (a caller that knows where ALPHA is zero may skip
// those entries).
template <class Solve, class Sigma, class Chisq, class Normalise = NormaliseAll>
void finishStep(CurfitWork& w, int NTERMS, std::span<double> A, std::span<double> SIGMAA,
                double& FLAMDA, double& CHISQR, int& IERR, int& ARITHERR, Solve&& solve,
                Sigma&& sigma, Chisq&& chisq, Normalise normalise = {}) {
  const int n = NTERMS;
  bool zeroScale = false;
  for (int j = 1; j <= n; ++j) {
    if (fixedInCurfit(j)) w.alpha(j, j) = 1.0;
    w.ASCALE[static_cast<std::size_t>(j - 1)] = std::sqrt(w.alpha(j, j));
    if (w.ASCALE[static_cast<std::size_t>(j - 1)] == 0.0) zeroScale = true;
  }
  const double CHISQ1 = chisq(std::span<const double>(A.data(), A.size()));
  if (ARITHERR != 0) return;
  // A free parameter that moves nothing has no scale: the step cannot be
  // formed; report it as a matrix that cannot be inverted.
  if (zeroScale) {
    CHISQR = CHISQ1;
    IERR = -2;
    return;
  }
  normalise(w, n);
  for (int j = 1; j <= n; ++j) w.alpha(j, j) = 1.0 + FLAMDA;

  for (int trial = 1;; ++trial) {
    if (!solve()) {
      CHISQR = CHISQ1;
      IERR = -2;
      return;
    }
    CHISQR = chisq(std::span<const double>(w.BTRIAL.data(), static_cast<std::size_t>(n)));
    if (ARITHERR != 0) return;
    if (CHISQR <= CHISQ1) break;
    if (trial == 10) {
      CHISQR = CHISQ1;
      IERR = -1;
      return;
    }
    FLAMDA = FLAMDA * 10.0;
    for (int j = 1; j <= n; ++j) w.alpha(j, j) = 1.0 + FLAMDA;
  }
  for (int j = 0; j < n; ++j) A[static_cast<std::size_t>(j)] = w.BTRIAL[static_cast<std::size_t>(j)];
  sigma(SIGMAA);
  if (FLAMDA > sp(0.1f)) {
    // Uncertainties of a lightly damped matrix; if it cannot be inverted the
    // step's own uncertainties stay.
    for (int j = 1; j <= n; ++j) w.alpha(j, j) = 1.0 + sp(0.001f);
    if (solve(/*forSigma=*/true)) sigma(SIGMAA);
  }
  FLAMDA = FLAMDA / 10.0;
  if (FLAMDA < sp(1e-10f)) FLAMDA = sp(1e-10f);
}

}  // namespace curfit_detail

template <class Model = PeakModel, class Inverter = SpdInverter>
void CURFIT(const FitData& d, int IFIRST, int ILAST, int NTERMS, std::span<double> A,
            std::span<double> SIGMAA, double& FLAMDA, double& CHISQR, int MODE, int& IERR,
            int& ARITHERR, CurfitWork& w, const Model& model = {}, const Inverter& inverter = {}) {
  const int n = NTERMS;
  IERR = 0;
  ARITHERR = 0;
  if (w.n != n) w.resize(n);
  std::fill(w.BETA.begin(), w.BETA.end(), 0.0);
  std::fill(w.ALPHA.begin(), w.ALPHA.end(), 0.0);
  const std::span<const double> a(A.data(), A.size());
  for (int i = IFIRST; i <= ILAST; ++i) {
    const double f = model.value(d.X(i), a, MODE, n, ARITHERR);
    if (ARITHERR != 0) return;
    const double r = (d.I(i) - f) * d.W(i);
    model.deriv(d.X(i), a, w.DERIV, MODE, n, ARITHERR);
    if (ARITHERR != 0) return;
    const double wi = d.W(i);
    const double* D = w.DERIV.data();
    for (int k = 0; k < n; ++k) {
      w.BETA[static_cast<std::size_t>(k)] += r * D[k];
      double* col = &w.ALPHA[static_cast<std::size_t>(k) * static_cast<std::size_t>(n)];
      const double dk = D[k];
      for (int j = 0; j <= k; ++j) col[j] += (wi * D[j]) * dk;
    }
  }
  auto chisq = [&](std::span<const double> v) {
    ++w.chisqEvaluations;
    return FCHISQ(d, IFIRST, ILAST, n, v, MODE, ARITHERR, model);
  };
  auto solve = [&](bool forSigma = false) {
    if (!inverter(n, w.ALPHA.data(), w.AINV.data())) return false;
    if (forSigma) return true;
    for (int j = 1; j <= n; ++j) {
      const double sj = w.ASCALE[static_cast<std::size_t>(j - 1)];
      double s = A[static_cast<std::size_t>(j - 1)];
      for (int k = 1; k <= n; ++k)
        s += ((w.BETA[static_cast<std::size_t>(k - 1)] * w.ainv(k, j)) / sj) / w.ASCALE[static_cast<std::size_t>(k - 1)];
      w.BTRIAL[static_cast<std::size_t>(j - 1)] = s;
    }
    return true;
  };
  auto sigma = [&](std::span<double> S) {
    for (int j = 1; j <= n; ++j)
      S[static_cast<std::size_t>(j - 1)] =
          fixedInCurfit(j) ? 0.0 : std::sqrt(w.ainv(j, j)) / w.ASCALE[static_cast<std::size_t>(j - 1)];
  };
  curfit_detail::finishStep(w, n, A, SIGMAA, FLAMDA, CHISQR, IERR, ARITHERR, solve, sigma, chisq);
}

}  // namespace vexa
