#include "engine/fvoigt.h"
#include "engine/tovdriv.h"
#include "model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vexa {
namespace {

constexpr double kShape = 0.832554611;

struct Spectrum {
  std::vector<double> x, i, w;
  FitData data() const { return {x, i, w}; }
};

struct Truth {
  double pos[3] = {20, 27, 35};
  double h[3] = {100, 60, 80};
  double wg[3] = {2.0, 2.5, 1.8};
  double wl[3] = {1.0, 0.8, 1.2};
};

// Peak table of three peaks for `model` on a linear background; common-width
// models take peak 1's widths, the constrained ones the offsets of SEP.
void setTable(int model, const Truth& t, double shift, double scale) {
  records() = Records{};  // keeps references to the records valid
  auto& st = records().fitstate;
  auto& pt = records().peaktab;
  auto& SEP = records().fixsep.SEP;
  st.IMODEL = model;
  st.NPEAK = 3;
  st.NBCG = 2;
  st.BCGX0 = 0.0;
  st.BCG(1) = 5.0 * scale;
  st.BCG(2) = 0.05 * scale;
  st.IFIRST = 1;
  st.ILAST = 601;
  records().fitcontrol.MAXITER = 60;
  pt.FWHMC = t.wg[0] * scale;
  pt.FWHMLC = t.wl[0] * scale;
  SEP(1) = t.pos[1] - t.pos[0];
  SEP(2) = t.pos[2] - t.pos[0];
  if (model == 4) {
    SEP(1) = t.pos[1] - t.pos[0];
    SEP(2) = t.h[1] / t.h[0];
    SEP(3) = t.pos[2] - t.pos[0];
    SEP(4) = t.h[2] / t.h[0];
  }
  if (model == 6) SEP(200) = 2.0;
  for (int k = 1; k <= 3; ++k) {
    pt.PKPOS(k) = t.pos[k - 1] + shift;
    pt.PKINT(k) = t.h[k - 1] * scale;
    pt.PKFWHM(k) = t.wg[k - 1] * scale;
    pt.PKFWHML(k) = t.wl[k - 1] * scale;
  }
}

Spectrum spectrumFromTable(bool absorption = false) {
  Spectrum s;
  std::vector<double> a = packParameters();
  if (absorption)
    for (int k = 1; k <= 3; ++k) records().peaktab.PKINT(k) *= -1;
  if (absorption) a = packParameters();
  records().fixsep.NPF = records().fitstate.NPEAK;
  const int mode = records().fitstate.IMODEL;
  for (int j = 0; j <= 600; ++j) {
    const double x = j * 0.1;
    int err;
    const double y = FUNCTN(x, a, mode, static_cast<int>(a.size()), err);
    s.x.push_back(x);
    s.i.push_back(y);
    s.w.push_back(1.0 / std::max(std::fabs(y), 1.0));
  }
  return s;
}

struct FitOutcome {
  int niter = -1, ierr = -9;
  double chisqr = -1;
};

FitOutcome fit(const Spectrum& s, FitHooks& hooks, bool absorption = false,
               const FitOptions& options = {}) {
  FitOutcome o;
  TOVDRIV(o.niter, o.ierr, o.chisqr, s.data(), absorption, hooks, options);
  return o;
}

TEST(Tovdriv, FitsEveryModelFromPerturbedStarts) {
  const Truth t;
  for (int model : {1, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}) {
    for (bool fast : {false, true}) {
      setTable(model, t, 0.0, 1.0);
      const Spectrum s = spectrumFromTable();
      const auto& pt = records().peaktab;
      std::vector<double> pos, h, wg, wl;
      for (int k = 1; k <= 3; ++k) {
        pos.push_back(pt.PKPOS(k));
        h.push_back(pt.PKINT(k));
        wg.push_back(pt.PKFWHM(k));
        wl.push_back(pt.PKFWHML(k));
      }
      const double bcg0 = 5.0, wc = pt.FWHMC;
      setTable(model, t, 0.3, 1.06);
      FitHooks hooks;
      const FitOutcome o = fit(s, hooks, false, {fast, true});
      SCOPED_TRACE("model " + std::to_string(model) + (fast ? " fast" : " plain"));
      EXPECT_EQ(o.ierr, 0);
      EXPECT_GT(o.niter, 1);
      EXPECT_TRUE(hooks.calls.empty());
      EXPECT_LT(o.chisqr, 1e-6);  // stopped by the convergence test, not at the exact minimum
      EXPECT_NEAR(pt.BCGCONST, bcg0, pt.DBCGCONST);
      for (int k = 1; k <= 3; ++k) {
        EXPECT_NEAR(pt.PKPOS(k), pos[k - 1], pt.PKDPOS(k) + 1e-12) << k;
        EXPECT_NEAR(pt.PKINT(k), h[k - 1], pt.PKDINT(k) + 1e-12) << k;
        EXPECT_GT(pt.PKDPOS(k), 0.0);
      }
      const bool ownWidths = model == 5 || model == 7 || model == 9 || model == 11 || model == 13;
      for (int k = 1; k <= 3 && ownWidths; ++k) {
        EXPECT_NEAR(pt.PKFWHM(k), wg[k - 1], pt.PKDFWHM(k)) << k;
      }
      if (!ownWidths) {
        EXPECT_NEAR(pt.FWHMC, wc, pt.DFWHMC);
      }
      for (int k = 1; k <= 3 && (model == 12 || model == 13); ++k) {
        EXPECT_NEAR(pt.PKFWHML(k), wl[k - 1], pt.PKDFWHML(k)) << k;
      }
      for (int k = 1; k <= 3 && model >= 10; ++k) {
        EXPECT_EQ(pt.PKVOIGT0(k), FVOIGT(0.0, (pt.PKFWHML(k) / pt.PKFWHM(k)) * kShape)) << k;
      }
    }
  }
}

TEST(Tovdriv, BusyCursorAndIterationTextOnlyBeyondFifteenPeaks) {
  for (int n : {15, 16}) {
    resetRecords();
    auto& st = records().fitstate;
    auto& pt = records().peaktab;
    st.IMODEL = 5;
    st.NPEAK = n;
    st.NBCG = 1;
    st.IFIRST = 1;
    st.ILAST = 400;
    records().fitcontrol.MAXITER = 2;
    Spectrum s;
    for (int j = 0; j < 400; ++j) {
      const double x = j * 0.5;
      double y = 3.0;
      for (int k = 1; k <= n; ++k) y += test::refGauss(x, 10.0 * k, 50, 2.0);
      s.x.push_back(x);
      s.i.push_back(y);
      s.w.push_back(1.0 / std::max(y, 1.0));
    }
    pt.BCGCONST = 2.0;
    for (int k = 1; k <= n; ++k) {
      pt.PKPOS(k) = 10.0 * k + 0.2;
      pt.PKINT(k) = 45;
      pt.PKFWHM(k) = 2.2;
    }
    FitHooks hooks;
    const FitOutcome o = fit(s, hooks);
    EXPECT_EQ(o.niter, 2);
    if (n == 15) {
      EXPECT_TRUE(hooks.calls.empty());
    } else {
      EXPECT_EQ(hooks.calls, (std::vector<std::string>{"cursor 2", "status 1 Iteration:  1",
                                                       "status 1 Iteration:  2", "status 0",
                                                       "cursor -1"}));
    }
  }
  EXPECT_EQ(iterationText(12), "Iteration: 12");
  EXPECT_EQ(iterationText(1000), "Iteration:***");
}

TEST(Tovdriv, IterationLimitAndFailingFirstStep) {
  const Truth t;
  setTable(5, t, 0.0, 1.0);
  const Spectrum s = spectrumFromTable();
  setTable(5, t, 0.3, 1.06);
  records().fitcontrol.MAXITER = 1;
  FitHooks hooks;
  EXPECT_EQ(fit(s, hooks).niter, 1);

  // Peak 3 far outside the data: no derivative, the first step fails.
  setTable(5, t, 0.0, 1.0);
  auto& pt = records().peaktab;
  pt.PKPOS(3) = 1000.0;
  pt.PKINT(1) = -100.0;
  pt.PKDINT(1) = 99.0;
  pt.PKDFWHM(2) = 99.0;
  const FitOutcome o = fit(s, hooks);
  EXPECT_EQ(o.ierr, -2);
  EXPECT_EQ(o.niter, 0);
  EXPECT_EQ(pt.PKINT(1), 100.0);  // forced sign
  EXPECT_EQ(pt.PKPOS(1), t.pos[0]);
  EXPECT_EQ(pt.PKPOS(3), 1000.0);
  EXPECT_EQ(pt.PKFWHM(2), t.wg[1]);
  EXPECT_EQ(pt.PKDINT(1), 0.0);
  EXPECT_EQ(pt.PKDFWHM(2), 0.0);
}

TEST(Tovdriv, UnpackingOfModels4And8) {
  const Truth t;
  setTable(4, t, 0.0, 1.0);
  const Spectrum s4 = spectrumFromTable();
  setTable(4, t, 0.2, 1.05);
  FitHooks hooks;
  EXPECT_EQ(fit(s4, hooks).ierr, 0);
  const auto& pt = records().peaktab;
  const auto& SEP = records().fixsep.SEP;
  EXPECT_EQ(pt.PKPOS(3), pt.PKPOS(1) + SEP(3));
  EXPECT_EQ(pt.PKINT(3), pt.PKINT(1) * SEP(4));
  EXPECT_EQ(pt.PKDINT(3), pt.PKDINT(1) * SEP(4));
  EXPECT_EQ(pt.PKDPOS(3), pt.PKDPOS(1));

  setTable(8, t, 0.0, 1.0);
  const Spectrum s8 = spectrumFromTable();
  setTable(8, t, 0.2, 1.05);
  std::vector<double> a0 = packParameters();
  EXPECT_EQ(a0[2], pt.FWHMC * pt.FWHMC);
  EXPECT_EQ(fit(s8, hooks).ierr, 0);
  EXPECT_NEAR(pt.FWHMC, t.wg[0], 1e-5);
  EXPECT_EQ(pt.FWHMLC, pt.FWHMC);
  EXPECT_EQ(pt.PKFWHM(2), pt.FWHMC);
  EXPECT_GT(pt.DFWHMC, 0.0);
}

TEST(Tovdriv, Model6WithTheWholeTableAsGroupKeepsItsOrder) {
  const Truth t;
  setTable(6, t, 0.0, 1.0);
  records().fixsep.SEP(200) = 3.0;
  records().fixsep.SEP(1) = -7.0;  // peak 2 left of peak 1
  records().fixsep.SEP(2) = 15.0;
  const Spectrum s = spectrumFromTable();
  setTable(6, t, 0.2, 1.05);
  records().fixsep.SEP(200) = 3.0;
  records().fixsep.SEP(1) = -7.0;
  records().fixsep.SEP(2) = 15.0;
  FitHooks hooks;
  EXPECT_EQ(fit(s, hooks).ierr, 0);
  const auto& pt = records().peaktab;
  EXPECT_NEAR(pt.PKPOS(1), 20.0, 1e-5);
  EXPECT_NEAR(pt.PKPOS(2), 13.0, 1e-5);
  EXPECT_NEAR(pt.PKPOS(3), 35.0, 1e-5);
}

TEST(Tovdriv, VoigtHeightsRoundTripThroughK0) {
  const Truth t;
  setTable(13, t, 0.0, 1.0);
  const std::vector<double> a = packParameters();
  for (int k = 1; k <= 3; ++k) {
    const double k0 = FVOIGT(0.0, (t.wl[k - 1] / t.wg[k - 1]) * kShape);
    EXPECT_EQ(a[static_cast<std::size_t>(2 + 4 * k - 3 - 1)], t.h[k - 1] / k0);
  }
  const Spectrum s = spectrumFromTable();
  setTable(13, t, 0.1, 1.03);
  FitHooks hooks;
  EXPECT_EQ(fit(s, hooks).ierr, 0);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(records().peaktab.PKINT(k), t.h[k - 1], records().peaktab.PKDINT(k));
}

TEST(Tovdriv, AbsorptionKeepsHeightsNegative) {
  const Truth t;
  setTable(5, t, 0.0, 1.0);
  const Spectrum s = spectrumFromTable(true);
  setTable(5, t, 0.2, 1.05);  // positive start heights
  FitHooks hooks;
  EXPECT_EQ(fit(s, hooks, true).ierr, 0);
  for (int k = 1; k <= 3; ++k) EXPECT_NEAR(records().peaktab.PKINT(k), -t.h[k - 1], 1e-3);
}

// A dip of 50 below a flat 100 over 0..40, fitted from the working data set.
void setDip(bool absorption) {
  resetRecords();
  auto& ds = records().dataset;
  ds.NDATA = 401;
  ds.XDATA.allocate(401);
  ds.IDATA.allocate(401);
  ds.WDATA.allocate(401);
  for (int i = 1; i <= 401; ++i) {
    const double x = (i - 1) * 0.1;
    ds.XDATA(i) = x;
    ds.IDATA(i) = 100.0 - test::refGauss(x, 20.0, 50.0, 3.0);
    ds.WDATA(i) = 0.01;
  }
  records().absorption.ABSORPTION = absorption;
  auto& st = records().fitstate;
  st.IMODEL = 5;
  st.NPEAK = 1;
  st.NBCG = 1;
  st.IFIRST = 1;
  st.ILAST = 401;
  auto& pt = records().peaktab;
  pt.BCGCONST = 101.0;
  pt.PKINT(1) = 10.0;
  pt.PKPOS(1) = 20.2;
  pt.PKFWHM(1) = 3.1;
}

TEST(Tovdriv, HeightSetBackInTheFinalStepGivesCode2) {
  setDip(false);
  records().fitcontrol.MAXITER = 1;
  FitHooks hooks;
  FitOutcome o;
  TOVDRIV(o.niter, o.ierr, o.chisqr, hooks);
  EXPECT_EQ(o.niter, 1);
  EXPECT_EQ(o.ierr, 2);
  EXPECT_EQ(records().peaktab.PKINT(1), 10.0);  // its value before the step
  EXPECT_NE(records().peaktab.PKPOS(1), 20.2);  // the rest of the step stands

  // In absorption mode the same start turns negative and fits the dip.
  setDip(true);
  records().fitcontrol.MAXITER = 30;
  TOVDRIV(o.niter, o.ierr, o.chisqr, hooks);
  EXPECT_EQ(o.ierr, 0);
  EXPECT_NEAR(records().peaktab.PKINT(1), -50.0, 1e-4);
  EXPECT_NEAR(records().peaktab.PKPOS(1), 20.0, 1e-6);
  EXPECT_NEAR(records().peaktab.BCGCONST, 100.0, 1e-4);
}

TEST(Tovdriv, StartAtTheMinimumConvergesInOneStep) {
  setDip(true);
  auto& pt = records().peaktab;
  pt.BCGCONST = 100.0;
  pt.PKINT(1) = -50.0;
  pt.PKPOS(1) = 20.0;
  pt.PKFWHM(1) = 3.0;
  FitHooks hooks;
  FitOutcome o;
  TOVDRIV(o.niter, o.ierr, o.chisqr, hooks);
  EXPECT_EQ(o.niter, 1);
  EXPECT_EQ(o.ierr, 0);
}

TEST(TovdrivDeathTest, FitRangeOutsideTheDataIsFatal) {
  setDip(false);
  records().fitstate.ILAST = 402;
  FitHooks hooks;
  FitOutcome o;
  EXPECT_DEATH(TOVDRIV(o.niter, o.ierr, o.chisqr, hooks), "fit range 1..402");
}

TEST(RestoreSigns, CheckOrderDecidesTheCode) {
  struct Case {
    const char* name;
    int model, B, N;
    bool absorption;
    std::vector<int> wrong;  // 1-based entries turned to the wrong side
    double wrongValue;
    int code;
  } cases[] = {
      {"model 5 height and width", 5, 1, 2, false, {2, 7}, -1.0, 3},
      {"model 7 width of peak 1, height of peak 3", 7, 1, 3, false, {4, 7}, -1.0, 2},
      {"absorption height turned positive", 1, 1, 2, true, {3}, 1.0, 2},
      {"absorption height exactly 0", 1, 1, 2, true, {3}, 0.0, 0},
      {"height exactly 0", 5, 1, 2, false, {2}, 0.0, 0},
      {"model 11 common Lorentz width", 11, 1, 2, false, {2}, -1.0, 3},
      {"model 12 common Gauss width", 12, 1, 2, false, {2}, -1.0, 3},
      {"model 13 amplitude of peak 2, Lorentz width of peak 1", 13, 1, 2, false, {6, 5}, -1.0, 3},
      {"model 10 widths before amplitudes", 10, 1, 2, false, {2, 4}, -1.0, 2},
  };
  for (const Case& c : cases) {
    const int n = layoutNTERMS(c.model, c.B, c.N, 0);
    std::vector<double> aold(static_cast<std::size_t>(n), 0.5);
    std::vector<double> a = aold;
    if (c.absorption) {
      // heights of model 1 with B 1: entries 3 and 5 hold -0.5 before the step
      aold[2] = aold[4] = a[2] = a[4] = -0.5;
    }
    for (int j : c.wrong) a[static_cast<std::size_t>(j - 1)] = c.wrongValue;
    EXPECT_EQ(restoreSigns(a, aold, c.model, c.B, c.N, 0, c.absorption), c.code) << c.name;
    for (int j : c.wrong) {
      const double v = a[static_cast<std::size_t>(j - 1)];
      if (c.code == 0) EXPECT_EQ(v, c.wrongValue) << c.name;
      else EXPECT_EQ(v, aold[static_cast<std::size_t>(j - 1)]) << c.name;
    }
  }
}

}  // namespace
}  // namespace vexa
