#include "input/view_display.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/blanks.h"
#include "common/edit_format.h"
#include "common/records.h"
#include "fit/text_panel.h"
#include "formats/x2dataindex.h"
#include "input/input_hooks.h"
#include "input/view_commands.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/pen.h"
#include "plot/zorce.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

constexpr double kCalTolerance = sp(1e-10f);
constexpr double kSmallIntensity = sp(1e-4f);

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
  // A file that cannot be opened leaves the old one as it was; one box tells why.
  std::string error = h.PS_PLOT(1);
  if (error.empty()) {
    h.PS_PLOT(2);
    error = h.closePostScript();
  }
  if (error.empty()) return;
  // A file without a name was never written: its refusal stands alone.
  const std::string file(trimRight(records().pubsettings.PSFILE));
  messageBox("PostScript File",
             file.empty() ? error : "Could not write the plot to the PostScript file " + file + " (" + error + ")",
             Buttons::Ok, Icon::Error);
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
    // Half the top at or below the bottom would leave no plot; on a log plot both are logarithms.
    const double bottom = ps.LOGPLOT ? std::exp(ps.YLOW) : ps.YLOW;
    if (0.5 * top <= bottom) return;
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
  bool& on = records().logstate.LOGON;
  on = !on;
  modifyMenuState(1, 5, on ? MenuState::Checked : MenuState::Unchecked);
}

}  // namespace

bool displayCommand(int code) {
  switch (code) {
    case 10: logSwitch(); break;
    case 19: logAxis(); break;
    case 20: publicationPlot(); break;
    case 22: workingPlot(); break;
    case 24: areaSwitch(); break;
    case 39: nearestPoint(); break;
    case 44: case 45: case 46: yMaximum(code); break;
    case 51: postScriptFile(); break;
    default: return false;
  }
  return true;
}

}  // namespace vexa
