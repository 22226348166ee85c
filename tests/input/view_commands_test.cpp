// The view commands on the example spectrum (X 400-440 in steps of 0.1) in a graphics window
// of 1264 x 912 pixels: zoom, move and undo with scripted clicks, the nearest point, the Y
// maximum during a marking, the X range in calibrated units and the display switches.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../fit/session_fixture.h"
#include "common/edit_format.h"
#include "input/input_hooks.h"
#include "input/view_commands.h"
#include "input/zornik.h"
#include "platform/executor.h"
#include "platform/msgbox.h"
#include "plot/xundo.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

constexpr ColorRef kWhite = rgb(255, 255, 255);

std::vector<double> examplePoints() {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat");
  std::vector<double> y;
  double x, i, s;
  while (in >> x >> i >> s) y.push_back(i);
  return y;
}

class View : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    resetInputHooks();
    inputHooks().ZORAPP = [](int mode) { ZORAPP(mode); };
    resetMenus();
    for (int m = 1; m <= 3; ++m) {
      insertMenuItem(m, 0, MenuState::Enabled, "Menu" + std::to_string(m), nullptr);
      for (int i = 1; i <= 14; ++i) appendMenuItem(m, MenuState::Enabled, "Item" + std::to_string(i), nullptr);
    }
    load(examplePoints(), 400.0, 0.1);
    show(1, 401);
  }
  void TearDown() override {
    waitExecutorIdle(kMustHappenMs);
    resetInputHooks();
    SessionTest::TearDown();
  }
  static std::pair<int, int> shown() { return {records().plotscale.IPLOT1, records().plotscale.IPLOT2}; }
  static void clickBox(const Array1<int, 4>& b, int keystate = 1) {
    MOUSECB1(0, kLeftDown, keystate, (b(1) + b(3)) / 2, (b(2) + b(4)) / 2);
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  }
  // "Zoom" as its menu item runs it: the shown range onto the undo stack, then code 14.
  static void zoom(double x1, double x2) {
    clickAt(x1, 100.0);
    clickAt(x2, 100.0);
    pushXUndo(false);
    ZORNIK(14);
  }
  static std::vector<std::string> panelTail(int n) {
    const TextPanel& p = records().textpanel;
    std::vector<std::string> lines;
    for (int i = std::max(1, p.TBCOUNT - n + 1); i <= p.TBCOUNT; ++i) lines.push_back(p.TBLINE(i));
    return lines;
  }
  static std::string pad(std::string s) {
    s.resize(22, ' ');
    return s;
  }
};

TEST_F(View, ZoomMoveUndoAndQuickFitFollowTheMouse) {
  const BOXTABLE& bt = records().boxtable;
  const XUNDOSTACK& u = records().xundostack;
  zoom(410.0, 420.0);
  EXPECT_EQ(shown(), std::make_pair(101, 201));
  EXPECT_EQ(u.NXMOVES, 1);
  EXPECT_EQ(records().fitstate.IFIRST, 101) << "without results the fit range follows the view";

  clickBox(bt.IBOXD);
  EXPECT_EQ(shown(), std::make_pair(202, 302));
  EXPECT_EQ(u.NXMOVES, 0);

  zoom(425.0, 421.0);
  EXPECT_EQ(shown(), std::make_pair(211, 251)) << "the second click left of the first";

  const auto p = at(422.0, 100.0);
  MOUSECB1(0, kLeftDouble, 1, p.first, p.second);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(records().fitstate.NPEAK, 1);

  clickBox(bt.IBOXE);
  EXPECT_EQ(shown(), std::make_pair(202, 302));
  EXPECT_EQ(records().fitstate.NPEAK, 1) << "undoing a zoom keeps the fit";
  EXPECT_EQ(u.NXMOVES, 0);

  clickBox(bt.IBOXE);
  EXPECT_EQ(shown(), std::make_pair(101, 201));
  EXPECT_EQ(records().fitstate.NPEAK, 0) << "undoing a move resets the fit";

  clickBox(bt.IBOXE);
  EXPECT_EQ(shown(), std::make_pair(1, 401));
  EXPECT_FALSE(bt.BOXESHOWN);
  ZORNIK(36);
  EXPECT_EQ(shown(), std::make_pair(1, 401)) << "an empty undo stack does nothing";
}

TEST_F(View, ShiftMovesHalfAWidthAndTheLeftArrowStopsAtTheStart) {
  show(101, 201);
  const BOXTABLE& bt = records().boxtable;
  clickBox(bt.IBOXD, 5);
  EXPECT_EQ(shown(), std::make_pair(151, 251));
  show(101, 201);
  clickBox(bt.IBOXC);
  EXPECT_EQ(shown(), std::make_pair(1, 101));
}

TEST_F(View, FullRangeAfterAZoom) {
  zoom(410.0, 420.0);
  records().plotscale.YMAXREQ = 50.0;
  ZORNIK(12);
  EXPECT_EQ(shown(), std::make_pair(1, 401));
  EXPECT_EQ(records().plotscale.YMAXREQ, 0.0);
}

TEST_F(View, RangeByIndexRedrawAndMoveByCode) {
  PLOTSCALE& ps = records().plotscale;
  ps.YMAXREQ = 50.0;
  ps.RCH1 = 101;
  ps.RCH2 = 201;
  ZORNIK(11);
  EXPECT_EQ(shown(), std::make_pair(101, 201));
  EXPECT_EQ(ps.YMAXREQ, 0.0);

  records().cmdword.ICMD = 77;  // the right arrow, as the caller stores it
  pushXUndo();
  ZORNIK(13);
  EXPECT_EQ(shown(), std::make_pair(202, 302));

  ps.YMAXREQ = 50.0;
  ps.RCH1 = 1;
  ps.RCH2 = 51;
  ZORNIK(40);
  EXPECT_EQ(shown(), std::make_pair(1, 51));
  EXPECT_EQ(ps.YMAXREQ, 0.0);
  EXPECT_EQ(records().plotcontrol.KEEPFIT, 0);
}

TEST_F(View, MouseRangeIgnoresClicksOutsideThePlotAndAMissingClickChangesNothing) {
  const PLOTFRAME& f = records().plotframe;
  testmode::pushMouse({0, kLeftDown, 1, f.IX0 - 20, f.IWINH - f.IY0 - 10});
  clickAt(410.0, 100.0);
  clickAt(420.0, 100.0);
  ZORNIK(41);
  EXPECT_EQ(shown(), std::make_pair(101, 201));
  EXPECT_EQ(statusText(StatusText::MouseWait), "Select Next Point");

  clickAt(430.0, 100.0);
  testmode::setWaitLimitMs(100);  // the next wait must end unanswered
  ZORNIK(41);  // the second wait ends without a click
  EXPECT_EQ(shown(), std::make_pair(101, 201));
  ZORNIK(14);
  EXPECT_EQ(shown(), std::make_pair(101, 201));
  EXPECT_EQ(records().xundostack.NXMOVES, 0);
  testmode::setWaitLimitMs(kMustHappenMs);
}

TEST_F(View, CtrlClickWritesTheNearestPoint) {
  const auto p = at(410.0, 100.0);
  MOUSECB1(0, kLeftDown, 9, p.first, p.second);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  const std::string y = editWrite("(F9.1)", records().dataset.IDATA(101));
  EXPECT_EQ(panelTail(4), (std::vector<std::string>{pad("Data Index:      101"), pad("X(input):    410.0000"),
                                                     pad("Y(input):" + y), pad("")}));

  records().xcal.XCAL(1) = 0.5;
  MOUSECB1(0, kLeftDown, 9, p.first, p.second);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_EQ(panelTail(5)[2], pad("X(calib):    410.5000"));
}

TEST_F(View, IntensityOfTheNearestPointTakesTheFormatOfItsSize) {
  const struct {
    double y;
    const char* text;
  } cases[] = {
      {0.5, "0.500000"},      {-0.5, "-.500000"},    {2e8, "   2.000E+08"},
      {5e-5, "   5.000E-05"}, {0.0, "      0.0"},  {1234.5, "   1234.5"},
  };
  for (const auto& c : cases) {
    records().dataset.IDATA(101) = c.y;
    records().plotcontrol.XCLICK = 410.0;
    ZORNIK(39);
    EXPECT_EQ(panelTail(2)[0], pad(std::string("Y(input):") + c.text)) << c.y;
  }
}

TEST_F(View, YBoxesDuringAMarkingRedrawAndMarkThePeaksAgain) {
  const BOXTABLE& bt = records().boxtable;
  std::vector<int> nested;
  mouseHooks().ZORNIK = [&nested](int code) {
    nested.push_back(code);
    ZORNIK(code);
  };
  clickAt(410.0, 100.0);
  clickAt(422.0, 100.0);
  clickAt(423.5, 100.0);
  testmode::pushMouse({0, kLeftDown, 1, (bt.IBOXB(1) + bt.IBOXB(3)) / 2, (bt.IBOXB(2) + bt.IBOXB(4)) / 2});
  testmode::pushMouse({0, kLeftDown, 5, (bt.IBOXA(1) + bt.IBOXA(3)) / 2, (bt.IBOXA(2) + bt.IBOXA(4)) / 2});
  clickAt(430.0, 100.0, kKeyRight | kKeyCtrl);
  run('P');
  EXPECT_EQ(nested, (std::vector<int>{45, 44}));
  ASSERT_EQ(records().fitstate.NPEAK, 3);

  // The bars after the last redraw: 40 pixels over each peak.
  const Records& r = records();
  const int ix = r.plotframe.IX0 + static_cast<int>(std::trunc((410.0 - r.plotscale.XLOW) * r.plotscale.XSCALE + 0.5));
  EXPECT_EQ(ix, 487);
  records().plotscale.YMAXREQ = 0.0;
  ZORNIK(44);
  const double y = r.peaktab.BCGCONST + r.peaktab.PKINT(1);
  const int top = std::min(r.plotframe.IY0 + r.plotframe.IPLOTH,
                           r.plotframe.IY0 + static_cast<int>(std::trunc((y - r.plotscale.YLOW) * r.plotscale.YSCALE + 0.5)) + 20);
  const int wy = r.winmetrics.PLOTLIBH - top;
  for (int row = wy; row <= wy + 40; ++row) EXPECT_EQ(surface(0).getPixel(ix, row), kWhite) << row;
  EXPECT_NE(surface(0).getPixel(ix, wy + 41), kWhite);

  // Two sets shown: 20 pixels, the top 10 above the peak.
  SETDATA& sd = records().setdata;
  const int n = r.dataset.NDATA;
  sd.SETX.allocate(2, n);
  sd.SETI.allocate(2, n);
  sd.SETW.allocate(2, n, 1.0);
  sd.SETNPTS.allocate(2, n);
  sd.SETFIRST.allocate(2, 1);
  sd.SETLAST.allocate(2, n);
  for (int k = 1; k <= 2; ++k)
    for (int i = 1; i <= n; ++i) {
      sd.SETX(k, i) = r.dataset.XDATA(i);
      sd.SETI(k, i) = r.dataset.IDATA(i);
    }
  records().setstate.NPTS1 = n;
  records().setstate.MULTISET = true;
  records().setstate.NSETS = 2;
  records().setstate.SETOFFSET = 0.0;
  surface(0).clear();
  ZORNIK(44);
  const int top2 = std::min(r.plotframe.IY0 + r.plotframe.IPLOTH,
                            r.plotframe.IY0 + static_cast<int>(std::trunc((y - r.plotscale.YLOW) * r.plotscale.YSCALE + 0.5)) + 10);
  const int wy2 = r.winmetrics.PLOTLIBH - top2;
  for (int row = wy2; row <= wy2 + 20; ++row) EXPECT_EQ(surface(0).getPixel(ix, row), kWhite) << row;
  EXPECT_NE(surface(0).getPixel(ix, wy2 + 21), kWhite);
}

TEST_F(View, YMaximumDirect) {
  PLOTSCALE& ps = records().plotscale;
  ps.YMAXREQ = 1000.0;
  ZORHIS();
  ASSERT_EQ(ps.YHIGH, 1000.0);
  ZORNIK(46);
  EXPECT_EQ(ps.YMAXREQ, 500.0);
  ZORNIK(44);
  EXPECT_EQ(ps.YMAXREQ, 0.0);

  ps.YHIGH = std::log(1000.0);
  ps.LOGPLOT = true;
  ZORNIK(45);
  EXPECT_NEAR(ps.YMAXREQ, 2000.0, 1e-9);

  ps.LOGPLOT = false;
  ps.YMAXREQ = 1000.0;
  ps.YMINREQ = 600.0;
  ZORHIS();
  ASSERT_EQ(ps.YLOW, 600.0);
  ZORNIK(46);
  EXPECT_EQ(ps.YMAXREQ, 1000.0) << "half the top lies below the bottom";
}

// Code 46 refuses a half at or below the bottom, on a log plot by the intensities themselves.
TEST_F(View, HalfTheYMaximumIsComparedWithTheBottomInIntensities) {
  const struct {
    const char* name;
    bool log;
    double low, high;  // the plot's YLOW and YHIGH
    double after;      // YMAXREQ afterwards, from 1000 before
  } cases[] = {
      {"log plot, 2500 above 100", true, std::log(100.0), std::log(5000.0), 2500.0},
      {"log plot, 2500 below 3000", true, std::log(3000.0), std::log(5000.0), 1000.0},
      {"linear, 2500 above 100", false, 100.0, 5000.0, 2500.0},
      {"linear, 2500 below 3000", false, 3000.0, 5000.0, 1000.0},
  };
  PLOTSCALE& ps = records().plotscale;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ps.LOGPLOT = c.log;
    ps.YLOW = c.low;
    ps.YHIGH = c.high;
    ps.YMAXREQ = 1000.0;
    ZORNIK(46);
    EXPECT_NEAR(ps.YMAXREQ, c.after, 1e-9);
  }
}

struct XUnitsCase {
  const char* name;
  bool example;  // the example spectrum, else X = 1..100
  int degree;
  double c[4];
  double low, high;
  int first, last;
  bool failure;
};

TEST_F(View, RangeInCalibratedUnits) {
  const XUnitsCase cases[] = {
      {"identity", false, 1, {0, 1, 0, 0}, 10.0, 20.0, 10, 20, false},
      {"no point inside", false, 1, {0, 1, 0, 0}, 5.2, 5.7, 6, 7, false},
      {"full range asked", false, 1, {0, 1, 0, 0}, kFullRangeRequest, 0.0, 1, 100, false},
      {"linear", true, 1, {0.5, 2, 0, 0}, 820.5, 840.5, 101, 201, false},
      {"cubic without inverse", true, 3, {0, 0, 0, 1}, 1.0, 2.0, 1, 401, true},
      {"flat line", false, 1, {5, 0, 0, 0}, 1.0, 2.0, 1, 100, true},
      {"no real inverse", false, 2, {0, 0, 1, 0}, -1.0, 4.0, 1, 100, true},
  };
  for (const auto& c : cases) {
    testmode::reset();
    if (c.example)
      load(examplePoints(), 400.0, 0.1);
    else
      load(std::vector<double>(100, 10.0));
    show(1, records().dataset.NDATA);
    XCalibration& cal = records().xcal;
    cal.XCALDEG = c.degree;
    for (int k = 1; k <= 4; ++k) cal.XCAL(k) = c.c[k - 1];
    records().plotscale.RCH1 = c.low;
    records().plotscale.RCH2 = c.high;
    ZORNIK(15);
    const auto boxes = testmode::records(testmode::kBox);
    if (c.failure) {
      ASSERT_EQ(boxes.size(), 1u) << c.name;
      EXPECT_EQ(boxes[0].caption, "Error Numerical Procedure");
      EXPECT_EQ(boxes[0].text, "Failed To Obtain Plot Limits - Full Scale Set");
    } else {
      EXPECT_TRUE(boxes.empty()) << c.name;
    }
    EXPECT_EQ(shown(), std::make_pair(c.first, c.last)) << c.name;
  }
  EXPECT_EQ(records().xcal.XCALDEG, 2) << "the calibration stays";
}

TEST_F(View, IdentityRangeSetsTheAxisToTheLimits) {
  load(std::vector<double>(100, 10.0));
  records().plotscale.RCH1 = 10.0;
  records().plotscale.RCH2 = 20.0;
  ZORNIK(15);
  EXPECT_EQ(records().plotscale.XLOW, 10.0);
  EXPECT_EQ(records().plotscale.XHIGH, 20.0);
}

TEST_F(View, LowerLimitAboveEveryPointStartsTheSearchInsideTheData) {
  XCalibration& cal = records().xcal;
  cal.XCALDEG = 3;  // the identity, on the path of the non-linear calibrations
  records().plotscale.RCH1 = 500.0;
  records().plotscale.RCH2 = 600.0;
  ZORNIK(15);
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_NEAR(records().plotscale.XLOW, 500.0, 1e-6);
  EXPECT_NEAR(records().plotscale.XHIGH, 600.0, 1e-6);
}

TEST_F(View, LogAxisTwiceBringsThePublicationTextsBack) {
  PLOTTEXTS& t = records().plottexts;
  records().publayout.IPUBSCREEN = 1;
  t.NTXT = 3;
  t.TXTY(1) = 0.5;
  t.TXTY(2) = 1.0;
  t.TXTY(3) = 100.0;
  ZORNIK(19);
  EXPECT_TRUE(records().plotscale.LOGPLOT);
  EXPECT_EQ(menuState(3, 11), MenuState::Checked);
  ZORNIK(19);
  EXPECT_FALSE(records().plotscale.LOGPLOT);
  EXPECT_EQ(menuState(3, 11), MenuState::Unchecked);
  EXPECT_DOUBLE_EQ(t.TXTY(1), 1.0);
  EXPECT_DOUBLE_EQ(t.TXTY(2), 1.0);
  EXPECT_NEAR(t.TXTY(3), 100.0, 1e-12);
}

TEST_F(View, AreaSwitchWritesItsLine) {
  ZORNIK(24);
  EXPECT_EQ(lastPanelLine(), pad(" Output Area Set"));
  EXPECT_EQ(records().outformats.AREAMODE, 1);
  ZORNIK(24);
  EXPECT_EQ(lastPanelLine(), pad(" Output Intensity Set"));
  EXPECT_EQ(records().outformats.AREAMODE, 0);
}

TEST_F(View, LogSwitchTogglesTheCheckMark) {
  ZORNIK(10);
  EXPECT_TRUE(records().logstate.LOGON);
  EXPECT_EQ(menuState(1, 5), MenuState::Checked);
  ZORNIK(10);
  EXPECT_FALSE(records().logstate.LOGON);
  EXPECT_EQ(menuState(1, 5), MenuState::Unchecked);
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
}

TEST_F(View, PublicationPlotAndItsPostScriptFile) {
  std::vector<std::string> calls;
  InputHooks& h = inputHooks();
  int iret = 1;
  h.SPUBPLOT = [&] {
    calls.push_back("SPUBPLOT");
    records().plotframe.IPLOTW = 300;  // the dialog lays the plot out anew
    return iret;
  };
  int istat = 0;
  h.PS_DRIVE = [&] {
    calls.push_back("PS_DRIVE");
    return istat;
  };
  std::string openError;
  h.PS_PLOT = [&](int k) {
    calls.push_back("PS_PLOT " + std::to_string(k));
    return k == 1 ? openError : std::string();
  };
  std::string closeError;
  h.closePostScript = [&] {
    calls.push_back("YRPLOT 999");
    return closeError;
  };
  const PLOTFRAME before = records().plotframe;

  ZORNIK(20);
  EXPECT_EQ(records().plotframe.IPLOTW, before.IPLOTW) << "cancelled: the frame comes back";
  EXPECT_EQ(calls, std::vector<std::string>{"SPUBPLOT"});

  calls.clear();
  iret = 2;
  ZORNIK(20);
  EXPECT_EQ(calls, (std::vector<std::string>{"SPUBPLOT", "PS_DRIVE", "PS_PLOT 1", "PS_PLOT 2", "YRPLOT 999"}));
  const PLOTSCALE& ps = records().plotscale;
  EXPECT_DOUBLE_EQ(ps.XSCALE, 300 / (ps.XHIGH - ps.XLOW));

  calls.clear();
  istat = 1;
  ZORNIK(51);
  EXPECT_EQ(calls, std::vector<std::string>{"PS_DRIVE"});

  calls.clear();
  istat = 0;
  records().pubsettings.PSFILE = "/x/plot.ps";
  closeError = "Cannot write /x/plot.ps: Input/output error. The file was not created.";
  ZORNIK(51);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "PostScript File");
  EXPECT_EQ(boxes[0].text, "Could not write the plot to the PostScript file /x/plot.ps (Cannot write /x/plot.ps: "
                           "Input/output error. The file was not created.)");

  // A file that cannot be opened: nothing more is drawn or closed, one message.
  calls.clear();
  testmode::reset();
  openError = "Cannot write /x/plot.ps: Not a directory. The file was not created.";
  ZORNIK(51);
  EXPECT_EQ(calls, (std::vector<std::string>{"PS_DRIVE", "PS_PLOT 1"}));
  const auto opened = testmode::records(testmode::kBox);
  ASSERT_EQ(opened.size(), 1u);
  EXPECT_EQ(opened[0].text, "Could not write the plot to the PostScript file /x/plot.ps (Cannot write /x/plot.ps: "
                            "Not a directory. The file was not created.)");

  // A name left blank is refused before anything is written: the refusal stands alone.
  testmode::reset();
  records().pubsettings.PSFILE = std::string(256, ' ');
  openError = "No name was given for the PostScript file.";
  ZORNIK(51);
  const auto unnamed = testmode::records(testmode::kBox);
  ASSERT_EQ(unnamed.size(), 1u);
  EXPECT_EQ(unnamed[0].text, "No name was given for the PostScript file.");
}

TEST_F(View, WorkingPlotComesBackFromThePublicationLayout) {
  PUBLAYOUT& p = records().publayout;
  const PLOTFRAME f = records().plotframe;
  p.INORMW = f.IPLOTW;
  p.INORMH = f.IPLOTH;
  p.INORMX0 = f.IX0;
  p.INORMY0 = f.IY0;
  p.IPUBSCREEN = 1;
  records().plotframe.IPLOTW = 200;
  ZORNIK(22);
  EXPECT_EQ(p.IPUBSCREEN, 0);
  EXPECT_EQ(records().plotframe.IPLOTW, f.IPLOTW);
  EXPECT_DOUBLE_EQ(p.PUBASPECT, static_cast<double>(f.IPLOTH) / f.IPLOTW);
}

}  // namespace
}  // namespace vexa::test
