#include "engine/fvoigt.h"
#include "engine/layout.h"
#include "engine/model.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>
#include <vector>

namespace vexa {
namespace {

using test::refGauss;
using test::setModel;

double eval(double x, const std::vector<double>& a, int mode, int& err) {
  return FUNCTN(x, a, mode, static_cast<int>(a.size()), err);
}
double eval(double x, const std::vector<double>& a, int mode) {
  int err = -1;
  const double f = eval(x, a, mode, err);
  EXPECT_EQ(err, 0);
  return f;
}

TEST(Functn, Background) {
  setModel(1, 0, 123.0);
  EXPECT_EQ(eval(7.0, {5.0}, 1), 5.0);  // BCGX0 unused with one coefficient
  setModel(3, 0, 1.0);
  EXPECT_EQ(eval(3.0, {1.0, 2.0, 3.0}, 5), 1.0 + 2.0 * 2.0 + 3.0 * 4.0);
  EXPECT_EQ(eval(3.0, {1.0, 2.0, 3.0}, 2), 0.0);  // model 2: not even the background
}

TEST(Functn, GaussCutOffOfModels1And5) {
  // Model 1, NBCG 1, one peak at 0 with FWHM 2, evaluated 2.5 widths away.
  setModel(1, 1);
  const double x = 5.0;
  EXPECT_EQ(eval(x, {0.0, 2.0, 1000.0, 0.0}, 1), 0.0);
  EXPECT_NEAR(eval(x, {0.0, 2.0, 1001.0, 0.0}, 1), refGauss(x, 0, 1001, 2), 1e-12);
  EXPECT_EQ(eval(x, {0.0, 2.0, -1000.0, 0.0}, 1), 0.0);
  EXPECT_NEAR(eval(4.0, {0.0, 2.0, 7.0, 0.0}, 1), refGauss(4.0, 0, 7, 2), 1e-12);  // exactly 2 W
  // Model 5: the same rule with each peak's width; a negative width empties the window.
  EXPECT_EQ(eval(x, {0.0, 1000.0, 0.0, 2.0}, 5), 0.0);
  EXPECT_NEAR(eval(x, {0.0, 1001.0, 0.0, 2.0}, 5), refGauss(x, 0, 1001, 2), 1e-12);
  EXPECT_EQ(eval(0.0, {0.5, 10.0, 0.0, -2.0}, 5), 0.5);
  // Model 3 has no cut-off.
  records().fixsep.NPF = 1;
  EXPECT_NEAR(eval(x, {0.0, 2.0, 0.0, 1000.0}, 3), refGauss(x, 0, 1000, 2), 1e-12);
}

TEST(Functn, LayoutOfTheConstrainedModels) {
  // Model 4, N 3: NBCG + 3 parameters, peaks 2 and 3 placed and scaled by SEP.
  setModel(1, 3);
  auto& SEP = records().fixsep.SEP;
  SEP(1) = 1.5; SEP(2) = 0.5; SEP(3) = 4.0; SEP(4) = 0.25;
  EXPECT_EQ(layoutNTERMS(4, 1, 3, 0), 4);
  const std::vector<double> a4{0.1, 1.2, 10.0, 100.0};
  for (double x : {9.0, 11.3, 14.2}) {
    const double want = 0.1 + refGauss(x, 10, 100, 1.2) + refGauss(x, 11.5, 50, 1.2) +
                        refGauss(x, 14, 25, 1.2);
    EXPECT_NEAR(eval(x, a4, 4), want, 1e-9) << x;
  }

  // Model 6, NBCG 2, N 4, NGROUP 2: NTERMS 10.
  setModel(2, 4, 1.0);
  records().fixsep.SEP(1) = 2.0;
  records().fixsep.SEP(200) = 1.95;
  const int g = NGROUPof(records().fixsep.SEP(200));
  EXPECT_EQ(g, 2);
  EXPECT_EQ(NGROUPof(1.85), 1);
  EXPECT_EQ(layoutNTERMS(6, 2, 4, g), 10);
  const std::vector<double> a6{1, 0.5, 1.5, 10, 80, 40, 60, 20, 30, 25};
  for (double x : {10.3, 12.1, 19.8, 24.6}) {
    const double want = 1 + 0.5 * (x - 1) + refGauss(x, 10, 80, 1.5) + refGauss(x, 12, 40, 1.5) +
                        refGauss(x, 20, 60, 1.5) + refGauss(x, 25, 30, 1.5);
    EXPECT_NEAR(eval(x, a6, 6), want, 1e-9) << x;
  }

  // SEP(200) 1.85: a group of one, peak 2 free with its own height and position.
  setModel(1, 2);
  records().fixsep.SEP(200) = 1.85;
  records().fixsep.SEP(1) = 99.0;  // not read: peak 2 is not in the group
  const std::vector<double> a61{0.5, 2.0, 10, 70, 30, 14};
  for (double x : {9.1, 13.2}) {
    EXPECT_NEAR(eval(x, a61, 6), 0.5 + refGauss(x, 10, 70, 2) + refGauss(x, 14, 30, 2), 1e-9) << x;
  }

  // Model 7, NBCG 1, N 3: position of peak 1 first, then height and FWHM per peak.
  setModel(1, 3);
  records().fixsep.SEP(1) = 3.0;
  records().fixsep.SEP(2) = -2.0;
  EXPECT_EQ(layoutNTERMS(7, 1, 3, 0), 8);
  const std::vector<double> a7{0.2, 5.0, 10, 1.0, 20, 2.0, 30, 0.5};
  for (double x : {3.1, 5.2, 8.4}) {
    const double want = 0.2 + refGauss(x, 5, 10, 1) + refGauss(x, 8, 20, 2) + refGauss(x, 3, 30, 0.5);
    EXPECT_NEAR(eval(x, a7, 7), want, 1e-9) << x;
  }
}

TEST(Functn, LorentzAndVoigtPeaks) {
  setModel(1, 1);
  const double w = 3.0, h = 8.0, p = 2.0;
  const std::vector<double> a8{0.0, w * w, h, p};
  EXPECT_EQ(eval(p, a8, 8), h);
  EXPECT_EQ(eval(p + w / 2, a8, 8), h / 2);
  EXPECT_EQ(eval(p - w / 2, a8, 8), h / 2);

  const double wg = 2.0, wl = 1.0, m = 5.0;
  const double y = (wl / wg) * 0.832554611;
  EXPECT_EQ(eval(p, {0.0, wg, wl, m, p}, 10), m * FVOIGT(0.0, y));
  // Models 11-13 hold the same peak in their own layouts.
  EXPECT_EQ(eval(p + 0.7, {0.0, wl, m, p, wg}, 11), eval(p + 0.7, {0.0, wg, wl, m, p}, 10));
  EXPECT_EQ(eval(p + 0.7, {0.0, wg, m, p, wl}, 12), eval(p + 0.7, {0.0, wg, wl, m, p}, 10));
  EXPECT_EQ(eval(p + 0.7, {0.0, m, p, wg, wl}, 13), eval(p + 0.7, {0.0, wg, wl, m, p}, 10));
}

TEST(Functn, UnassignedModesEvaluateAsModel1) {
  setModel(2, 2, 1.0);
  const std::vector<double> a{1.0, 0.1, 2.0, 50.0, 3.0, 1500.0, 6.0};
  for (double x : {2.5, 4.0, 6.6, 9.0}) {
    const double f1 = eval(x, a, 1);
    for (int mode : {0, -1, -2, 20, 14, -11}) EXPECT_EQ(eval(x, a, mode), f1) << mode << " " << x;
  }
}

TEST(Functn, GenericFunctionsAndTheirGuards) {
  resetRecords();
  auto& use = records().fitcontrol.NSPFUSE;
  struct Case {
    const char* name;
    int mode;
    double x;
    std::vector<double> a;
    bool bUsed, dUsed, eUsed;
    int err;
    double value;
  } cases[] = {
      {"-3 at x = -c, terms off", -3, -2.0, {1, 0, 2, 0, 0}, false, false, false, 1, 0.0},
      {"-3 at x = -c", -3, -2.0, {1, 1, 2, 1, 1}, true, true, true, 1, 0.0},
      {"-3 regular", -3, 0.0, {1, 2, 2, 4, 8}, true, true, true, 0, 1 + 1 + 1 + 1},
      {"-6 at x = -c, only v guarded", -6, -2.0, {1, 3, 2, 4, 0}, true, true, true, 0, 1 + 0 + 4 / -2.0},
      {"-6 at x = -e", -6, -1.0, {1, 3, 2, 4, 1}, true, true, true, 1, 0.0},
      {"-9 at x + c = 0", -9, -2.0, {1, 3, 2, 4, 3}, true, true, true, 0, 1 + 0 + 4.0},
      {"-9 v negative", -9, 0.0, {1, 3, 1, 4, -4}, true, true, true, 2, 0.0},
      {"-9 v zero", -9, 0.0, {1, 3, 1, 4, 0}, true, true, true, 1, 0.0},
      {"-10 at x = c", -10, 2.0, {1, 1, 2, 1, 1}, true, true, true, 1, 0.0},
      {"-10 regular", -10, 0.0, {1, 2, 2, 4, 8}, true, true, true, 0, 4.0},
      {"-4 b off, u zero", -4, -2.0, {1, 0, 2, 1, 0}, false, true, true, 0, 1 + 1 / 4.0},
      {"-5 d, e off, u zero", -5, -2.0, {1, 3, 2, 0, 0}, true, false, false, 0, 1.0},
      {"-5 d on, u zero", -5, -2.0, {1, 3, 2, 1, 0}, true, true, false, 1, 0.0},
      {"-7 polynomial", -7, 1.0, {1, 1, 1, 1, 1}, true, true, true, 0, 1 + 2 + 8 + 32},
      {"-8 polynomial", -8, 1.0, {1, 1, 0, 1, 1}, true, true, true, 0, 1 + 1 + 1 + 1},
  };
  for (const Case& c : cases) {
    use.fill(true);
    use(2) = c.bUsed;
    use(4) = c.dUsed;
    use(5) = c.eUsed;
    int err = -1;
    const double f = eval(c.x, c.a, c.mode, err);
    EXPECT_EQ(err, c.err) << c.name;
    EXPECT_DOUBLE_EQ(f, c.value) << c.name;
  }
  use.fill(true);
  int err = -1;
  // x + c exactly -1e-20: the square root of a negative number is intercepted.
  EXPECT_EQ(eval(-1e-20, {1, 3, 0, 4, 3}, -9, err), 0.0);
  EXPECT_EQ(err, 2);
  // A second call after an error clears the flag.
  EXPECT_EQ(eval(1.0, {1, 3, 0, 4, 3}, -9, err), 1 + 3 + 2.0);
  EXPECT_EQ(err, 0);
}

TEST(Functn, EachThreadSeesItsOwnStatus) {
  resetRecords();
  const std::vector<double> a{1, 1, 2, 1, 1};
  std::atomic<int> wrong{0};
  auto run = [&](double x, int expect) {
    for (int i = 0; i < 20000; ++i) {
      int err = -1;
      FUNCTN(x, a, -3, 5, err);
      if (err != expect) ++wrong;
    }
  };
  std::thread t1(run, -2.0, 1), t2(run, 0.0, 0);
  t1.join();
  t2.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(FunctnDeathTest, LayoutLongerThanNtermsIsFatal) {
  setModel(2, 3);
  const std::vector<double> a(10, 1.0);
  int err;
  EXPECT_DEATH(FUNCTN(0.0, a, 5, 10, err), "parameter layout");
  records().fixsep.SEP(200) = 4.0;  // group larger than the peak count
  EXPECT_DEATH(FUNCTN(0.0, a, 6, 10, err), "NGROUP");
}

}  // namespace
}  // namespace vexa
