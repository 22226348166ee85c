// The fit session routine: its dispatch, initialisation, reset and peak areas.

#include <cmath>
#include <string>

#include "common/sp.h"
#include "fit/reset.h"
#include "platform/menus.h"
#include "session_fixture.h"

namespace vexa::test {
namespace {

class Dispatch : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    std::vector<double> y;
    for (int i = 0; i < 40; ++i) y.push_back(10.0 + i);
    load(y);
    show(5, 30);
  }
};

TEST_F(Dispatch, ResetCommandTakesTheShownRangeAndForgetsThePeaks) {
  Records& r = records();
  r.fitstate.NPEAK = 3;
  r.fitstate.IMODEL = 5;
  r.fitstate.IFIRST = 8;
  r.fitstate.ILAST = 12;
  r.cmdword.FITREADY = true;
  run('D');
  EXPECT_EQ(r.fitstate.NPEAK, 0);
  EXPECT_EQ(r.fitstate.IMODEL, 0);
  EXPECT_EQ(r.fitstate.IFIRST, 5);
  EXPECT_EQ(r.fitstate.ILAST, 30);
  EXPECT_FALSE(r.cmdword.FITREADY);
}

TEST_F(Dispatch, AutomaticSeriesRunsTheLastFitWhateverTheCode) {
  Records& r = records();
  r.fileseries.AUTOFIT = 1;
  r.fitsession.LASTFITCMD = 'K';
  for (int code : {600, int('a'), int('b'), int('S')}) run(code);
  ASSERT_EQ(fits.size(), 4u);
  for (const FitEntry& f : fits) EXPECT_EQ(f.code, 'K');
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Dispatch, CodesThatDoNothing) {
  Records& r = records();
  r.fitstate.NPEAK = 2;
  r.fileseries.FSMODE = 0;
  const int codes[] = {575, 574, 1, 'W', 1005, 0};
  for (int code : codes) run(code);
  r.fileseries.FSMODE = 1;
  run(179);  // half a width right only before a series has advanced
  EXPECT_TRUE(boxes().empty());
  EXPECT_TRUE(fits.empty());
  EXPECT_EQ(r.fitstate.NPEAK, 2);
  EXPECT_EQ(r.plotscale.IPLOT1, 5);
}

TEST_F(Dispatch, FitCodesBeforeTheFitIsWiredChangeNothing) {
  resetFitSessionHooks();
  for (int code : {int{'F'}, 12, 34}) {
    testmode::reset();
    run(code);
    EXPECT_TRUE(boxes().empty()) << code;
  }
  EXPECT_EQ(records().fitstate.NPEAK, 0);
}

TEST_F(Dispatch, RetryFromStepFiveSkipsTheCommandsBeforeIt) {
  records().cmdword.ICMD = 'a';
  dispatchFitCommand(5);
  records().cmdword.ICMD = 'F';
  dispatchFitCommand(5);
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_EQ(fits[0].code, 'F');
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Dispatch, InitialisationKeepsTheFitRangeAndUnsetsTheBackground) {
  Records& r = records();
  r.fitstate.IFIRST = 7;
  r.fitstate.ILAST = 9;
  r.peaktab.BCGCONST = 50.0;
  r.fitstate.NBCG = 3;
  r.fitstate.BCG(2) = 4.0;
  r.fixsep.FIX(301) = 0.0;
  r.fixsep.FIX(302) = 0.0;
  r.fitsession.HOLDMODE = 5;
  r.smoothing.SMOOTHED = true;
  ZORAPP(1);
  EXPECT_EQ(r.fitstate.IFIRST, 7);
  EXPECT_EQ(r.fitstate.ILAST, 9);
  EXPECT_EQ(r.peaktab.BCGCONST, static_cast<double>(-1.11f));
  EXPECT_EQ(r.fitstate.NBCG, 1);
  EXPECT_EQ(r.fitstate.BCG(2), 0.0);
  EXPECT_EQ(r.fixsep.FIX(301), 1.0);
  EXPECT_EQ(r.fixsep.FIX(302), 0.0);
  EXPECT_EQ(r.fitsession.HOLDMODE, 0);
  EXPECT_FALSE(r.smoothing.SMOOTHED);
  EXPECT_DOUBLE_EQ(r.peaktab.FWHMC, 1.0 * r.fitcontrol.FWHMCH);
  EXPECT_DOUBLE_EQ(r.peaktab.FWHMLC, r.peaktab.FWHMC);
}

TEST_F(Dispatch, ResetTakesTheActiveSetsRangeAndStopsTheAutomaticSeries) {
  Records& r = records();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 2;
  r.setstate.IACTSET = 2;
  r.setdata.SETFIRST.allocate(2);
  r.setdata.SETLAST.allocate(2);
  r.setdata.SETFIRST(2) = 11;
  r.setdata.SETLAST(2) = 19;
  r.fileseries.AUTOMENU = 3000;
  r.fileseries.AUTOFIT = 1;
  r.peaktab.BCGCONST = 12.5;
  r.fitstate.NBCG = 4;
  r.fitstate.BCG(3) = 2.0;
  r.curvevis.CURVESON = true;
  r.curvevis.ICURVIS(-1) = 1;
  RESET();
  EXPECT_EQ(r.fitstate.IFIRST, 11);
  EXPECT_EQ(r.fitstate.ILAST, 19);
  EXPECT_EQ(r.fileseries.AUTOMENU, 2000);
  EXPECT_EQ(r.fileseries.AUTOFIT, 0);
  EXPECT_EQ(r.fitstate.NBCG, 1);
  EXPECT_EQ(r.fitstate.BCG(1), 12.5);
  EXPECT_EQ(r.fitstate.BCG(3), 0.0);
  EXPECT_FALSE(r.curvevis.CURVESON);
  EXPECT_EQ(r.curvevis.ICURVIS(-1), 0);

  // With the series menu grayed neither word changes.
  r.fileseries.AUTOFIT = 1;
  RESET2();
  EXPECT_EQ(r.fileseries.AUTOFIT, 1);
  EXPECT_EQ(r.fitstate.IFIRST, 11);
}

class Area : public SessionTest {};

TEST_F(Area, AreaOfAPeakInIntensityTimesChannels) {
  Records& r = records();
  std::vector<double> y(41, 1.0);
  load(y, 0.0, 0.5);  // X 0..20, step 0.5
  r.plotscale.IPLOT1 = 1;
  r.plotscale.IPLOT2 = 41;
  r.plotscale.XLOW = 0.0;
  r.plotscale.XHIGH = 20.0;
  PEAKTAB& pt = r.peaktab;
  pt.PKINT(1) = 100.0;
  pt.PKDINT(1) = 10.0;
  pt.FWHMC = 2.0;
  pt.DFWHMC = 0.0;
  pt.PKFWHM(1) = 3.0;
  pt.PKDFWHM(1) = 0.3;
  pt.PKVOIGT0(1) = 0.5;
  struct Case {
    const char* what;
    int model;
    double area;
    double relErr;
  } cases[] = {
      {"Gauss, common width", 1, 100 * 4 * 1.0645, 0.1},
      {"Gauss, own width", 5, 100 * 6 * 1.0645, std::sqrt(0.01 + 0.01)},
      {"fit function 4 takes the common width", 6, 100 * 4 * 1.0645, 0.1},
      {"fit function 6 takes the peak's width", 7, 100 * 6 * 1.0645, std::sqrt(0.02)},
      {"Lorentz", 8, 100 * 1.570796327 * 4, 0.1},
      {"Voigt", 10, 4 * 1.064467 * 100 / 0.5, 0.1},
  };
  for (const Case& c : cases) {
    r.fitstate.IMODEL = c.model;
    double A = 0, DA = 0;
    AREA(1, A, DA);
    EXPECT_NEAR(A, c.area, 1e-9) << c.what;
    EXPECT_NEAR(DA, c.area * c.relErr, 1e-9) << c.what;
  }

  r.fitstate.IMODEL = 20;
  double A = -3, DA = -4;
  AREA(1, A, DA);
  EXPECT_EQ(A, -3);
  EXPECT_EQ(DA, -4);

  // A single shown channel: the data step there.
  r.fitstate.IMODEL = 1;
  r.plotscale.IPLOT1 = r.plotscale.IPLOT2 = 7;
  r.plotscale.XLOW = r.plotscale.XHIGH = 3.0;
  AREA(1, A, DA);
  EXPECT_NEAR(A, 425.8, 1e-9);
}

}  // namespace
}  // namespace vexa::test
