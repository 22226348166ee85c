// Reversible and permanent binomial smoothing of the working data and its undo, asked for
// through the smoothing dialog as the user answers it.

#include <string>
#include <vector>

#include "dialogs/dialog_layer.h"
#include "fit/smoothing.h"
#include "platform/executor.h"
#include "session_fixture.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_command.h"
#include "tests/fake_backend.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

class Smoothing : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    setDlgBackend(&fake);
    menuHooks().fitCommand = [](int code) { run(code); };
  }
  void TearDown() override {
    EXPECT_TRUE(waitExecutorIdle(kMustHappenMs));
    resetMenuHooks();
    setDlgBackend(nullptr);
    EXPECT_TRUE(fake.unanswered.empty()) << "dialog " << fake.unanswered.front() << " left open";
    SessionTest::TearDown();
  }
  static std::vector<double> intensities() { return records().dataset.IDATA.v; }
  // "Smoothing" with p points typed and OK; permanent: its box ticked and the warning
  // answered "Yes".
  void smooth(int points, bool permanent = false) {
    fake.answer(149, [points, permanent](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1190, std::to_string(points));
      if (permanent) f.click(d, 1193);
      f.click(d, 1);
    });
    if (permanent) fake.answer(151, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 6); });
    SUBZORAPPJ(false);
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  }
  // 0, 0, 4, 0, 0 as the working data, shown with a second set of `other` values; the working
  // data are set `active`'s column.
  static void twoSets(int active, double other) {
    load({0, 0, 4, 0, 0});
    show(1, 5);
    Records& r = records();
    r.setstate.MULTISET = true;
    r.setstate.NSETS = 2;
    r.setstate.IACTSET = active;
    r.setdata.SETFIRST.allocate(2, 1);
    r.setdata.SETLAST.allocate(2, 5);
    r.setdata.SETNPTS.allocate(2, 5);
    r.setdata.SETI.allocate(2, 5, other);
    for (int j = 1; j <= 5; ++j) r.setdata.SETI(active, j) = r.dataset.IDATA(j);
  }

  FakeDlgBackend fake;
};

TEST_F(Smoothing, WiderSmoothingAddsOnlyTheMissingPasses) {
  load({0, 0, 4, 0, 0});
  show(1, 5);
  smooth(3);
  EXPECT_EQ(intensities(), (std::vector<double>{0, 1, 2, 1, 0}));
  smooth(5);
  EXPECT_EQ(intensities(), (std::vector<double>{0.25, 1, 1.5, 1, 0.25}));
  EXPECT_TRUE(records().smoothing.SMOOTHED);
  EXPECT_EQ(records().smoothing.NSMOOTHED, 2);
}

TEST_F(Smoothing, NarrowerSmoothingStartsAgainFromTheCopy) {
  load({0, 0, 4, 0, 0});
  show(1, 5);
  smooth(7);
  smooth(3);
  EXPECT_EQ(intensities(), (std::vector<double>{0, 1, 2, 1, 0}));
}

TEST_F(Smoothing, ZoomedViewSmoothsTheShownChannelsPermanentSmoothingAll) {
  const std::vector<double> y = {8, 0, 0, 4, 0, 0, 8};
  load(y);
  show(3, 5);
  smooth(3);
  EXPECT_EQ(intensities(), (std::vector<double>{8, 0, 1, 2, 1, 0, 8}));
  smooth(3, true);
  EXPECT_EQ(intensities(), (std::vector<double>{6, 2, 1, 2, 1, 2, 6})) << "undone first, then every point";
  EXPECT_FALSE(records().smoothing.SMOOTHED);
  run('J');
  EXPECT_EQ(intensities(), (std::vector<double>{6, 2, 1, 2, 1, 2, 6})) << "permanent: nothing to undo";
}

TEST_F(Smoothing, UnsmoothRestoresBitForBit) {
  std::vector<double> y;
  for (int i = 0; i < 40; ++i) y.push_back(0.1 * i * i - 3.7 * i + 1.0 / (i + 3));
  load(y);
  show(5, 30);
  smooth(9);
  ASSERT_NE(intensities(), y);
  for (int code : {int('J'), -74}) {
    smooth(5);
    run(code);
    EXPECT_EQ(intensities(), y) << code;
    EXPECT_FALSE(records().smoothing.SMOOTHED);
  }
}

// What the data transforms work on while a smoothing is in force: the restored intensities,
// with the smoothing and the shown data left as they are.
TEST_F(Smoothing, UnsmoothedViewLeavesTheSmoothingInForce) {
  const std::vector<double> y = {8, 0, 0, 4, 0, 0, 8};
  load(y);
  show(3, 5);
  smooth(3);
  const std::vector<double> smoothed = intensities();
  std::vector<double> view = smoothed;
  unsmoothedView(view);
  EXPECT_EQ(view, y);
  EXPECT_EQ(intensities(), smoothed);
  EXPECT_TRUE(records().smoothing.SMOOTHED);

  // Another set active: the working data are not the smoothed ones.
  run(-74);
  twoSets(1, 0.0);
  smooth(3);
  records().setstate.IACTSET = 2;
  std::vector<double> other = {1, 2, 3, 4, 5};
  unsmoothedView(other);
  EXPECT_EQ(other, (std::vector<double>{1, 2, 3, 4, 5}));
}

TEST_F(Smoothing, SingleChannelKeepsItsValue) {
  load({3, 7, 5});
  show(1, 3);
  records().plotscale.IPLOT1 = records().plotscale.IPLOT2 = 2;
  smooth(3);
  EXPECT_EQ(intensities(), (std::vector<double>{3, 7, 5}));
}

TEST_F(Smoothing, AllSetsShownSmoothAndRestoreTheActiveColumnOnly) {
  twoSets(2, 9.0);
  Records& r = records();
  smooth(3);
  for (int j = 1; j <= 5; ++j) {
    EXPECT_EQ(r.setdata.SETI(1, j), 9.0);
    EXPECT_EQ(r.setdata.SETI(2, j), r.dataset.IDATA(j));
  }
  EXPECT_EQ(r.setdata.SETI(2, 3), 2.0);
  run(-74);
  EXPECT_EQ(r.setdata.SETI(2, 3), 4.0);
  EXPECT_EQ(r.dataset.IDATA(3), 4.0);
  EXPECT_EQ(r.setdata.SETI(1, 3), 9.0);
}

TEST_F(Smoothing, SmoothingAnotherSetFirstGivesTheSmoothedSetItsDataBack) {
  twoSets(1, 0.0);
  Records& r = records();
  smooth(3);
  r.setstate.IACTSET = 2;  // switched without undoing
  for (int j = 1; j <= 5; ++j) r.dataset.IDATA(j) = j == 1 ? 8.0 : 0.0;
  for (int j = 1; j <= 5; ++j) r.setdata.SETI(2, j) = r.dataset.IDATA(j);
  smooth(5);
  EXPECT_EQ(r.setdata.SETI(1, 3), 4.0) << "set 1 unsmoothed";
  EXPECT_EQ(r.setdata.SETI(2, 1), 5.0) << "set 2 smoothed twice from its own data";
  EXPECT_EQ(r.dataset.IDATA(1), 5.0);
}

TEST_F(Smoothing, NothingToDo) {
  const std::vector<double> y = {0, 0, 4, 0, 0};
  load(y);
  show(1, 5);
  run('J');  // nothing smoothed: no copy to restore
  run(-74);
  EXPECT_EQ(intensities(), y);
  records().fileseries.FSMODE = 0;
  smooth(3);
  smooth(3, true);
  EXPECT_EQ(intensities(), y) << "no smoothing while a file series is stepped through";
}

}  // namespace
}  // namespace vexa::test
