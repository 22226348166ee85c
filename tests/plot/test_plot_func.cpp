// The buttons of "Plot Fitted Functions" that act while the dialog stays open.

#include "plot/plot_func.h"

#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "tests/fake_backend.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace vexa {
namespace {

using V = std::vector<std::string>;

class PlotFuncButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    auto& r = records();
    r.fitstate.IMODEL = 1;
    r.fitstate.NPEAK = 3;
    setDlgBackend(&fake);
    ASSERT_TRUE(DLGINIT(145, dlg));
    DLGSETINT(dlg, kPlotFuncList, 5, DX_NITEMS);
    for (int i = 1; i <= 5; ++i) DLGSETCHAR(dlg, kPlotFuncList, "item", i);
    calls.DRAWF2 = [this](int k) { seen.push_back("DRAWF2 " + std::to_string(k)); };
    calls.CLEAR02 = [this](int m) { seen.push_back("CLEAR02 " + std::to_string(m)); };
    calls.ZORHIS = [this] { seen.push_back("ZORHIS"); };
    calls.ZORNIK = [this](int c) { seen.push_back("Z" + std::to_string(c)); };
    calls.fitCommand = [this](int c) { seen.push_back("F" + std::to_string(c)); };
    calls.closeResiduals = [this] { seen.push_back("close 31"); };
    for (int id : {kPlotAll, kClearPlot, kResidues, kDoubleYmax, kHalfYmax, 1, kUnzoom})
      DLGSETSUB(dlg, id, DlgCallback([this](DLGREC& d, int i, int cb) { SUBPLOTALL(d, i, cb, calls); }));
    fake.open(dlg);
    dlgInitDialog(dlg);
  }
  void TearDown() override {
    DLGUNINIT(dlg);
    setDlgBackend(nullptr);
  }
  V press(int id) {
    seen.clear();
    fake.click(dlg, id);
    return seen;
  }

  FakeDlgBackend fake;
  DLGREC dlg;
  PlotFuncCalls calls;
  V seen;
};

TEST_F(PlotFuncButtons, PlotAllDrawsTotalBackgroundAndEveryPeak) {
  EXPECT_EQ(press(kPlotAll), (V{"DRAWF2 -1", "DRAWF2 0", "DRAWF2 1", "DRAWF2 2", "DRAWF2 3"}));
}

TEST_F(PlotFuncButtons, PlotDrawsTheSelectedItemsThenClearsTheSelection) {
  fake.chooseItem(dlg, kPlotFuncList, 0);  // "Background"
  fake.chooseItem(dlg, kPlotFuncList, 3);  // peak 2
  EXPECT_EQ(press(1), (V{"DRAWF2 0", "DRAWF2 2"}));
  for (bool s : fake.control(dlg, kPlotFuncList).selected) EXPECT_FALSE(s);
  EXPECT_TRUE(press(1).empty()) << "nothing selected draws nothing";
}

TEST_F(PlotFuncButtons, PlotOfAPolynomialDrawsItsModel) {
  records().fitstate.IMODEL = -2;
  EXPECT_EQ(press(1), V{"DRAWF2 -2"});
}

TEST_F(PlotFuncButtons, UnzoomStepsBackThroughTheStack) {
  pushZoom(10, 900);
  pushZoom(100, 800);
  EXPECT_EQ(press(kUnzoom), V{"Z40"});
  EXPECT_EQ(records().plotscale.RCH1, 100);
  EXPECT_EQ(records().plotscale.RCH2, 800);
  EXPECT_EQ(press(kUnzoom), V{"Z40"});
  EXPECT_EQ(records().plotscale.RCH1, 10);
  EXPECT_EQ(records().plotscale.RCH2, 900);
  EXPECT_TRUE(press(kUnzoom).empty());
}

TEST_F(PlotFuncButtons, AFullZoomStackDropsItsOldest) {
  for (int i = 1; i <= 101; ++i) pushZoom(i, 1000 - i);
  const auto& z = records().fzstack;
  EXPECT_EQ(z.NFZ, 100);
  EXPECT_EQ(z.FZFIRST(1), 2);
  EXPECT_EQ(z.FZFIRST(100), 101);
}

TEST_F(PlotFuncButtons, ResiduesOpenOnceAndOtherButtonsCloseThem) {
  EXPECT_EQ(press(kResidues), V{"F600"});
  EXPECT_TRUE(press(kResidues).empty());
  EXPECT_TRUE(press(kUnzoom).empty()) << "an Unzoom that does nothing keeps them";
  EXPECT_EQ(press(kClearPlot), (V{"close 31", "ZORHIS"}));
  EXPECT_EQ(records().fzstack.RESIDOPEN, 0);
  EXPECT_TRUE(press(kClearPlot) == V{"ZORHIS"});
}

TEST_F(PlotFuncButtons, DoubleAndHalfYmaxInLinearValues) {
  const struct {
    const char* name;
    int id;
    bool log;
    double low, high;
    double want;  // YMAXREQ; 7: refused
  } cases[] = {
      {"double on a log plot", kDoubleYmax, true, 0.0, std::log(1000.0), 2000},
      {"double", kDoubleYmax, false, 0.0, 300.0, 600},
      {"half", kHalfYmax, false, 0.0, 1.0, 0.5},
      {"half at twice the bottom", kHalfYmax, false, 0.5, 1.0, 7},
      // Halving the logarithm 1 would ask for e/2, whose logarithm lies under 0.4.
      {"half on a log plot under the bottom", kHalfYmax, true, 0.4, 1.0, 7},
      {"half on a log plot", kHalfYmax, true, std::log(10.0), std::log(1000.0), 500},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto& p = records().plotscale;
    p.LOGPLOT = c.log;
    p.YLOW = c.low;
    p.YHIGH = c.high;
    p.YMAXREQ = 7;
    const V got = press(c.id);
    EXPECT_NEAR(p.YMAXREQ, c.want, 1e-9);
    EXPECT_EQ(got, c.want == 7 ? V{} : V{"CLEAR02 2"});
  }
}

}  // namespace
}  // namespace vexa
