#include "engine/fvoigt.h"

#include "common/sp.h"

#include <cmath>
#include <complex>

namespace vexa {

int voigtRegion(double x, double y) {
  const double s = std::fabs(x) + y;
  if (y >= 15.0) return 1;
  if (y >= 5.5) return s >= 15.0 ? 1 : 2;
  if (y >= 0.75) {
    if (s >= 15.0) return 1;
    return s < 5.5 ? 3 : 2;
  }
  if (s >= 15.0) return 1;
  if (s >= 5.5) return 2;
  return y >= sp(0.195f) * std::fabs(x) - sp(0.176f) ? 3 : 4;
}

double FVOIGT(double x, double y, double& DKDX, double& DKDY) {
  using C = std::complex<double>;
  const double xs = static_cast<double>(static_cast<float>(x));
  const double ys = static_cast<double>(static_cast<float>(y));
  const C t(ys, -xs);
  C w;
  switch (voigtRegion(x, y)) {
    case 1: {
      const C u = t * t;
      w = (t * sp(0.5641896f)) / (0.5 + u);
      break;
    }
    case 2: {
      const C u = t * t;
      w = (t * (1.410474 + u * sp(0.5641896f))) / (0.75 + u * (3.0 + u));
      break;
    }
    case 3:
      w = (16.4955 + t * (20.20933 + t * (11.96482 + t * (3.778987 + t * sp(0.5642236f))))) /
          (16.4955 + t * (38.82363 + t * (39.27121 + t * (21.69274 + t * (6.699398 + t)))));
      break;
    default: {
      const C u = t * t;
      w = std::exp(u) -
          (t * (36183.31 -
                u * (3321.99 -
                     u * (1540.787 - u * (219.031 - u * (35.7668 - u * (1.320522 - u * sp(0.56419f)))))))) /
              (32066.6 -
               u * (24322.8 -
                    u * (9022.23 - u * (2186.18 - u * (364.219 - u * (61.5704 - u * (1.84144 - u)))))));
      break;
    }
  }
  const double k = w.real();
  const double l = w.imag();
  DKDX = -2.0 * (k * xs - l * ys);
  DKDY = 2.0 * (k * ys + l * xs) - 1.128379167;
  return k;
}

double FVOIGT(double x, double y) {
  double dx, dy;
  return FVOIGT(x, y, dx, dy);
}

}  // namespace vexa
