#pragma once

// The fast Marquardt step for the peak models: the same step as CURFIT, with
// the peaks of models 1 and 5 evaluated only inside their cut-off windows,
// the curvature sums taking only non-zero derivative products, and (unless
// asked for the inverse) a Cholesky factorisation and solve per trial instead
// of a full inverse. Everything is sized once per fit by prepare().

#include "engine/curfit.h"

#include <Eigen/Cholesky>
#include <Eigen/Core>
#include <Eigen/SparseCholesky>
#include <Eigen/SparseCore>

#include <cstddef>
#include <optional>
#include <vector>

namespace vexa {

class FastCurfit {
 public:
  // `factorise` false keeps CURFIT's full inverse, so that the sums alone
  // differ in how they are formed. From `sparseFrom` parameters on, the
  // factorisation is a sparse one on the matrix's own pattern (nearly banded,
  // with a dense border of background and common widths).
  void prepare(const FitData& d, int IFIRST, int ILAST, int NTERMS, int MODE, bool factorise = true,
               int sparseFrom = kSparseFrom);
  static constexpr int kSparseFrom = 300;
  bool sparse() const { return sparse_; }

  // One step, with CURFIT's arguments and results.
  void step(std::span<double> A, std::span<double> SIGMAA, double& FLAMDA, double& CHISQR, int& IERR,
            int& ARITHERR);

  // FCHISQ and the curvature sums (into work()) at A, for comparisons.
  double chisq(std::span<const double> A, int& ARITHERR);
  void accumulate(std::span<const double> A, int& ARITHERR);
  CurfitWork& work() { return w_; }
  bool windowed() const { return windowed_; }

 private:
  void buildWindows(std::span<const double> A);
  template <class F>
  void sweep(F&& perPoint);
  bool solveTrial(std::span<const double> A, bool forSigma);
  bool inverseDiagonal();
  bool factoriseSparse();

  FitData d_;
  int first_ = 0, last_ = 0, n_ = 0, mode_ = 1, model_ = 1;
  bool windowed_ = false, factorise_ = true;
  CurfitWork w_;
  // Windows: per peak the first and last point that may lie inside its cut-off.
  std::vector<int> lo_, hi_, order_;
  PeakList active_;
  std::vector<int> nz_;
  // Factorisation.
  std::optional<Eigen::LLT<Eigen::MatrixXd, Eigen::Upper>> llt_;
  Eigen::VectorXd rhs_, diag_, column_;
  bool sparse_ = false, patternReady_ = false, havePattern_ = false;
  // Sparse: the matrix is kept in a fill-reducing order of its own, so that
  // refactorising allocates nothing; the pattern grows only when a step
  // brings a non-zero outside it.
  class PreorderedLLT
      : public Eigen::SimplicialLLT<Eigen::SparseMatrix<double>, Eigen::Upper, Eigen::NaturalOrdering<int>> {
   public:
    void refactorise(const Eigen::SparseMatrix<double>& m) { factorize_preordered<false>(m); }
  };
  // Outside the pattern and the entries met since the last clearing, ALPHA
  // is zero: only those are cleared, scaled and checked. A scale that is
  // NaN would make every entry NaN: that step takes the whole matrix.
  void clearAlpha();
  void normalise(CurfitWork& w, int n);
  void rebuildPattern();
  std::vector<char> mark_;            // n x n, upper triangle: 1 in the pattern, 2 met outside it
  std::vector<std::size_t> met_;      // entries marked 2, as j + k n
  bool wholeMatrix_ = false;          // ALPHA may be non-zero anywhere
  std::vector<int> patJ_, patK_;      // pattern entries, 0-based
  std::vector<double*> slot_, diagSlot_;
  std::vector<int> newIndex_;         // position of each parameter in the ordered matrix
  Eigen::SparseMatrix<double> spm_;
  PreorderedLLT sllt_;
};

}  // namespace vexa
