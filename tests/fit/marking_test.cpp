// Peak marking and the range commands with scripted clicks: the peak table, the marker lines
// in the graphics window, the panel lines and the messages.

#include <cmath>
#include <string>
#include <vector>

#include "common/sp.h"
#include "session_fixture.h"

namespace vexa::test {
namespace {

constexpr ColorRef kWhite = rgb(255, 255, 255);

class Marking : public SessionTest {
 protected:
  static bool white(int x, int y) { return surface(0).getPixel(x, y) == kWhite; }
  // The marker in column px runs from window row `top` down `length` pixels.
  static void expectMarker(int px, int top, int length, const char* what) {
    for (int y = top; y <= top + length; ++y) EXPECT_TRUE(white(px, y)) << what << " row " << y;
    EXPECT_FALSE(white(px, top - 1)) << what;
    EXPECT_FALSE(white(px, top + length + 1)) << what;
  }
  static int column(double xmouse) {
    const Records& r = records();
    return r.plotframe.IX0 +
           static_cast<int>(std::trunc((xmouse - r.plotscale.XLOW) * r.plotscale.XSCALE + 0.5));
  }
  static int ypix(double y) {
    const PLOTSCALE& s = records().plotscale;
    return static_cast<int>(std::trunc((y - s.YLOW) * s.YSCALE + 0.5));
  }
};

TEST_F(Marking, PeakOnAFreshRangeEstimatesTheBackgroundThenShiftRightFits) {
  load({10, 12, 50, 12, 10});
  show(1, 5);
  Records& r = records();
  clickAt(3.0, 40.0);
  clickAt(4.0, 40.0, 6);  // Shift+right: fit
  run('P');
  EXPECT_DOUBLE_EQ(r.peaktab.BCGCONST, 10.5);
  EXPECT_DOUBLE_EQ(r.fitcontrol.PFPARAM(2), 10.5 + sp(0.1f) * std::fabs(r.plotscale.YHIGH - 10.5));
  ASSERT_EQ(r.fitstate.NPEAK, 1);
  EXPECT_DOUBLE_EQ(r.peaktab.PKINT(1), 39.5);
  EXPECT_DOUBLE_EQ(r.peaktab.PKPOS(1), 3.0);
  EXPECT_DOUBLE_EQ(r.peaktab.PKFWHM(1), r.peaktab.FWHMC);
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_EQ(fits[0].code, 'F') << "the first fit after marking uses fit function 1";
  EXPECT_TRUE(r.cmdword.FITREADY);
  EXPECT_EQ(testmode::unanswered(), 0);
}

TEST_F(Marking, TheCrossComesFromTheCursorHookAndGoesBeforeTheFit) {
  std::vector<std::string> log;
  fitSessionHooks().CH_MOUSE = [&](int N) { log.push_back("cursor " + std::to_string(N)); };
  fitSessionHooks().fit = [&](int) { log.push_back("fit"); };
  load({10, 12, 50, 12, 10});
  show(1, 5);
  clickAt(3.0, 40.0);
  clickAt(4.0, 40.0, 6);  // Shift+right: fit
  run('P');
  EXPECT_EQ(log, (std::vector<std::string>{"cursor 3", "cursor -1", "fit"}));
}

TEST_F(Marking, BackgroundOfAThreePointRangeIsItsFirstPoint) {
  load({5, 6, 7, 30, 20, 25, 9, 8});
  show(4, 6);
  clickAt(5.0, 25.0, 2);  // right: the last peak, no fit
  run('P');
  const Records& r = records();
  EXPECT_DOUBLE_EQ(r.peaktab.BCGCONST, 30.0);
  EXPECT_DOUBLE_EQ(r.peaktab.PKINT(1), 20.0) << "below the background: the height is y";
  EXPECT_TRUE(fits.empty());
  EXPECT_TRUE(r.cmdword.FITREADY);
}

TEST_F(Marking, PeakBelowTheBackgroundTakesItsOwnHeightOrFive) {
  load({100, 40, 3, 100, 100, 100});
  show(1, 6);
  Records& r = records();
  r.peaktab.BCGCONST = 100.0;
  clickAt(2.0, 50.0);
  clickAt(3.0, 50.0, 2);
  run('P');
  ASSERT_EQ(r.fitstate.NPEAK, 2);
  EXPECT_DOUBLE_EQ(r.peaktab.PKINT(1), 40.0);
  EXPECT_DOUBLE_EQ(r.peaktab.PKINT(2), 5.0);
}

TEST_F(Marking, HalfwayClickTakesTheLaterPoint) {
  load({10, 20, 30, 40, 50, 60}, 0.0, 2.0);  // X 0..10: 101 pixels per unit
  show(1, 6);
  clickAt(5.0, 30.0, 2);
  run('P');
  EXPECT_DOUBLE_EQ(records().peaktab.PKPOS(1), 6.0);
}

TEST_F(Marking, MarkerLinesWithOneSetAndWithSeveral) {
  load({10, 20, 100, 20, 10, 15, 12, 11});
  show(1, 8);
  Records& r = records();
  const PLOTFRAME& f = r.plotframe;
  // 'S' over point 2, 'P' over point 3 (the peak: its marker meets the top of the plot).
  clickAt(2.0, 10.0);
  run('S');
  EXPECT_EQ(r.fitstate.IFIRST, 2);
  int top = std::min(f.IY0 + ypix(20.0) + 30, f.IY0 + f.IPLOTH);
  expectMarker(column(fitSession().XMOUSE), f.IWINH - top, 60, "start, one set");
  clickAt(3.0, 10.0, 2);
  run('P');
  top = std::min(f.IY0 + ypix(100.0) + 20, f.IY0 + f.IPLOTH);
  expectMarker(column(fitSession().XMOUSE), f.IWINH - top, 40, "peak, one set");

  // Two sets, the second active, each in its own band.
  surface(0).clear();
  r.setstate.MULTISET = true;
  r.setstate.NSETS = 2;
  r.setstate.SETOFFSET = 1.0;
  r.setstate.IACTSET = 2;
  r.setdata.SETFIRST.allocate(2, 1);
  r.setdata.SETLAST.allocate(2, 8);
  const int H = f.IPLOTH / 2, off = H;
  clickAt(7.0, 10.0);
  run('E');
  EXPECT_EQ(r.fitstate.ILAST, 7);
  top = std::min(f.IY0 + ypix(12.0) + 20, f.IY0 + H) + off;
  expectMarker(column(fitSession().XMOUSE), f.IWINH - top, 40, "end, two sets");
  clickAt(6.0, 10.0, 2);
  run('P');
  top = std::min(f.IY0 + ypix(15.0) + 10, f.IY0 + H) + off;
  expectMarker(column(fitSession().XMOUSE), f.IWINH - top, 20, "peak, two sets");
}

class Deleting : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    load(std::vector<double>(100, 10.0));
    show(1, 100);
    Records& r = records();
    r.fitstate.IMODEL = 1;
    r.fitstate.NPEAK = 6;
    for (int k = 1; k <= 6; ++k) {
      r.peaktab.PKPOS(k) = 10.0 * k;
      r.peaktab.PKINT(k) = 100.0 + k;
    }
  }
};

TEST_F(Deleting, SelectedPeaksNearTheClicks) {
  Records& r = records();
  clickAt(20.5, 10.0);      // peak 2
  clickAt(30.0, 10.0, 5);   // Shift+left: picks nothing
  clickAt(75.0, 10.0);      // far from any peak
  clickAt(49.0, 10.0, 2);   // peak 5, the last click
  run('c');
  ASSERT_EQ(r.fitstate.NPEAK, 4);
  const double left[] = {10, 30, 40, 60};
  for (int k = 1; k <= 4; ++k) EXPECT_DOUBLE_EQ(r.peaktab.PKPOS(k), left[k - 1]);
  EXPECT_DOUBLE_EQ(r.peaktab.PKINT(2), 103.0);
  EXPECT_EQ(lastPanelLine(), " 2 Peaks Deleted      ");

  clickAt(90.0, 10.0, 2);
  run('c');
  EXPECT_EQ(lastPanelLine(), "No Peaks Deleted      ");
  clickAt(10.0, 10.0, 2);
  run('c');
  EXPECT_EQ(lastPanelLine(), "One Peak Deleted      ");
  EXPECT_EQ(r.fitstate.NPEAK, 3);
}

TEST_F(Deleting, RefusalsAndTheEmptiedTable) {
  Records& r = records();
  struct Case {
    const char* what;
    int model;
    int npeak;
    int code;
    const char* caption;
    int npeakAfter;
  } cases[] = {
      {"no peaks", 1, 0, 'X', "Cannot Perform Miracles !", 0},
      {"constrained", 3, 4, 'X', "No peaks deleted", 4},
      {"constrained, selected", 7, 4, 'c', "No peaks deleted", 4},
      {"fixed group of fit function 4", 6, 3, 'X', "No peaks deleted", 3},
      {"the last peak", 1, 1, 'X', "All peaks deleted !", 0},
  };
  r.fixsep.SEP(200) = 3.0;
  for (const Case& c : cases) {
    testmode::reset();
    r.fitstate.IMODEL = c.model;
    r.fitstate.NPEAK = c.npeak;
    run(c.code);
    const auto b = boxes();
    ASSERT_EQ(b.size(), 1u) << c.what;
    EXPECT_EQ(b[0].caption, c.caption) << c.what;
    EXPECT_EQ(r.fitstate.NPEAK, c.npeakAfter) << c.what;
  }
  testmode::reset();
  r.fitstate.IMODEL = 20;
  r.fitstate.NPEAK = 2;
  run('X');
  EXPECT_EQ(r.fitstate.NPEAK, 2) << "centre of gravity: nothing";
  EXPECT_TRUE(boxes().empty());
}

TEST_F(Deleting, GroupSizeRoundsWithTheSinglePrecisionTenth) {
  Records& r = records();
  r.fixsep.SEP(200) = 2.899999999;  // a group of 3 with the widened 0.1 (2 with a double 0.1)
  r.fitstate.IMODEL = 6;
  r.fitstate.NPEAK = 3;
  run('X');
  const auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].caption, "No peaks deleted");
  EXPECT_EQ(r.fitstate.NPEAK, 3);
}

TEST_F(Deleting, ShiftRightFitsAgainWithTheCurrentModel) {
  Records& r = records();
  struct Case {
    int model;
    int code;
  } cases[] = {{1, 'F'}, {5, 'K'}, {6, 12}, {13, 34}, {20, 'F'}, {-1, 'F'}};
  for (const Case& c : cases) {
    fits.clear();
    r.fitstate.IMODEL = c.model;
    clickAt(50.0, 10.0, 6);
    run('P');
    ASSERT_EQ(fits.size(), 1u) << c.model;
    EXPECT_EQ(fits[0].code, c.code) << c.model;
  }
}

TEST_F(Deleting, CtrlRightEndsWithoutAPeakOrAFit) {
  Records& r = records();
  clickAt(50.0, 10.0, 10);
  run('P');
  EXPECT_EQ(r.fitstate.NPEAK, 6);
  EXPECT_TRUE(fits.empty());
  EXPECT_TRUE(r.cmdword.FITREADY);
}

TEST_F(Deleting, AFullTableTakesNoFurtherPeak) {
  Records& r = records();
  r.fitstate.NPEAK = 1000;
  r.peaktab.BCGCONST = 10.0;
  clickAt(50.0, 10.0);
  clickAt(55.0, 10.0);
  run('P');
  EXPECT_EQ(r.fitstate.NPEAK, 1000);
  const auto b = boxes();
  ASSERT_EQ(b.size(), 1u);
  EXPECT_EQ(b[0].caption, "Too Many Peaks !");
  EXPECT_EQ(b[0].text, "Maximum number (1000) set");
  EXPECT_TRUE(r.cmdword.FITREADY);
  EXPECT_EQ(testmode::pendingMouse(), 1u) << "the marking ended at the refused click";
  testmode::reset();
}

TEST_F(Marking, BackgroundByMouse) {
  load({10, 20, 30, 40, 30, 20});
  show(1, 6);
  clickAt(3.0, 25.0, 2);
  run('B');
  const Records& r = records();
  EXPECT_NEAR(r.peaktab.BCGCONST, 25.0, 1.0 / r.plotscale.YSCALE);
  EXPECT_EQ(r.fitstate.BCG(1), r.peaktab.BCGCONST);
  char want[40];
  std::snprintf(want, sizeof want, "Background =%10.2f", r.peaktab.BCGCONST);
  EXPECT_EQ(lastPanelLine(), want);
}

TEST_F(Marking, QuickFitAroundTheDoubleClick) {
  std::vector<double> y(60, 10.0);
  y[29] = 80.0;
  load(y);
  show(1, 60);
  Records& r = records();
  r.peaktab.FWHMC = 0.3;  // below the step: still two points each side
  r.plotcontrol.XDCLICK = 30.2;
  run(-50);
  EXPECT_EQ(r.fitstate.IFIRST, 28);
  EXPECT_EQ(r.fitstate.ILAST, 32);
  ASSERT_EQ(fits.size(), 1u);
  EXPECT_EQ(fits[0].code, -50);
  EXPECT_EQ(fits[0].npeak, 1);
  EXPECT_EQ(fits[0].imodel, 1);
  EXPECT_DOUBLE_EQ(r.peaktab.BCGCONST, 10.0);
  EXPECT_DOUBLE_EQ(r.peaktab.PKINT(1), 70.0);
  EXPECT_DOUBLE_EQ(r.fitstate.BCGX0, 28.0);

  // At the first point the step is taken to the right.
  fits.clear();
  r.peaktab.FWHMC = 3.0;
  r.plotcontrol.XDCLICK = 0.0;
  run(-50);
  EXPECT_EQ(r.fitstate.IFIRST, 1);
  EXPECT_EQ(r.fitstate.ILAST, 7);
  EXPECT_EQ(fits.size(), 1u);
}

// The unset background -1.11 and the tolerances 0.001 (marking) and 1e-5 (quick fit) are
// single-precision values widened: values within a double tolerance of -1.11 may still be set.
TEST_F(Marking, UnsetBackgroundIsTestedWithTheWidenedValues) {
  const struct {
    const char* what;
    double offset;  // BCGCONST - (-1.11)
    bool quick;
    bool estimated;
  } cases[] = {
      {"marking, the sentinel itself", 0.0, false, true},
      {"marking, 0.00099999 above", 0.00099999, false, false},
      {"marking, 0.0010000001 below", -0.0010000001, false, true},
      {"quick fit, the sentinel itself", 0.0, true, true},
      {"quick fit, 9.99e-6 above", 9.99e-6, true, false},
      {"quick fit, 1.0003e-5 below", -1.0003e-5, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    load({10, 12, 50, 12, 10});
    show(1, 5);
    Records& r = records();
    const double b = c.offset == 0.0 ? kBcgUnset : -1.11 + c.offset;
    r.peaktab.BCGCONST = b;
    r.fitstate.NPEAK = 0;
    fits.clear();
    if (c.quick) {
      r.plotcontrol.XDCLICK = 3.0;
      run(-50);
    } else {
      clickAt(3.0, 40.0);
      clickAt(4.0, 40.0, 6);
      run('P');
    }
    EXPECT_EQ(r.peaktab.BCGCONST, c.estimated ? (c.quick ? 10.0 : 10.5) : b);
  }
}

TEST_F(Marking, QuickFitNeedsFourPoints) {
  load({10, 50, 10});
  show(1, 3);
  records().plotcontrol.XDCLICK = 2.0;
  run(-50);
  EXPECT_TRUE(fits.empty());
  EXPECT_EQ(records().fitstate.NPEAK, 0);
}

TEST_F(Marking, MovesKeepTheWidthWithinTheData) {
  std::vector<double> y(100, 10.0);
  load(y);
  Records& r = records();
  struct Case {
    const char* what;
    int first, last;
    int code;
    int first2, last2;
  } cases[] = {
      {"right by a width", 11, 30, 'M', 31, 50},
      {"right at the end", 71, 90, 'M', 81, 100},
      {"right by half", 11, 30, 179, 20, 39},
      {"left by a width", 51, 70, 177, 31, 50},
      {"left at the start", 11, 30, 177, 1, 20},
      {"left by half", 51, 70, 178, 42, 61},
  };
  for (const Case& c : cases) {
    show(c.first, c.last);
    r.fitstate.NPEAK = 2;
    run(c.code);
    EXPECT_EQ(r.plotscale.IPLOT1, c.first2) << c.what;
    EXPECT_EQ(r.plotscale.IPLOT2, c.last2) << c.what;
    EXPECT_EQ(r.fitstate.IFIRST, c.first2) << c.what;
    EXPECT_EQ(r.fitstate.NPEAK, 0) << c.what;
    EXPECT_EQ(r.plotscale.YMAXREQ, 0.0);
  }
}

TEST_F(Marking, RedrawAfterAZoomResetsOnlyWhenTheFitRangeLeftTheView) {
  std::vector<double> y(100, 10.0);
  load(y);
  show(20, 40);
  Records& r = records();
  r.fitstate.NPEAK = 2;
  r.fitstate.IFIRST = 30;
  r.fitstate.ILAST = 60;
  run(-84);
  EXPECT_EQ(r.fitstate.NPEAK, 2);
  r.fitstate.IFIRST = 50;
  run('T');
  EXPECT_EQ(r.fitstate.NPEAK, 2);
  run(-84);
  EXPECT_EQ(r.fitstate.NPEAK, 0);
  EXPECT_EQ(r.fitstate.IFIRST, 20);
}

}  // namespace
}  // namespace vexa::test
