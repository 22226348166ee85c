#include "engine/fvoigt.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

extern "C" double re_w_of_z(double x, double y);
extern "C" double im_w_of_z(double x, double y);

namespace vexa {
namespace {

TEST(Fvoigt, KnownValues) {
  double dx, dy;
  EXPECT_EQ(FVOIGT(0.0, 0.0, dx, dy), 1.0);
  EXPECT_EQ(dx, 0.0);
  EXPECT_EQ(dy, -1.128379167);

  EXPECT_NEAR(FVOIGT(1.0, 0.0, dx, dy), std::exp(-1.0), 1e-4 * std::exp(-1.0));
  EXPECT_NEAR(dx, -2.0 * std::exp(-1.0), 1e-4 * 2.0 * std::exp(-1.0));

  const double e1 = std::exp(1.0) * std::erfc(1.0);
  EXPECT_NEAR(FVOIGT(0.0, 1.0), e1, 1e-6 * e1);
  const double y = 0.832554611;
  const double ey = std::exp(y * y) * std::erfc(y);
  EXPECT_NEAR(FVOIGT(0.0, y), ey, 1e-6 * ey);
}

TEST(Fvoigt, RegionChoiceWithInclusiveBounds) {
  const float below075 = std::nextafter(0.75f, 0.0f);
  struct Case {
    const char* name;
    double x, y;
    int region;
  } cases[] = {
      {"y = 15, x = 0", 0.0, 15.0, 1},
      {"y = 15, x = 100", 100.0, 15.0, 1},
      {"y = 5.5, |x| = 9.5", 9.5, 5.5, 1},
      {"y = 5.5, x = -9.5", -9.5, 5.5, 1},
      {"y = 5.5, x = 0", 0.0, 5.5, 2},
      {"y = 0.75, |x| below 4.75", std::nextafter(4.75, 0.0), 0.75, 3},
      {"y below 0.75, |x| = 4.75", 4.75, static_cast<double>(below075), 4},
      {"y = 0.75, S = 5.5", 4.75, 0.75, 2},
      {"y = 0, x = 5.5", 5.5, 0.0, 2},
      {"y = 0, x = 15", 15.0, 0.0, 1},
      {"one per region: (20, 0.5)", 20.0, 0.5, 1},
      {"one per region: (8, 1)", 8.0, 1.0, 2},
      {"one per region: (2, 2)", 2.0, 2.0, 3},
      {"one per region: (3, 0.1)", 3.0, 0.1, 4},
      {"origin", 0.0, 0.0, 3},
  };
  for (const Case& c : cases) EXPECT_EQ(voigtRegion(c.x, c.y), c.region) << c.name;
}

TEST(Fvoigt, SymmetricInXAndBlindBeyondSinglePrecision) {
  const double pts[][2] = {{0.3, 0.0}, {3.0, 0.1}, {2.0, 2.0}, {8.0, 1.0}, {20.0, 0.5}, {1e-3, 40}};
  for (const auto& p : pts) {
    double dx1, dy1, dx2, dy2;
    const double k1 = FVOIGT(p[0], p[1], dx1, dy1);
    const double k2 = FVOIGT(-p[0], p[1], dx2, dy2);
    EXPECT_EQ(k1, k2) << p[0] << "," << p[1];
    EXPECT_EQ(dy1, dy2);
    EXPECT_EQ(dx1, -dx2);
    double dx3, dy3;
    const double k3 = FVOIGT(p[0] * (1 + 1e-12), p[1] * (1 + 1e-12), dx3, dy3);
    EXPECT_EQ(k1, k3);
    EXPECT_EQ(dx1, dx3);
    EXPECT_EQ(dy1, dy3);
  }
}

struct Reference {
  std::complex<double> w;
  double k, kx, ky;
};
Reference reference(double x, double y) {
  const std::complex<double> z(x, y), w(re_w_of_z(x, y), im_w_of_z(x, y));
  const std::complex<double> zw = z * w;
  return {w, w.real(), -2.0 * zw.real(), 2.0 * zw.imag() - 2.0 / std::sqrt(M_PI)};
}

TEST(Fvoigt, AgreesWithFaddeevaWithinItsAccuracy) {
  std::vector<double> ys{0.0};
  for (double e = -6.0; e <= 3.0 + 1e-9; e += 0.25) ys.push_back(std::pow(10.0, e));
  for (double b : {0.75, 5.5, 15.0}) {
    ys.push_back(b);
    ys.push_back(std::nextafter(static_cast<float>(b), 0.0f));
    ys.push_back(std::nextafter(static_cast<float>(b), 100.0f));
  }
  std::vector<double> xs;
  for (int i = -400; i <= 400; ++i) xs.push_back(i * 0.25 + 0.013);
  for (double b : {4.75, 5.5, 9.5, 14.25, 15.0}) {
    xs.push_back(b);
    xs.push_back(std::nextafter(static_cast<float>(b), 0.0f));
    xs.push_back(std::nextafter(static_cast<float>(b), 100.0f));
  }
  int failures = 0;
  for (double y : ys)
    for (double x : xs) {
      double kx, ky;
      const double k = FVOIGT(x, y, kx, ky);
      const Reference r = reference(x, y);
      const double aw = std::abs(r.w);
      const double dtol = 1e-4 * 2.0 * std::hypot(x, y) * aw + 1e-9;
      const bool ok = std::fabs(k - r.k) <= 1e-4 * aw && std::fabs(kx - r.kx) <= dtol &&
                      std::fabs(ky - r.ky) <= dtol;
      if (!ok && ++failures <= 10)
        ADD_FAILURE() << "x " << x << " y " << y << ": K " << k << " vs " << r.k << ", Kx " << kx
                      << " vs " << r.kx << ", Ky " << ky << " vs " << r.ky;
    }
  EXPECT_EQ(failures, 0);
}

TEST(Fvoigt, OnePointPerRegion) {
  struct Case {
    double x, y;
    bool derivatives;
  } cases[] = {{8, 1, true}, {2, 2, true}, {3, 0.1, true}, {20, 0.5, false}};
  for (const Case& c : cases) {
    double kx, ky;
    const double k = FVOIGT(c.x, c.y, kx, ky);
    const Reference r = reference(c.x, c.y);
    EXPECT_NEAR(k, r.k, 1e-4 * std::fabs(r.k)) << c.x << "," << c.y;
    if (c.derivatives) {
      EXPECT_NEAR(kx, r.kx, 1e-4 * std::fabs(r.kx)) << c.x << "," << c.y;
      EXPECT_NEAR(ky, r.ky, 1e-4 * std::fabs(r.ky)) << c.x << "," << c.y;
    }
  }
}

}  // namespace
}  // namespace vexa
