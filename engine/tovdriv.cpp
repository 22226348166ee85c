#include "engine/tovdriv.h"

#include "common/edit_format.h"
#include "common/records.h"
#include "common/sp.h"
#include "engine/curfit_fast.h"
#include "engine/fatal.h"
#include "engine/fvoigt.h"
#include "engine/layout.h"
#include "engine/sort.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace vexa {

namespace {

constexpr double kShape = 0.832554611;

bool isVoigt(int model) { return model >= 10 && model <= 13; }

// The parameter vectors of one call, allocated once for its NTERMS.
struct Workspace {
  explicit Workspace(int nterms)
      : A(static_cast<std::size_t>(nterms), 0.0),
        SIGMAA(static_cast<std::size_t>(nterms), 0.0),  // a failing first step reports 0
        AOLD(static_cast<std::size_t>(nterms), 0.0) {}
  std::vector<double> A, SIGMAA, AOLD;
};

void pack(std::span<double> Av, int model, int B, int N, int G) {
  const PEAKTAB& t = records().peaktab;
  const FITSTATE& st = records().fitstate;
  double* A = Av.data();
  auto a = [&](int i) -> double& { return A[i - 1]; };
  if (B == 1) a(1) = t.BCGCONST;
  else
    for (int j = 1; j <= B; ++j) a(j) = st.BCG(j);
  const int iw = commonWidthIndex(model, B), iwl = commonLorentzIndex(model, B);
  const int ip1 = firstPositionIndex(model, B);
  if (iw) a(iw) = model == 8 ? t.FWHMC * t.FWHMC : t.FWHMC;
  if (iwl) a(iwl) = t.FWHMLC;
  if (ip1) a(ip1) = t.PKPOS(1);
  double k0 = 1.0;
  if (model == 10) k0 = FVOIGT(0.0, (t.FWHMLC / t.FWHMC) * kShape);
  for (int k = 1; k <= N; ++k) {
    const PeakSlots s = peakSlots(model, B, G, k);
    if (isVoigt(model) && model != 10) {
      const double wg = s.w ? t.PKFWHM(k) : t.FWHMC;
      const double wl = s.wl ? t.PKFWHML(k) : t.FWHMLC;
      k0 = FVOIGT(0.0, (wl / wg) * kShape);
    }
    if (s.h) a(s.h) = isVoigt(model) ? t.PKINT(k) / k0 : t.PKINT(k);
    if (s.p) a(s.p) = t.PKPOS(k);
    if (s.w) a(s.w) = model == 9 ? t.PKFWHM(k) * t.PKFWHM(k) : t.PKFWHM(k);
    if (s.wl) a(s.wl) = t.PKFWHML(k);
  }
}

}  // namespace

int restoreSigns(std::span<double> Av, std::span<const double> AOLDv, int model, int B, int N, int G,
                 bool absorption) {
  double* A = Av.data();
  const double* AOLD = AOLDv.data();
  int code = 0;
  auto height = [&](int i) {
    const double v = A[i - 1];
    if (absorption ? v > 0.0 : v < 0.0) {
      A[i - 1] = AOLD[i - 1];
      code = 2;
    }
  };
  auto width = [&](int i) {
    if (A[i - 1] < 0.0) {
      A[i - 1] = AOLD[i - 1];
      code = 3;
    }
  };
  // Common widths first; models 11 and 12 check theirs too, so that no
  // negative FWHM is ever reported.
  if (const int iw = commonWidthIndex(model, B)) width(iw);
  if (const int iwl = commonLorentzIndex(model, B); iwl && iwl != commonWidthIndex(model, B)) width(iwl);
  if (model == 7) {
    for (int k = 1; k <= N; ++k) {
      const PeakSlots s = peakSlots(model, B, G, k);
      height(s.h);
      width(s.w);
    }
    return code;
  }
  for (int k = 1; k <= N; ++k)
    if (const int h = peakSlots(model, B, G, k).h) height(h);
  for (int k = 1; k <= N; ++k) {
    const PeakSlots s = peakSlots(model, B, G, k);
    if (s.w) width(s.w);
    if (s.wl) width(s.wl);
  }
  return code;
}

namespace {

void unpack(Workspace& w, int model, int B, int N, int G) {
  PEAKTAB& t = records().peaktab;
  FITSTATE& st = records().fitstate;
  const auto& SEP = records().fixsep.SEP;
  const double* A = w.A.data();
  const double* S = w.SIGMAA.data();
  auto a = [&](int i) { return A[i - 1]; };
  auto s = [&](int i) { return S[i - 1]; };

  t.BCGCONST = a(1);
  t.DBCGCONST = s(1);
  st.BCG(1) = a(1);
  if (B > 1)
    for (int j = 1; j <= B; ++j) {
      st.BCG(j) = a(j);
      st.DBCG(j) = s(j);
    }

  const int iw = commonWidthIndex(model, B), iwl = commonLorentzIndex(model, B);
  if (model == 8) {
    t.FWHMC = std::sqrt(a(iw));
    t.FWHMLC = t.FWHMC;
    t.DFWHMC = 0.5 * s(iw) / t.FWHMC;
  } else if (iw) {
    t.FWHMC = a(iw);
    t.DFWHMC = s(iw);
  }
  if (iwl) {
    t.FWHMLC = a(iwl);
    t.DFWHMLC = s(iwl);
  }
  for (int k = 1; k <= N; ++k) {
    const PeakSlots sl = peakSlots(model, B, G, k);
    double k0 = 1.0;
    if (isVoigt(model)) {
      const double wg = sl.w ? a(sl.w) : a(iw);
      const double wl = sl.wl ? a(sl.wl) : a(iwl);
      k0 = FVOIGT(0.0, (wl / wg) * kShape);
      t.PKVOIGT0(k) = k0;
    }
    if (sl.h) {
      t.PKINT(k) = isVoigt(model) ? k0 * a(sl.h) : a(sl.h);
      t.PKDINT(k) = isVoigt(model) ? k0 * s(sl.h) : s(sl.h);
    } else {  // model 4: a fixed ratio to peak 1
      t.PKINT(k) = t.PKINT(1) * SEP(sepRatioIndex(k));
      t.PKDINT(k) = t.PKDINT(1) * SEP(sepRatioIndex(k));
    }
    if (sl.p) {
      t.PKPOS(k) = a(sl.p);
      t.PKDPOS(k) = s(sl.p);
    } else {
      t.PKPOS(k) = t.PKPOS(1) + SEP(sepOffsetIndex(model, k));
      t.PKDPOS(k) = t.PKDPOS(1);
    }
    if (sl.w) {
      if (model == 9) {
        t.PKFWHM(k) = std::sqrt(a(sl.w));
        t.PKDFWHM(k) = 0.5 * s(sl.w) / t.PKFWHM(k);
      } else {
        t.PKFWHM(k) = a(sl.w);
        t.PKDFWHM(k) = s(sl.w);
      }
    } else if (iw) {
      t.PKFWHM(k) = t.FWHMC;
      if (model == 10 || model == 12) t.PKDFWHM(k) = t.DFWHMC;
    }
    if (sl.wl) {
      t.PKFWHML(k) = a(sl.wl);
      t.PKDFWHML(k) = s(sl.wl);
    } else if (iwl) {
      t.PKFWHML(k) = t.FWHMLC;
      t.PKDFWHML(k) = t.DFWHMLC;
    }
  }
  // Common widths of the free-width models: those of the peak first in the table.
  if (N >= 1) {
    switch (model) {
      case 5: t.FWHMC = t.PKFWHM(1); break;
      case 9: t.FWHMC = t.FWHMLC = t.PKFWHM(1); break;
      case 11: t.FWHMC = t.PKFWHM(1); break;
      case 12: t.FWHMLC = t.PKFWHML(1); break;
      case 13: t.FWHMC = t.PKFWHM(1); t.FWHMLC = t.PKFWHML(1); break;
      default: break;
    }
  }
}

}  // namespace

std::vector<double> packParameters() {
  const FITSTATE& st = records().fitstate;
  const int model = st.IMODEL, N = st.NPEAK, B = st.NBCG;
  const int G = model == 6 ? NGROUPof(records().fixsep.SEP(200)) : 0;
  std::vector<double> a(static_cast<std::size_t>(layoutNTERMS(model, B, N, G)), 0.0);
  pack(a, model, B, N, G);
  return a;
}

std::string iterationText(int step) {
  return editWrite("('Iteration:',I3)", static_cast<std::int64_t>(step));
}

void TOVDRIV(int& NITER, int& IERR, double& CHISQR, const FitData& data, bool ABSORPTION,
             FitHooks& hooks, const FitOptions& options) {
  PEAKTAB& t = records().peaktab;
  const FITSTATE& st = records().fitstate;
  FIXSEP& fs = records().fixsep;
  const FITCONTROL& fc = records().fitcontrol;
  const int model = st.IMODEL, N = st.NPEAK, B = st.NBCG;
  const auto ndata = static_cast<int>(std::min({data.XDATA.size(), data.IDATA.size(), data.WDATA.size()}));
  if (st.IFIRST < 1 || st.ILAST > ndata || st.IFIRST > st.ILAST)
    engineFatal("TOVDRIV: fit range " + std::to_string(st.IFIRST) + ".." + std::to_string(st.ILAST) +
                " outside the " + std::to_string(ndata) + " points of the data");
  if (N < 1 || N > kMaxPeaks || B < 1 || B > kMaxBcg)
    engineFatal("TOVDRIV: " + std::to_string(N) + " peaks, " + std::to_string(B) + " background terms");

  for (int k = 1; k <= N; ++k) t.PKINT(k) = ABSORPTION ? -std::fabs(t.PKINT(k)) : std::fabs(t.PKINT(k));
  const int G = model == 6 ? NGROUPof(fs.SEP(200)) : 0;
  const int NTERMS = layoutNTERMS(model, B, N, G);
  Workspace w(NTERMS);
  pack(w.A, model, B, N, G);

  fs.NPF = N;
  double FLAMDA = sp(0.001f);
  NITER = 0;
  IERR = 0;
  const bool busy = N > 15;
  if (busy) hooks.setCursor(2);

  const int first = st.IFIRST, last = st.ILAST;
  CurfitWork plain;
  FastCurfit fast;
  if (options.fast) fast.prepare(data, first, last, NTERMS, model, options.factorise, options.sparseFrom);
  else plain.resize(NTERMS);

  int restore = 0;
  const std::span<double> A(w.A), SIGMAA(w.SIGMAA);
  for (;;) {
    restore = 0;
    w.AOLD = w.A;
    if (busy) hooks.setStatus(iterationText(NITER + 1), 1);
    int aritherr = 0;
    if (options.fast) fast.step(A, SIGMAA, FLAMDA, CHISQR, IERR, aritherr);
    else CURFIT(data, first, last, NTERMS, A, SIGMAA, FLAMDA, CHISQR, model, IERR, aritherr, plain);
    if (IERR != 0) break;
    ++NITER;
    restore = restoreSigns(w.A, w.AOLD, model, B, N, G, ABSORPTION);
    if (NITER >= fc.MAXITER) break;
    bool converged = true;
    for (int j = 0; j < NTERMS; ++j) {
      const auto u = static_cast<std::size_t>(j);
      if (!(std::fabs(w.A[u] - w.AOLD[u]) <= w.SIGMAA[u] / fc.CONVFAC)) {
        converged = false;
        break;
      }
    }
    if (converged) break;
  }
  if (options.chisqEvaluations)
    *options.chisqEvaluations = options.fast ? fast.work().chisqEvaluations : plain.chisqEvaluations;
  if (busy) {
    hooks.setStatus("", 0);
    hooks.setCursor(-1);
  }
  if (restore == 2) IERR = 2;
  if (restore == 3) IERR = 3;

  unpack(w, model, B, N, G);
  if (model != 6) SORT(model >= 11 && model <= 13 ? 2 : 1, hooks);
}

void TOVDRIV(int& NITER, int& IERR, double& CHISQR, FitHooks& hooks, const FitOptions& options) {
  const DATASET& ds = records().dataset;
  const auto n = static_cast<std::size_t>(ds.XDATA.size());
  const FitData data{std::span<const double>(ds.XDATA.data(), n),
                     std::span<const double>(ds.IDATA.data(), static_cast<std::size_t>(ds.IDATA.size())),
                     std::span<const double>(ds.WDATA.data(), static_cast<std::size_t>(ds.WDATA.size()))};
  TOVDRIV(NITER, IERR, CHISQR, data, records().absorption.ABSORPTION, hooks, options);
}

}  // namespace vexa
