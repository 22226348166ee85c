#include "input/view_commands.h"
#include "input/view_display.h"

#include <algorithm>
#include <cmath>

#include "common/records.h"
#include "formats/x2dataindex.h"
#include "input/input_hooks.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "plot/curves.h"
#include "plot/mouse_callback.h"
#include "plot/zorce.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

constexpr double kCalTolerance = sp(1e-10f);
constexpr double kNewtonTolerance = sp(1e-6f);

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
    case 36: undoRange(); break;
    case 40:
      automaticY();
      {
        KeepFit keep;
        redrawKeepingFit();
      }
      redrawCurves();
      break;
    case 41: mouseRangeRedraw(); break;
    case 50: fitCommand(-50); break;
    default: return displayCommand(code);
  }
  return true;
}

}  // namespace vexa
