#include "engine/curfit_fast.h"

#include "engine/layout.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vexa {

namespace {

bool ascending(const FitData& d, int first, int last) {
  for (int i = first + 1; i <= last; ++i)
    if (!(d.X(i - 1) <= d.X(i))) return false;
  return true;
}

}  // namespace

void FastCurfit::prepare(const FitData& d, int IFIRST, int ILAST, int NTERMS, int MODE, bool factorise,
                         int sparseFrom) {
  d_ = d;
  first_ = IFIRST;
  last_ = ILAST;
  n_ = NTERMS;
  mode_ = MODE;
  model_ = decodeModel(MODE);
  factorise_ = factorise;
  w_.chisqEvaluations = 0;
  const int npf = records().fixsep.NPF;
  windowed_ = (model_ == 1 || model_ == 5) && ascending(d, IFIRST, ILAST);
  const auto np = static_cast<std::size_t>(std::max(npf, 0));
  lo_.assign(np, 0);
  hi_.assign(np, 0);
  order_.assign(np, 0);
  active_.clear();
  active_.reserve(np);
  nz_.clear();
  nz_.reserve(static_cast<std::size_t>(NTERMS));
  sparse_ = factorise && NTERMS >= sparseFrom;
  patternReady_ = false;
  havePattern_ = false;
  w_.resize(NTERMS, !factorise);
  if (factorise_) {
    rhs_.resize(NTERMS);
    diag_.resize(NTERMS);
    if (sparse_) {
      const auto m = static_cast<std::size_t>(NTERMS);
      mark_.assign(m * m, 0);
      met_.clear();
      wholeMatrix_ = false;
      patJ_.clear();
      patK_.clear();
      for (int j = 0; j < NTERMS; ++j) {
        mark_[static_cast<std::size_t>(j) * (m + 1)] = 1;
        patJ_.push_back(j);
        patK_.push_back(j);
      }
      diagSlot_.assign(m, nullptr);
      newIndex_.assign(m, 0);
    } else {
      // In place: a copy would read the status that a size-only LLT leaves unset.
      llt_.emplace(NTERMS);
    }
    column_.resize(NTERMS);
  }
}

// Point ranges of the peaks of models 1 and 5: the points that can pass the
// cut-off test, widened for rounding; the test itself is still made per point.
void FastCurfit::buildWindows(std::span<const double> A) {
  const int B = records().fitstate.NBCG;
  const int N = static_cast<int>(lo_.size());
  const double eps = std::numeric_limits<double>::epsilon();
  const double* x = d_.XDATA.data();
  const int iw = commonWidthIndex(model_, B);
  for (int k = 1; k <= N; ++k) {
    const PeakSlots s = peakSlots(model_, B, 0, k);
    const double H = A[static_cast<std::size_t>(s.h - 1)];
    const double P = A[static_cast<std::size_t>(s.p - 1)];
    const double W = A[static_cast<std::size_t>((s.w ? s.w : iw) - 1)];
    const double cw = (std::fabs(H) > 1000.0 ? 3.0 : 2.0) * W;
    int lo = last_ + 1, hi = last_;
    if (!std::isnan(P) && !std::isnan(cw) && cw >= 0.0) {
      const double slack = 8.0 * eps * (std::fabs(P) + std::fabs(cw)) + std::numeric_limits<double>::min();
      lo = static_cast<int>(std::lower_bound(x + first_ - 1, x + last_, P - cw - slack) - x) + 1 - 1;
      hi = static_cast<int>(std::upper_bound(x + first_ - 1, x + last_, P + cw + slack) - x) + 1;
      lo = std::max(lo, first_);
      hi = std::min(hi, last_);
    }
    lo_[static_cast<std::size_t>(k - 1)] = lo;
    hi_[static_cast<std::size_t>(k - 1)] = hi;
    order_[static_cast<std::size_t>(k - 1)] = k;
  }
  std::sort(order_.begin(), order_.end(), [&](int a, int b) {
    const int la = lo_[static_cast<std::size_t>(a - 1)], lb = lo_[static_cast<std::size_t>(b - 1)];
    return la != lb ? la < lb : a < b;
  });
}

// Calls perPoint(i, active peaks or nullptr) for i = first..last in order.
template <class F>
void FastCurfit::sweep(F&& perPoint) {
  if (!windowed_) {
    for (int i = first_; i <= last_; ++i) perPoint(i, static_cast<const PeakList*>(nullptr));
    return;
  }
  active_.clear();
  std::size_t next = 0;
  for (int i = first_; i <= last_; ++i) {
    while (next < order_.size() && lo_[static_cast<std::size_t>(order_[next] - 1)] <= i) {
      const int k = order_[next++];
      if (hi_[static_cast<std::size_t>(k - 1)] < lo_[static_cast<std::size_t>(k - 1)]) continue;
      active_.insert(std::lower_bound(active_.begin(), active_.end(), k), k);
    }
    std::erase_if(active_, [&](int k) { return hi_[static_cast<std::size_t>(k - 1)] < i; });
    perPoint(i, &active_);
  }
}

double FastCurfit::chisq(std::span<const double> A, int& ARITHERR) {
  ARITHERR = 0;
  ++w_.chisqEvaluations;
  const int nfree = fitNFREE(first_, last_, n_, mode_);
  if (nfree <= 0) return 0.0;
  if (windowed_) buildWindows(A);
  double sum = 0.0;
  sweep([&](int i, const PeakList* only) {
    if (ARITHERR != 0) return;
    const double f = FUNCTNsome(d_.X(i), A, mode_, n_, only, ARITHERR);
    if (ARITHERR != 0) return;
    const double r = d_.I(i) - f;
    sum += d_.W(i) * (r * r);
  });
  return ARITHERR != 0 ? 0.0 : sum / nfree;
}

void FastCurfit::accumulate(std::span<const double> A, int& ARITHERR) {
  ARITHERR = 0;
  patternReady_ = false;
  std::fill(w_.BETA.begin(), w_.BETA.end(), 0.0);
  if (sparse_) clearAlpha();
  else std::fill(w_.ALPHA.begin(), w_.ALPHA.end(), 0.0);
  if (windowed_) buildWindows(A);
  const int B = records().fitstate.NBCG;
  const int iw = commonWidthIndex(model_, B);
  const auto n = static_cast<std::size_t>(n_);
  double* D = w_.DERIV.data();
  sweep([&](int i, const PeakList* only) {
    if (ARITHERR != 0) return;
    const double f = FUNCTNsome(d_.X(i), A, mode_, n_, only, ARITHERR);
    if (ARITHERR != 0) return;
    const double wi = d_.W(i);
    const double r = (d_.I(i) - f) * wi;
    FDERIVsome(d_.X(i), A, w_.DERIV, mode_, n_, only, ARITHERR);
    if (ARITHERR != 0) return;
    // Entries that may be non-zero, ascending.
    nz_.clear();
    if (only) {
      for (int j = 1; j <= B; ++j) nz_.push_back(j - 1);
      if (iw) nz_.push_back(iw - 1);
      for (int k : *only) {
        const PeakSlots s = peakSlots(model_, B, 0, k);
        nz_.push_back(s.h - 1);
        nz_.push_back(s.p - 1);
        if (s.w) nz_.push_back(s.w - 1);
      }
    } else {
      for (int j = 0; j < n_; ++j)
        if (D[j] != 0.0) nz_.push_back(j);
    }
    // Zero products leave the sums as they are, so skipping them changes no bit.
    const std::size_t m = nz_.size();
    for (std::size_t b = 0; b < m; ++b) {
      const int k = nz_[b];
      w_.BETA[static_cast<std::size_t>(k)] += r * D[k];
      double* col = &w_.ALPHA[static_cast<std::size_t>(k) * n];
      const double dk = D[k];
      if (sparse_) {
        char* mark = &mark_[static_cast<std::size_t>(k) * n];
        for (std::size_t a = 0; a <= b; ++a) {
          const int j = nz_[a];
          if (mark[j] == 0) {
            mark[j] = 2;
            met_.push_back(static_cast<std::size_t>(j) + static_cast<std::size_t>(k) * n);
          }
          col[j] += (wi * D[j]) * dk;
        }
      } else {
        for (std::size_t a = 0; a <= b; ++a) {
          const int j = nz_[a];
          col[j] += (wi * D[j]) * dk;
        }
      }
    }
  });
}

void FastCurfit::clearAlpha() {
  const auto n = static_cast<std::size_t>(n_);
  double* alpha = w_.ALPHA.data();
  if (wholeMatrix_) {
    std::fill(w_.ALPHA.begin(), w_.ALPHA.end(), 0.0);
    wholeMatrix_ = false;
  } else {
    for (std::size_t e = 0; e < patJ_.size(); ++e)
      alpha[static_cast<std::size_t>(patJ_[e]) + static_cast<std::size_t>(patK_[e]) * n] = 0.0;
    for (std::size_t idx : met_) alpha[idx] = 0.0;
  }
  for (std::size_t idx : met_)
    if (mark_[idx] == 2) mark_[idx] = 0;
  met_.clear();
}

void FastCurfit::normalise(CurfitWork& w, int n) {
  if (!sparse_) return curfit_detail::NormaliseAll{}(w, n);
  const double* s = w.ASCALE.data();
  for (int j = 0; j < n; ++j)
    if (std::isnan(s[j])) {
      wholeMatrix_ = true;
      return curfit_detail::NormaliseAll{}(w, n);
    }
  const auto m = static_cast<std::size_t>(n);
  double* alpha = w.ALPHA.data();
  for (std::size_t e = 0; e < patJ_.size(); ++e) {
    const auto j = static_cast<std::size_t>(patJ_[e]), k = static_cast<std::size_t>(patK_[e]);
    alpha[j + k * m] = (alpha[j + k * m] / s[j]) / s[k];
  }
  for (std::size_t idx : met_)
    if (mark_[idx] == 2) alpha[idx] = (alpha[idx] / s[idx % m]) / s[idx / m];
}

// The pattern so far joined with the current non-zeros, ordered by minimum
// degree (the dense border of background and common widths goes last).
void FastCurfit::rebuildPattern() {
  const auto n = static_cast<std::size_t>(n_);
  auto join = [&](std::size_t idx) {
    if (mark_[idx] != 1 && w_.ALPHA[idx] != 0.0) {
      mark_[idx] = 1;
      patJ_.push_back(static_cast<int>(idx % n));
      patK_.push_back(static_cast<int>(idx / n));
    }
  };
  if (wholeMatrix_) {
    for (std::size_t k = 0; k < n; ++k)
      for (std::size_t j = 0; j < k; ++j) join(j + k * n);
  } else {
    for (std::size_t idx : met_) join(idx);
  }
  std::vector<Eigen::Triplet<double>> entries;
  entries.reserve(patJ_.size());
  for (std::size_t e = 0; e < patJ_.size(); ++e) entries.emplace_back(patJ_[e], patK_[e], 1.0);
  Eigen::SparseMatrix<double> upper(n_, n_);
  upper.setFromTriplets(entries.begin(), entries.end());
  Eigen::PermutationMatrix<Eigen::Dynamic, Eigen::Dynamic, int> order;
  Eigen::AMDOrdering<int>()(upper.selfadjointView<Eigen::Upper>(), order);
  // The ordering names the old index of each new position.
  for (int q = 0; q < n_; ++q) newIndex_[static_cast<std::size_t>(order.indices()(q))] = q;
  for (auto& e : entries) {
    const int r = newIndex_[static_cast<std::size_t>(e.row())], c = newIndex_[static_cast<std::size_t>(e.col())];
    e = Eigen::Triplet<double>(std::min(r, c), std::max(r, c), 0.0);
  }
  spm_.resize(n_, n_);
  spm_.setFromTriplets(entries.begin(), entries.end());
  spm_.makeCompressed();
  slot_.resize(patJ_.size());
  for (std::size_t e = 0; e < patJ_.size(); ++e) {
    const int r = newIndex_[static_cast<std::size_t>(patJ_[e])], c = newIndex_[static_cast<std::size_t>(patK_[e])];
    slot_[e] = &spm_.coeffRef(std::min(r, c), std::max(r, c));
    if (patJ_[e] == patK_[e]) diagSlot_[static_cast<std::size_t>(patJ_[e])] = slot_[e];
  }
  sllt_.analyzePattern(spm_);
  havePattern_ = true;
}

// Within one step only the diagonal of the normalised matrix changes: the
// values are copied in once per step, the diagonal once per trial.
bool FastCurfit::factoriseSparse() {
  const auto n = static_cast<std::size_t>(n_);
  if (!patternReady_) {
    bool fits = havePattern_;
    if (wholeMatrix_) {
      for (std::size_t k = 0; k < n && fits; ++k) {
        const double* col = &w_.ALPHA[k * n];
        for (std::size_t j = 0; j < k; ++j)
          if (col[j] != 0.0 && mark_[j + k * n] != 1) {
            fits = false;
            break;
          }
      }
    } else {
      for (std::size_t idx : met_)
        if (mark_[idx] == 2 && w_.ALPHA[idx] != 0.0) fits = false;
    }
    if (!fits) rebuildPattern();
    for (std::size_t e = 0; e < patJ_.size(); ++e)
      *slot_[e] = w_.alpha(patJ_[e] + 1, patK_[e] + 1);
    patternReady_ = true;
  } else {
    for (int j = 0; j < n_; ++j) *diagSlot_[static_cast<std::size_t>(j)] = w_.alpha(j + 1, j + 1);
  }
  sllt_.refactorise(spm_);
  return sllt_.info() == Eigen::Success;
}

// Diagonal of the inverse: with A = L L', (A^-1)(j, j) = |L^-1 e_j|^2.
bool FastCurfit::inverseDiagonal() {
  if (sparse_) {
    // L^-1 e_q is non-zero only on the path from q up the elimination tree
    // (each column's first entry below its diagonal names its parent): the
    // solve takes that path in the order of a full forward solve, and the
    // norm runs from an aligned start at or before q, so that its sums
    // group as over the whole column.
    const auto& L = sllt_.matrixL().nestedExpression();
    const int* outer = L.outerIndexPtr();
    const int* row = L.innerIndexPtr();
    const double* val = L.valuePtr();
    constexpr int kAlign = 16;
    column_.setZero();
    for (int j = 0; j < n_; ++j) {
      const int q = newIndex_[static_cast<std::size_t>(j)];
      column_(q) = 1.0;
      for (int i = q; i < n_;) {
        const int p = outer[i], end = outer[i + 1];
        double& tmp = column_(i);
        if (tmp != 0.0) {
          tmp /= val[p];
          for (int e = p + 1; e < end; ++e) column_(row[e]) -= tmp * val[e];
        }
        i = end > p + 1 ? row[p + 1] : n_;
      }
      const int from = q - q % kAlign;
      diag_(j) = column_.segment(from, n_ - from).squaredNorm();
      for (int i = q; i < n_;) {
        column_(i) = 0.0;
        const int p = outer[i];
        i = outer[i + 1] > p + 1 ? row[p + 1] : n_;
      }
    }
    return diag_.allFinite();
  }
  // L^-1 e_j vanishes above j: only the trailing block of L takes part.
  const auto& u = llt_->matrixLLT();
  for (int j = 0; j < n_; ++j) {
    const int m = n_ - j;
    auto tail = column_.tail(m);
    tail.setZero();
    tail(0) = 1.0;
    u.bottomRightCorner(m, m).triangularView<Eigen::Upper>().transpose().solveInPlace(tail);
    diag_(j) = tail.squaredNorm();
  }
  return diag_.allFinite();
}

bool FastCurfit::solveTrial(std::span<const double> A, bool forSigma) {
  if (!factorise_) {
    if (!invertSpdUpper(n_, w_.ALPHA.data(), w_.AINV.data())) return false;
    if (forSigma) return true;
    for (int j = 1; j <= n_; ++j) {
      const double sj = w_.ASCALE[static_cast<std::size_t>(j - 1)];
      double s = A[static_cast<std::size_t>(j - 1)];
      for (int k = 1; k <= n_; ++k)
        s += ((w_.BETA[static_cast<std::size_t>(k - 1)] * w_.ainv(k, j)) / sj) /
             w_.ASCALE[static_cast<std::size_t>(k - 1)];
      w_.BTRIAL[static_cast<std::size_t>(j - 1)] = s;
    }
    return true;
  }
  if (sparse_) {
    if (!factoriseSparse()) return false;
  } else {
    llt_->compute(Eigen::Map<const Eigen::MatrixXd>(w_.ALPHA.data(), n_, n_));
    if (llt_->info() != Eigen::Success) return false;
  }
  if (forSigma) return inverseDiagonal();
  for (int k = 0; k < n_; ++k) rhs_(k) = w_.BETA[static_cast<std::size_t>(k)] / w_.ASCALE[static_cast<std::size_t>(k)];
  if (sparse_) {
    for (int k = 0; k < n_; ++k) column_(newIndex_[static_cast<std::size_t>(k)]) = rhs_(k);
    sllt_.matrixL().solveInPlace(column_);
    sllt_.matrixU().solveInPlace(column_);
    for (int k = 0; k < n_; ++k) rhs_(k) = column_(newIndex_[static_cast<std::size_t>(k)]);
  } else {
    llt_->solveInPlace(rhs_);
  }
  // A non-finite trial is not a failed inversion: its chi-square rejects it, as CURFIT does.
  for (int j = 0; j < n_; ++j)
    w_.BTRIAL[static_cast<std::size_t>(j)] = A[static_cast<std::size_t>(j)] + rhs_(j) / w_.ASCALE[static_cast<std::size_t>(j)];
  return true;
}

void FastCurfit::step(std::span<double> A, std::span<double> SIGMAA, double& FLAMDA, double& CHISQR,
                      int& IERR, int& ARITHERR) {
  IERR = 0;
  const std::span<const double> a(A.data(), A.size());
  accumulate(a, ARITHERR);
  if (ARITHERR != 0) return;
  bool diagFresh = false;
  auto solve = [&](bool forSigma = false) {
    const bool ok = solveTrial(a, forSigma);
    diagFresh = ok && forSigma;
    return ok;
  };
  auto sigma = [&](std::span<double> S) {
    if (factorise_ && !diagFresh && !inverseDiagonal()) return;  // keeps what S held
    for (int j = 1; j <= n_; ++j) {
      const double v = factorise_ ? diag_(j - 1) : w_.ainv(j, j);
      S[static_cast<std::size_t>(j - 1)] =
          fixedInCurfit(j) ? 0.0 : std::sqrt(v) / w_.ASCALE[static_cast<std::size_t>(j - 1)];
    }
  };
  auto chi = [&](std::span<const double> v) { return chisq(v, ARITHERR); };
  auto norm = [&](CurfitWork& w, int n) { normalise(w, n); };
  curfit_detail::finishStep(w_, n_, A, SIGMAA, FLAMDA, CHISQR, IERR, ARITHERR, solve, sigma, chi, norm);
}

}  // namespace vexa
