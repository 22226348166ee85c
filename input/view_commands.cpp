#include "input/view_commands.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/edit_format.h"
#include "common/records.h"
#include "fit/text_panel.h"
#include "formats/x2dataindex.h"
#include "input/input_hooks.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/mouse_callback.h"
#include "plot/pen.h"
#include "plot/zorce.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

constexpr double kCalTolerance = sp(1e-10f);
constexpr double kNewtonTolerance = sp(1e-6f);
constexpr double kSmallIntensity = sp(1e-4f);

// KEEPFIT raised for the scope of a redraw that must leave the fit in place.
class KeepFit {
 public:
  KeepFit() { records().plotcontrol.KEEPFIT = 1; }
  ~KeepFit() { records().plotcontrol.KEEPFIT = 0; }
  KeepFit(const KeepFit&) = delete;
  KeepFit& operator=(const KeepFit&) = delete;
};

void fitCommand(int icmd) {
  records().cmdword.ICMD = icmd;
  inputHooks().ZORAPP(4);
}

void redrawKeepingFit() {
  records().plotcontrol.IREDRAW = -3;
  ZORLIM();
}

bool identityCal(const XCalibration& c) {
  return c.XCALDEG == 1 && std::fabs(c.XCAL(2) - 1.0) < kCalTolerance && std::fabs(c.XCAL(1)) < kCalTolerance;
}

void fullRange() {
  PLOTSCALE& ps = records().plotscale;
  ps.RCH1 = 1;
  ps.RCH2 = records().dataset.NDATA;
  automaticY();
  ZORLIM();
}

// Index of the click of one mouse wait, nothing when the wait ended without a click.
bool waitIndex(const char* prompt, int mode, int& index) {
  setStatusText(StatusText::MouseWait, prompt);
  double x = 0.0, y = 0.0;
  ZORMUS(mode, x, y);
  if (mode == 0) return false;
  index = X2DATAINDEX(x);
  return true;
}

// Steps 1-4 of the mouse zoom; false when a wait ended without a click (nothing changed
// but the smoothing).
bool mouseRange(int mode) {
  takeBackSmoothing();
  int i1 = 0, i2 = 0;
  if (!waitIndex("Click Mouse to the Left or Right of the Desired Structure", mode, i1)) return false;
  if (!waitIndex("Select Next Point", mode, i2)) return false;
  PLOTSCALE& ps = records().plotscale;
  ps.RCH1 = std::min(i1, i2);
  ps.RCH2 = std::max(i1, i2);
  automaticY();
  return true;
}

void fitRangeFollowsView() {
  Records& r = records();
  if (r.peaktab.PKRESULTS) return;
  r.fitstate.IFIRST = r.plotscale.IPLOT1;
  r.fitstate.ILAST = r.plotscale.IPLOT2;
}

void zoomByMouse() {
  if (!mouseRange(-3)) return;
  ++records().xundostack.NXMOVES;
  {
    KeepFit keep;
    redrawKeepingFit();
    fitRangeFollowsView();
    records().cmdword.ICMD = -84;
  }
  inputHooks().ZORAPP(4);
}

void redrawCurves() {
  if (records().curvevis.CURVESON) CLEAR02(1);
}

void mouseRangeRedraw() {
  if (!mouseRange(3)) return;
  {
    KeepFit keep;
    redrawKeepingFit();
  }
  redrawCurves();
}

void undoRange() {
  Records& r = records();
  XUNDOSTACK& u = r.xundostack;
  if (u.NXUNDO == 0) return;
  takeBackSmoothing();
  r.plotscale.RCH1 = u.IXUFIRST(u.NXUNDO);
  r.plotscale.RCH2 = u.IXULAST(u.NXUNDO);
  --u.NXUNDO;
  automaticY();
  if (u.NXMOVES > 0) {
    --u.NXMOVES;
    {
      KeepFit keep;
      redrawKeepingFit();
      fitRangeFollowsView();
      r.cmdword.ICMD = 84;
    }
    inputHooks().ZORAPP(4);
  } else {
    ZORLIM();
  }
}

// First index from `from` on whose (calibrated) X passes the test; NDATA + 1 when none does.
template <class Pass>
int firstIndex(int from, Pass pass) {
  const DATASET& d = records().dataset;
  for (int j = std::max(from, 1); j <= d.NDATA; ++j)
    if (pass(d.XDATA(j))) return j;
  return d.NDATA + 1;
}

// IPLOT1 and IPLOT2 of the limits lo..hi on the values cal(X).
template <class Cal>
void channelsOf(double lo, double hi, Cal cal) {
  PLOTSCALE& ps = records().plotscale;
  const int n = records().dataset.NDATA;
  ps.IPLOT1 = firstIndex(1, [&](double x) { return cal(x) >= lo; });
  const int j = firstIndex(ps.IPLOT1, [&](double x) { return cal(x) > hi; });
  ps.IPLOT2 = j <= n ? std::max(j - 1, ps.IPLOT1 + 1) : std::max(n + 1, ps.IPLOT1 + 1);
  ps.RCH1 = ps.IPLOT1;
  ps.RCH2 = ps.IPLOT2;
}

// The stored X whose calibrated value is target, by Newton's method from x; nothing when
// it does not converge in 10 steps or the slope gives no step.
bool invertCal(double x, double target, double& result) {
  for (int k = 0; k < 10; ++k) {
    const double slope = DZORCE(x);
    if (slope == 0.0 || !std::isfinite(slope)) return false;
    const double next = x - (ZORCE(x) - target) / slope;
    if (!std::isfinite(next)) return false;
    if (std::fabs(ZORCE(next) - target) < kNewtonTolerance) {
      result = next;
      return true;
    }
    x = next;
  }
  return false;
}

void numericFailure() {
  messageBox("Error Numerical Procedure", "Failed To Obtain Plot Limits - Full Scale Set");
  PLOTSCALE& ps = records().plotscale;
  ps.RCH1 = 1;
  ps.RCH2 = records().dataset.NDATA;
  ps.YMAXREQ = 0.0;
  ps.XUNITS = 0;
  ZORLIM();
}

void rangeInXUnits() {
  Records& r = records();
  PLOTSCALE& ps = r.plotscale;
  takeBackSmoothing();
  if (ps.RCH1 - kFullRangeRequest < sp(0.1f)) {
    fullRange();
    return;
  }
  ps.YMAXREQ = 0.0;
  ps.XUNITS = 1;
  if (r.setstate.MULTISET && r.absorption.ABSORPTION) ps.YMINREQ = -9;
  const XCalibration& c = r.xcal;
  const DATASET& d = r.dataset;
  if (c.XCALDEG == 1) {
    if (identityCal(c)) {
      ps.XLOW = ps.RCH1;
      ps.XHIGH = ps.RCH2;
    } else {
      // A slope of 0 maps every X to c0: no X range to show.
      if (c.XCAL(2) == 0.0) return numericFailure();
      ps.XLOW = (ps.RCH1 - c.XCAL(1)) / c.XCAL(2);
      ps.XHIGH = (ps.RCH2 - c.XCAL(1)) / c.XCAL(2);
    }
    channelsOf(ps.XLOW, ps.XHIGH, [](double x) { return x; });
    ZORLIM();
    return;
  }
  const double t1 = ps.RCH1, t2 = ps.RCH2;
  channelsOf(t1, t2, [](double x) { return ZORCE(x); });
  if (d.NDATA < 1) return numericFailure();
  // Both starts stay inside the data, also when no point lies above the lower limit.
  const double start1 = d.XDATA(std::clamp(ps.IPLOT1, 1, d.NDATA));
  const double start2 = d.XDATA(std::clamp(ps.IPLOT2, 1, d.NDATA));
  double lo = 0.0, hi = 0.0;
  if (!invertCal(start1, t1, lo) || !invertCal(start2, t2, hi)) return numericFailure();
  ps.XLOW = lo;
  ps.XHIGH = hi;
  ZORLIM();
}

void logAxis() {
  Records& r = records();
  takeBackSmoothing();
  PLOTSCALE& ps = r.plotscale;
  ps.LOGPLOT = !ps.LOGPLOT;
  modifyMenuState(3, 11, ps.LOGPLOT ? MenuState::Checked : MenuState::Unchecked);
  PLOTTEXTS& t = r.plottexts;
  if (r.publayout.IPUBSCREEN == 1) {
    for (int k = 1; k <= t.NTXT; ++k)
      t.TXTY(k) = ps.LOGPLOT ? std::log(std::max(t.TXTY(k), 1.0)) : std::exp(t.TXTY(k));
  }
  CLEAR02(2);
}

void newXScale() {
  PLOTSCALE& ps = records().plotscale;
  ps.XSCALE = records().plotframe.IPLOTW / (ps.XHIGH - ps.XLOW);
}

// The PostScript file of the shown plot, when the file dialog gives a name.
void postScriptFile() {
  InputHooks& h = inputHooks();
  if (h.PS_DRIVE() != 0) return;
  h.PS_PLOT(1);
  h.PS_PLOT(2);
  const std::string error = h.closePostScript();
  if (!error.empty()) messageBox("PostScript File", error, Buttons::Ok, Icon::Error);
}

void publicationPlot() {
  Records& r = records();
  plotHooks().GRAYMENUS();
  const PLOTFRAME saved = r.plotframe;
  const int iret = inputHooks().SPUBPLOT();
  if (iret == 1) {
    PLOTFRAME& f = r.plotframe;
    f.IPLOTH = saved.IPLOTH;
    f.IPLOTW = saved.IPLOTW;
    f.IX0 = saved.IX0;
    f.IY0 = saved.IY0;
  } else {
    newXScale();
    CLEAR02(2);
    if (iret == 2) postScriptFile();
  }
  plotHooks().ENABLEMENUS();
}

void workingPlot() {
  Records& r = records();
  PUBLAYOUT& p = r.publayout;
  PLOTFRAME& f = r.plotframe;
  p.IPUBSCREEN = 0;
  f.IPLOTW = p.INORMW;
  f.IPLOTH = p.INORMH;
  f.IX0 = p.INORMX0;
  f.IY0 = p.INORMY0;
  if (p.INORMW != 0) p.PUBASPECT = static_cast<double>(p.INORMH) / p.INORMW;
  newXScale();
  CLEAR02(2);
}

int foreground() {
  const COLSCHEME& cs = records().colscheme;
  return cs.PLOTBW ? COLORTAB(2) : cs.IFGCOL;
}

void areaSwitch() {
  int& mode = records().outformats.AREAMODE;
  mode = mode == 0 ? 1 : 0;
  WR2TB(-2, mode == 1 ? " Output Area Set" : " Output Intensity Set", records().colscheme.IFGCOL);
}

int toPixel(double v) { return static_cast<int>(std::clamp(v, -32768.0, 32767.0)); }

// The peaks marked again after a redraw during a mouse wait.
void peakBars() {
  Records& r = records();
  const FITSTATE& fs = r.fitstate;
  if (fs.NPEAK <= 0) return;
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  const SETSTATE& st = r.setstate;
  const PEAKTAB& pt = r.peaktab;
  plotCanvas().setColor(foreground());
  for (int k = 1; k <= fs.NPEAK; ++k) {
    double y = pt.BCGCONST + pt.PKINT(k);
    if (ps.LOGPLOT) y = std::log(std::max(y, 1.0));
    const double ix = f.IX0 + std::trunc((pt.PKPOS(k) - ps.XLOW) * ps.XSCALE + 0.5);
    const double iy = std::trunc((y - ps.YLOW) * ps.YSCALE + 0.5);
    double top;
    int length;
    if (!st.MULTISET) {
      top = std::min<double>(f.IY0 + f.IPLOTH, f.IY0 + iy + 20);
      length = 40;
    } else {
      const int h = static_cast<int>(f.IPLOTH / (1 + (st.NSETS - 1) * st.SETOFFSET));
      const int o = static_cast<int>((st.IACTSET - 1) * st.SETOFFSET * h);
      top = std::min<double>(f.IY0 + h, f.IY0 + iy + 10) + o;
      length = 20;
    }
    MOVABS(toPixel(ix), toPixel(top));
    DRWABS(toPixel(ix), toPixel(top) - length);
  }
}

void yMaximum(int code) {
  PLOTSCALE& ps = records().plotscale;
  const double top = ps.LOGPLOT ? std::exp(ps.YHIGH) : ps.YHIGH;
  if (code == 44) {
    ps.YMAXREQ = 0.0;
  } else if (code == 45) {
    ps.YMAXREQ = 2.0 * top;
  } else {
    // Half the top at or below the bottom would leave no plot.
    if (ps.YHIGH * 0.5 <= ps.YLOW) return;
    ps.YMAXREQ = 0.5 * top;
  }
  ZORHIS();
  peakBars();
}

std::string intensityText(double v) {
  const double a = std::fabs(v);
  if (kSmallIntensity < a && a < 1.0) return editWrite("(F8.6)", v);
  if (a > 1e7 || (0.0 < a && a < kSmallIntensity)) return editWrite("(1P,E12.3)", v);
  return editWrite("(F9.1)", v);
}

void nearestPoint() {
  Records& r = records();
  const int i = X2DATAINDEX(r.plotcontrol.XCLICK);
  const int colour = QSETCOLOR2();
  const double x = r.dataset.XDATA(i);
  WR2TB(-1, {}, colour);
  WR2TB(0, "Data Index:" + editWrite("(I9)", i), colour);
  WR2TB(0, "X(input):" + editWrite("(F12.4)", x), colour);
  const XCalibration& c = r.xcal;
  if (c.XCALDEG > 1 || std::fabs(c.XCAL(2) - 1.0) > kCalTolerance || std::fabs(c.XCAL(1)) > kCalTolerance)
    WR2TB(0, "X(calib):" + editWrite("(F12.4)", ZORCE(x)), colour);
  WR2TB(0, "Y(input):" + intensityText(r.dataset.IDATA(i)), colour);
  WR2TB(0, "", colour);
  WR2TB(1, {}, colour);
}

void logSwitch() {
  if (!inputHooks().logWriter) {
    notAvailable("Saving to the log file");
    return;
  }
  bool& on = records().logstate.LOGON;
  on = !on;
  modifyMenuState(1, 5, on ? MenuState::Checked : MenuState::Unchecked);
}

}  // namespace

void takeBackSmoothing() {
  if (records().smoothing.SMOOTHED) fitCommand(-74);
}

void automaticY() {
  Records& r = records();
  r.plotscale.YMAXREQ = 0.0;
  r.plotscale.XUNITS = 0;
  if (r.setstate.MULTISET && r.absorption.ABSORPTION) r.plotscale.YMINREQ = -9;
}

bool viewCommand(int code) {
  Records& r = records();
  switch (code) {
    case 10: logSwitch(); break;
    case 11:
      takeBackSmoothing();
      automaticY();
      ZORLIM();
      break;
    case 12:
      takeBackSmoothing();
      fullRange();
      break;
    case 13: {
      const int icmd = r.cmdword.ICMD;
      takeBackSmoothing();
      fitCommand(icmd);
      break;
    }
    case 14: zoomByMouse(); break;
    case 15: rangeInXUnits(); break;
    case 19: logAxis(); break;
    case 20: publicationPlot(); break;
    case 22: workingPlot(); break;
    case 24: areaSwitch(); break;
    case 36: undoRange(); break;
    case 39: nearestPoint(); break;
    case 40:
      automaticY();
      {
        KeepFit keep;
        redrawKeepingFit();
      }
      redrawCurves();
      break;
    case 41: mouseRangeRedraw(); break;
    case 44: case 45: case 46: yMaximum(code); break;
    case 50: fitCommand(-50); break;
    case 51: postScriptFile(); break;
    default: return false;
  }
  return true;
}

}  // namespace vexa
