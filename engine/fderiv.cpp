#include "common/sp.h"
#include "engine/fvoigt.h"
#include "engine/model.h"
#include "engine/model_context.h"

#include <algorithm>
#include <cmath>

namespace vexa {

namespace {

constexpr double kGauss = 2.354820045;
constexpr double kVoigtX = 1.6651092;
constexpr double kVoigtY = 0.832554611;

struct Terms {
  double h = 0.0, p = 0.0, w = 0.0, wl = 0.0;  // d/dheight, d/dposition, d/dwidth, d/dWL
};

// Per-peak derivatives of model M's profile; false when the peak lies outside
// the cut-off of models 1 and 5 and contributes nothing.
template <int M>
bool peakTerms(double X, double P, double H, double W, double WL, double y, Terms& t) {
  if constexpr (M == 1 || M == 5) {
    const double c = std::fabs(H) > 1000.0 ? 3.0 : 2.0;
    if (!(std::fabs(X - P) <= c * W)) return false;
  }
  if constexpr (M == 1) {
    const double z = ((X - P) * 1.6651092) / W;
    const double E = std::exp(-z * z);
    t.h = E;
    t.p = 2.0 * H * E * z * 1.6651092 / W;
    t.w = 2.0 * H * E * z * z / W;
  } else if constexpr (M <= 7) {
    const double u = ((X - P) * kGauss) / W;
    const double E = std::exp(-u * u * 0.5);
    t.h = E;
    t.p = H * E * u * kGauss / W;
    t.w = H * E * u * u / W;
  } else if constexpr (M <= 9) {
    const double d = X - P;
    const double D = 4.0 * (d * d) + W;
    const double r = W / D;
    t.h = r;
    t.p = 8.0 * H * d * r / D;
    t.w = (H / D) * (1.0 - r);
  } else {
    const double x = ((X - P) * kVoigtX) / W;
    double Kx, Ky;
    const double K = FVOIGT(x, y, Kx, Ky);
    t.h = K;
    t.p = -H * kVoigtX * Kx / W;
    // Model 10 divides its summed width terms by WG once, after the loop.
    t.w = M == 10 ? -H * (Kx * x + Ky * y) : -H * (Kx * x + Ky * y) / W;
    t.wl = M == 10 ? H * Ky : M == 11 ? H * Ky / W : H * Ky * kVoigtY / W;
  }
  (void)WL;
  return true;
}

template <int M>
void peakDerivs(const ModelContext& m, double X, View1<const double> A, View1<double> D,
                const PeakList* only) {
  const int B = m.B, N = m.N, G = m.G;
  if (N == 0) return;  // the background alone; A may end after it
  const auto& SEP = m.fs.SEP;
  const int iw = commonWidthIndex(M, B), iwl = commonLorentzIndex(M, B);
  const int ip1 = firstPositionIndex(M, B);
  const int ih1 = M == 4 ? peakSlots(M, B, G, 1).h : 0;
  const double Wc = iw ? A(iw) : 0.0;
  const double WLc = iwl ? A(iwl) : 0.0;
  const double P1 = ip1 ? A(ip1) : 0.0;
  const double H1 = ih1 ? A(ih1) : 0.0;
  const double y10 = M == 10 ? (WLc / Wc) * kVoigtY : 0.0;
  double sumW = 0.0, sumWL = 0.0, sumP1 = 0.0, sumH1 = 0.0;
  const int count = only ? static_cast<int>(only->size()) : N;
  for (int i = 0; i < count; ++i) {
    const int k = only ? (*only)[static_cast<std::size_t>(i)] : i + 1;
    const PeakSlots s = peakSlots(M, B, G, k);
    const double ratio = s.h ? 1.0 : SEP(sepRatioIndex(k));
    const double H = s.h ? A(s.h) : H1 * ratio;
    const double P = s.p ? A(s.p) : P1 + SEP(sepOffsetIndex(M, k));
    const double W = s.w ? A(s.w) : Wc;
    const double WL = s.wl ? A(s.wl) : WLc;
    const double y = M == 10 ? y10 : (WL / W) * kVoigtY;
    Terms t;
    const bool in = peakTerms<M>(X, P, H, W, WL, y, t);
    if (!in) {
      if (s.h) D(s.h) = 0.0;
      if (s.p) D(s.p) = 0.0;
      if (s.w) D(s.w) = 0.0;
      continue;
    }
    if (s.h) D(s.h) = m.free(s.h) ? t.h : 0.0;
    if (M == 4) sumH1 += k == 1 ? t.h : ratio * t.h;
    if (s.p && s.p != ip1) {
      D(s.p) = m.free(s.p) ? t.p : 0.0;
    } else if (ip1) {
      sumP1 += t.p;  // peak 1 and the peaks placed relative to it
    }
    if (s.w) D(s.w) = m.free(s.w) ? t.w : 0.0;
    else if (iw) sumW += t.w;
    if (s.wl) D(s.wl) = m.free(s.wl) ? t.wl : 0.0;
    else if (iwl) sumWL += t.wl;
  }
  if constexpr (M == 10) {
    sumW = sumW / Wc;
    sumWL = sumWL * kVoigtY / Wc;
  } else if constexpr (M == 11) {
    sumWL = sumWL * kVoigtY;
  }
  if (iw) D(iw) = m.free(iw) ? sumW : 0.0;
  if (iwl) D(iwl) = m.free(iwl) ? sumWL : 0.0;
  if (ip1) D(ip1) = m.free(ip1) ? sumP1 : 0.0;
  if (ih1) D(ih1) = m.free(ih1) ? sumH1 : 0.0;
}

void genericDerivs(const ModelContext& m, double x, View1<const double> A, View1<double> D,
                   int& err) {
  const auto& use = m.fc.NSPFUSE;
  const bool gated = m.model != -7 && m.model != -8;
  // In -4, -6 and -9 e shifts x like c; elsewhere it weighs a term.
  const bool eShift = m.model == -4 || m.model == -6 || m.model == -9;
  const bool ua = !gated || use(1), ub = !gated || use(2), ud = !gated || use(4),
             ue = eShift || !gated || use(5);
  // A term not in use contributes to no derivative.
  const double b = ub ? A(2) : 0.0, c = A(3), d = ud ? A(4) : 0.0;
  const double e = eShift ? A(5) : ue ? A(5) : 0.0;
  const double tiny = sp(1e-15f);
  double da = 1.0, db = 0.0, dc = 0.0, dd = 0.0, de = 0.0;
  switch (m.model) {
    case -3:
    case -10: {
      const double u = m.model == -3 ? x + c : c - x;
      if (std::fabs(u) < tiny) return void(err = 1);
      db = 1.0 / u;
      dc = -(b / powi(u, 2) + 2.0 * d / powi(u, 3) + 3.0 * e / powi(u, 4));
      dd = 1.0 / powi(u, 2);
      de = 1.0 / powi(u, 3);
      break;
    }
    case -4: {
      const double u = x + c, v = x + e;
      if (ub && std::fabs(u) < tiny) return void(err = 1);
      if (ud && std::fabs(v) < tiny) return void(err = 1);
      db = ub ? 1.0 / u : 0.0;
      dc = ub ? -b / powi(u, 2) : 0.0;
      dd = ud ? 1.0 / powi(v, 2) : 0.0;
      de = ud ? -2.0 * d / powi(v, 3) : 0.0;
      break;
    }
    case -5: {
      const double u = x + c;
      const bool guarded = ud || ue;
      if (guarded && std::fabs(u) < tiny) return void(err = 1);
      db = u;
      dc = guarded ? b - d / powi(u, 2) - 2.0 * e / powi(u, 3) : b;
      dd = ud ? 1.0 / u : 0.0;
      de = ue ? 1.0 / powi(u, 2) : 0.0;
      break;
    }
    case -6: {
      const double u = x + c, v = x + e;
      if (ud && std::fabs(v) < tiny) return void(err = 1);
      db = u;
      dc = b;
      dd = ud ? 1.0 / v : 0.0;
      de = ud ? -d / powi(v, 2) : 0.0;
      break;
    }
    case -7: {
      const double u = x + c;
      db = u;
      dc = b + 3.0 * d * powi(u, 2) + 5.0 * e * powi(u, 4);
      dd = powi(u, 3);
      de = powi(u, 5);
      break;
    }
    case -8: {
      const double u = x + c;
      db = powi(u, 2);
      dc = 2.0 * b * u + 4.0 * d * powi(u, 3) + 6.0 * e * powi(u, 5);
      dd = powi(u, 4);
      de = powi(u, 6);
      break;
    }
    default: {  // -9: the derivative by c needs u above the guard, not only u >= 0
      const double u = x + c, v = x + e;
      double r = 0.0, s = 0.0;
      if (ub) {
        if (u < tiny) return void(err = 2);
        r = std::sqrt(u);
      }
      if (ud) {
        if (std::fabs(v) < tiny) return void(err = 1);
        if (v < 0.0) return void(err = 2);
        s = std::max(std::sqrt(v), sp(1e-6f));
      }
      db = ub ? r : 0.0;
      dc = ub ? b / (2.0 * r) : 0.0;
      dd = ud ? 1.0 / s : 0.0;
      de = ud ? -d / (2.0 * powi(s, 3)) : 0.0;
      break;
    }
  }
  D(1) = ua && m.free(1) ? da : 0.0;
  D(2) = ub && m.free(2) ? db : 0.0;
  D(3) = m.free(3) ? dc : 0.0;
  D(4) = ud && m.free(4) ? dd : 0.0;
  D(5) = ue && m.free(5) ? de : 0.0;
}

}  // namespace

void FDERIV(double X, std::span<const double> A, std::span<double> DERIV, int MODE, int NTERMS,
            int& ARITHERR) {
  FDERIVsome(X, A, DERIV, MODE, NTERMS, nullptr, ARITHERR);
}

void FDERIVsome(double X, std::span<const double> Aspan, std::span<double> DERIV, int MODE,
                int NTERMS, const PeakList* only, int& ARITHERR) {
  ARITHERR = 0;
  const ModelContext m(MODE, NTERMS, Aspan.size(), "FDERIV");
  if (DERIV.size() < static_cast<std::size_t>(NTERMS))
    ModelContext::fail("FDERIV", "DERIV shorter than NTERMS");
  const View1<const double> A{Aspan.data()};
  const View1<double> D{DERIV.data()};
  if (isGenericModel(m.model)) return genericDerivs(m, X, A, D, ARITHERR);

  if (!only) std::fill(DERIV.begin(), DERIV.begin() + NTERMS, 0.0);
  D(1) = m.free(1) ? 1.0 : 0.0;
  const double dx = X - m.X0;
  for (int j = 2; j <= m.B; ++j) D(j) = m.free(j) ? powi(dx, j - 1) : 0.0;
  switch (m.model) {
    case 1: return peakDerivs<1>(m, X, A, D, only);
    case 2: return;
    case 3: return peakDerivs<3>(m, X, A, D, only);
    case 4: return peakDerivs<4>(m, X, A, D, only);
    case 5: return peakDerivs<5>(m, X, A, D, only);
    case 6: return peakDerivs<6>(m, X, A, D, only);
    case 7: return peakDerivs<7>(m, X, A, D, only);
    case 8: return peakDerivs<8>(m, X, A, D, only);
    case 9: return peakDerivs<9>(m, X, A, D, only);
    case 10: return peakDerivs<10>(m, X, A, D, only);
    case 11: return peakDerivs<11>(m, X, A, D, only);
    case 12: return peakDerivs<12>(m, X, A, D, only);
    default: return peakDerivs<13>(m, X, A, D, only);
  }
}

}  // namespace vexa
