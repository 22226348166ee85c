#include "input/weights_command.h"

#include "common/records.h"

#include <gtest/gtest.h>

namespace vexa {
namespace {

void loadThreeSets(Records& r) {
  r.setstate.NSETS = 3;
  r.setstate.MULTISET = true;
  r.setstate.NPTS1 = 2;
  r.setstate.IACTSET = 2;
  r.setdata.SETW.allocate(3, 2, 7.0);
  r.setdata.SETNPTS.allocate(3, 2);
  r.dataset.NDATA = 2;
  r.dataset.IDATA.allocate(2);
  r.dataset.IDATA(1) = 50;
  r.dataset.IDATA(2) = 0;
  r.dataset.WDATA.allocate(2, 1.0);
}

TEST(WeightsCommand, OnlyTheActiveSetChanges) {
  Records r;
  loadThreeSets(r);
  int redraws = 0;
  weightsCommand(r, {nullptr, [&] { ++redraws; }});
  // 10 % of 50; the zero takes its neighbour's value, cyclically.
  EXPECT_DOUBLE_EQ(r.dataset.WDATA(1), 0.04);
  EXPECT_DOUBLE_EQ(r.dataset.WDATA(2), 0.04);
  EXPECT_DOUBLE_EQ(r.setdata.SETW(2, 1), 0.04);
  EXPECT_EQ(r.setdata.SETW(1, 1), 7.0);
  EXPECT_EQ(r.setdata.SETW(3, 2), 7.0);
  EXPECT_EQ(redraws, 0);
}

TEST(WeightsCommand, SmoothingTakenBackAndErrorBarsRedrawn) {
  struct Row {
    int plotType;
    int icmd;
    int redraws;
  } rows[] = {{5, -74, 1}, {14, -74, 1}, {0, 74, 0}, {7, 74, 0}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.plotType);
    Records r;
    loadThreeSets(r);
    r.plottypes.IPLOTTYPE(2) = row.plotType;
    r.smoothing.SMOOTHED = true;
    int unsmoothed = 0, redraws = 0;
    weightsCommand(r, {[&] { ++unsmoothed; }, [&] { ++redraws; }});
    EXPECT_EQ(unsmoothed, 1);
    EXPECT_EQ(r.cmdword.ICMD, row.icmd);
    EXPECT_EQ(redraws, row.redraws);
  }
}

TEST(WeightsCommand, UnusableRuleDoesNothing) {
  for (const WeightMode m : {WeightMode{0, 0, 0, 10}, WeightMode{3, 0, 0, 10}, WeightMode{4, 0, 0, 0}}) {
    Records r;
    loadThreeSets(r);
    r.smoothing.SMOOTHED = true;
    r.weightmode = m;
    int calls = 0;
    weightsCommand(r, {[&] { ++calls; }, [&] { ++calls; }});
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(r.dataset.WDATA(1), 1.0);
    EXPECT_EQ(r.setdata.SETW(2, 1), 7.0);
  }
}

TEST(WeightsCommand, SingleSetUsesNDATA) {
  Records r;
  r.dataset.NDATA = 1;
  r.dataset.IDATA.allocate(1, 400.0);
  r.dataset.WDATA.allocate(1, 1.0);
  r.weightmode.WEIGHTMODE = 1;
  weightsCommand(r, {});
  EXPECT_DOUBLE_EQ(r.dataset.WDATA(1), 1.0 / 400);
}

}  // namespace
}  // namespace vexa
