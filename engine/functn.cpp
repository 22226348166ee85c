#include "common/sp.h"
#include "engine/fvoigt.h"
#include "engine/model.h"
#include "engine/model_context.h"

#include <cmath>

namespace vexa {

namespace {

constexpr double kGauss = 2.354820045;   // 2 sqrt(2 ln 2), as the profiles have always used it
constexpr double kVoigtX = 1.6651092;    // 2 sqrt(ln 2)
constexpr double kVoigtY = 0.832554611;  // sqrt(ln 2)

inline double gauss(double X, double P, double H, double W) {
  const double u = ((X - P) * kGauss) / W;
  return H * std::exp(-u * u * 0.5);
}

// Models 1 and 5 skip a peak farther than 2 (3 for |H| > 1000) widths away.
inline bool insideCutoff(double X, double P, double H, double W) {
  const double c = std::fabs(H) > 1000.0 ? 3.0 : 2.0;
  return std::fabs(X - P) <= c * W;
}

inline double lorentz(double X, double P, double H, double S) {
  const double d = X - P;
  return H * S / (4.0 * (d * d) + S);
}

inline double voigt(double X, double P, double M, double WG, double y) {
  return M * FVOIGT(((X - P) * kVoigtX) / WG, y);
}

// Adds the peaks of model M to f in order 1..N, reading every index from the
// layout.
template <int M>
double peakSum(const ModelContext& m, double X, View1<const double> A, double f,
               const PeakList* only) {
  const int B = m.B, N = m.N, G = m.G;
  if (N == 0) return f;  // the background alone; A may end after it
  const auto& SEP = m.fs.SEP;
  const int iw = commonWidthIndex(M, B), iwl = commonLorentzIndex(M, B);
  const int ip1 = firstPositionIndex(M, B);
  const double Wc = iw ? A(iw) : 0.0;
  const double WLc = iwl ? A(iwl) : 0.0;
  const double P1 = ip1 ? A(ip1) : 0.0;
  const double H1 = N > 0 ? A(peakSlots(M, B, G, 1).h) : 0.0;
  const double y10 = M == 10 ? (WLc / Wc) * kVoigtY : 0.0;  // one shape for all peaks
  const int count = only ? static_cast<int>(only->size()) : N;
  for (int i = 0; i < count; ++i) {
    const int k = only ? (*only)[static_cast<std::size_t>(i)] : i + 1;
    const PeakSlots s = peakSlots(M, B, G, k);
    const double H = s.h ? A(s.h) : H1 * SEP(sepRatioIndex(k));
    const double P = s.p ? A(s.p) : P1 + SEP(sepOffsetIndex(M, k));
    const double W = s.w ? A(s.w) : Wc;
    if constexpr (M == 1 || M == 5) {
      if (insideCutoff(X, P, H, W)) f += gauss(X, P, H, W);
    } else if constexpr (M <= 7) {
      f += gauss(X, P, H, W);
    } else if constexpr (M <= 9) {
      f += lorentz(X, P, H, W);
    } else {
      const double WL = s.wl ? A(s.wl) : WLc;
      const double y = M == 10 ? y10 : (WL / W) * kVoigtY;
      f += voigt(X, P, H, W, y);
    }
  }
  return f;
}

double generic(const ModelContext& m, double x, View1<const double> A, int& err) {
  const double a = A(1), b = A(2), c = A(3), d = A(4), e = A(5);
  const auto& use = m.fc.NSPFUSE;
  const bool ua = use(1), ub = use(2), ud = use(4), ue = use(5);
  const double tiny = sp(1e-15f);
  double f = 0.0;
  switch (m.model) {
    case -3:
    case -10: {
      const double u = m.model == -3 ? x + c : c - x;
      if (std::fabs(u) < tiny) return err = 1, 0.0;
      if (ua) f += a;
      if (ub) f += b / u;
      if (ud) f += d / powi(u, 2);
      if (ue) f += e / powi(u, 3);
      return f;
    }
    case -4: {
      const double u = x + c, v = x + e;
      if (ub && std::fabs(u) < tiny) return err = 1, 0.0;
      if (ud && std::fabs(v) < tiny) return err = 1, 0.0;
      if (ua) f += a;
      if (ub) f += b / u;
      if (ud) f += d / powi(v, 2);
      return f;
    }
    case -5: {
      const double u = x + c;
      if ((ud || ue) && std::fabs(u) < tiny) return err = 1, 0.0;
      if (ua) f += a;
      if (ub) f += b * u;
      if (ud) f += d / u;
      if (ue) f += e / powi(u, 2);
      return f;
    }
    case -6: {
      const double u = x + c, v = x + e;
      if (ud && std::fabs(v) < tiny) return err = 1, 0.0;
      if (ua) f += a;
      if (ub) f += b * u;
      if (ud) f += d / v;
      return f;
    }
    case -7: {
      const double u = x + c;
      return a + b * u + d * powi(u, 3) + e * powi(u, 5);
    }
    case -8: {
      const double u = x + c;
      return a + b * powi(u, 2) + d * powi(u, 4) + e * powi(u, 6);
    }
    default: {  // -9
      const double u = x + c, v = x + e;
      if (ub && u < 0.0) return err = 2, 0.0;
      if (ud) {
        if (std::fabs(v) < tiny) return err = 1, 0.0;
        if (v < 0.0) return err = 2, 0.0;
      }
      if (ua) f += a;
      if (ub) f += b * std::sqrt(u);
      if (ud) f += d / std::sqrt(v);
      return f;
    }
  }
}

}  // namespace

double FUNCTN(double X, std::span<const double> A, int MODE, int NTERMS, int& ARITHERR) {
  return FUNCTNsome(X, A, MODE, NTERMS, nullptr, ARITHERR);
}

double FUNCTNsome(double X, std::span<const double> Aspan, int MODE, int NTERMS,
                  const PeakList* only, int& ARITHERR) {
  ARITHERR = 0;
  const ModelContext m(MODE, NTERMS, Aspan.size(), "FUNCTN");
  const View1<const double> A{Aspan.data()};
  if (isGenericModel(m.model)) return generic(m, X, A, ARITHERR);
  if (m.model == 2) return 0.0;

  double f = A(1);
  if (m.B > 1) {
    const double dx = X - m.X0;
    for (int j = 2; j <= m.B; ++j) f += A(j) * powi(dx, j - 1);
  }
  switch (m.model) {
    case 1: return peakSum<1>(m, X, A, f, only);
    case 3: return peakSum<3>(m, X, A, f, only);
    case 4: return peakSum<4>(m, X, A, f, only);
    case 5: return peakSum<5>(m, X, A, f, only);
    case 6: return peakSum<6>(m, X, A, f, only);
    case 7: return peakSum<7>(m, X, A, f, only);
    case 8: return peakSum<8>(m, X, A, f, only);
    case 9: return peakSum<9>(m, X, A, f, only);
    case 10: return peakSum<10>(m, X, A, f, only);
    case 11: return peakSum<11>(m, X, A, f, only);
    case 12: return peakSum<12>(m, X, A, f, only);
    default: return peakSum<13>(m, X, A, f, only);
  }
}

}  // namespace vexa
