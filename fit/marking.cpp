#include "fit/marking.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/colscheme.h"
#include "common/edit_format.h"
#include "common/records.h"
#include "common/sp.h"
#include "engine/layout.h"
#include "fit/fit_session.h"
#include "fit/reset.h"
#include "fit/text_panel.h"
#include "formats/x2dataindex.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/curves.h"
#include "plot/mouse_callback.h"
#include "plot/pen.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

double y(int i) { return records().dataset.IDATA(i); }
double x(int i) { return records().dataset.XDATA(i); }

bool bcgUnset(float tolerance) { return std::fabs(records().peaktab.BCGCONST + sp(1.11f)) < sp(tolerance); }

// The cross cursor for the time of a marking; the previous one comes back at the end.
class CrossCursor {
 public:
  CrossCursor() { fitSessionHooks().CH_MOUSE(3); }
  ~CrossCursor() { restore(); }
  void restore() {
    if (!restored_) fitSessionHooks().CH_MOUSE(-1);
    restored_ = true;
  }

 private:
  bool restored_ = false;
};

}  // namespace

void setPrompt(const char* prompt) {
  fitSession().FITPROMPT = prompt;
  setStatusText(StatusText::MouseWait, prompt);
}

// One click of either button; the click kind, 0 when no click came.
int waitClick() {
  FitSessionState& s = fitSession();
  int mode = 3;
  ZORMUS(mode, s.XMOUSE, s.YMOUSE);
  return mode;
}

int foreground() {
  const COLSCHEME& cs = records().colscheme;
  return cs.PLOTBW ? COLORTAB(2) : cs.IFGCOL;
}

namespace {

void fitReady() {
  modifyMenuState(10, 0, MenuState::Enabled);
  records().cmdword.FITREADY = true;
}

// The vertical marker at the click, its height following the data point at index i.
void markerLine(int i, bool peak) {
  const Records& r = records();
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  const SETSTATE& st = r.setstate;
  double v = y(i);
  if (ps.LOGPLOT) v = std::log(std::max(v, 1.0));
  const double ypix = std::clamp(std::trunc((v - ps.YLOW) * ps.YSCALE + 0.5), -1e6, 1e6);
  const double px = f.IX0 + std::trunc((fitSession().XMOUSE - ps.XLOW) * ps.XSCALE + 0.5);
  double top;
  int length;
  if (!st.MULTISET) {
    top = std::min(f.IY0 + ypix + (peak ? 20 : 30), static_cast<double>(f.IY0 + f.IPLOTH));
    length = peak ? 40 : 60;
  } else {
    const int H = static_cast<int>(f.IPLOTH / ((st.NSETS - 1) * st.SETOFFSET + 1));
    const int off = static_cast<int>(H * (st.IACTSET - 1) * st.SETOFFSET);
    top = std::min(f.IY0 + ypix + (peak ? 10 : 20), static_cast<double>(f.IY0 + H)) + off;
    length = peak ? 20 : 40;
  }
  const int ix = static_cast<int>(std::clamp(px, -32768.0, 32767.0));
  const int iy = static_cast<int>(std::clamp(top, -32768.0, 32767.0));
  plotCanvas().setColor(foreground());
  MOVABS(ix, iy);
  DRWABS(ix, iy - length);
}

// The shown range of the working set (the active set's with several sets).
void shownRange(int& i1, int& i2) {
  const Records& r = records();
  i1 = r.plotscale.IPLOT1;
  i2 = r.plotscale.IPLOT2;
  if (r.setstate.MULTISET) {
    i1 = r.setdata.SETFIRST(r.setstate.IACTSET);
    i2 = r.setdata.SETLAST(r.setstate.IACTSET);
  }
}

}  // namespace

double estimateBackground() {
  const bool absorption = records().absorption.ABSORPTION;
  int i1, i2;
  shownRange(i1, i2);
  if (i2 - i1 < 4) return y(i1);
  auto better = [absorption](double a, double b) { return absorption ? std::max(a, b) : std::min(a, b); };
  double b = better(3 * y(i1) + y(i1 + 1), 3 * y(i2) + y(i2 - 1));
  for (int i = i1 + 1; i <= i2 - 1; ++i) {
    const double s = absorption ? y(i - 1) + 2 * y(i) + y(i + 1)
                                : std::fabs(y(i - 1)) + 2 * std::fabs(y(i)) + std::fabs(y(i + 1));
    b = better(b, s);
  }
  return b / 4.0;
}

double takeBackgroundEstimate() {
  Records& r = records();
  const double b = estimateBackground();
  r.peaktab.BCGCONST = b;
  r.fitstate.BCG(1) = b;
  const PLOTSCALE& ps = r.plotscale;
  r.fitcontrol.PFPARAM(2) = r.absorption.ABSORPTION ? b - sp(0.1f) * std::fabs(b - ps.YLOW)
                                                    : b + sp(0.1f) * std::fabs(ps.YHIGH - b);
  return b;
}

namespace {

// Height of a new peak at index i over background b, on the spectrum's side.
double peakHeight(int i, double b) {
  double h = y(i) - b;
  if (!records().absorption.ABSORPTION) {
    if (h < 0.0) h = y(i) < 5.0 ? 5.0 : y(i);
  } else if (h > 0.0) {
    h = -5.0;
  }
  return h;
}

void addPeak() {
  Records& r = records();
  FitSessionState& s = fitSession();
  const int i = X2DATAINDEX(s.XMOUSE);
  s.ICLICK = i;
  double b = r.peaktab.BCGCONST;
  if (bcgUnset(0.001f)) b = takeBackgroundEstimate();
  const int k = ++r.fitstate.NPEAK;
  r.peaktab.PKINT(k) = peakHeight(i, b);
  r.peaktab.PKPOS(k) = x(i);
  r.peaktab.PKFWHM(k) = r.peaktab.FWHMC;
  markerLine(i, true);
  r.peaktab.BCGCONST = b;
}

bool refuseDelete() {
  const Records& r = records();
  const int model = r.fitstate.IMODEL;
  if (r.fitstate.NPEAK == 0) {
    messageBox("Cannot Perform Miracles !", "No Peaks To Delete !");
    return true;
  }
  if (model == 3 || model == 4 || model == 7) {
    messageBox("No peaks deleted", "Cannot delete peaks when using constrained fits");
    return true;
  }
  return false;
}

// Fit function 4 keeps its fixed group: at least that many peaks must stay.
bool refuseFreePart(int remaining) {
  const Records& r = records();
  if (r.fitstate.IMODEL != 6) return false;
  const int G = NGROUPof(r.fixsep.SEP(200));
  if (remaining >= G) return false;
  messageBox("No peaks deleted",
             "Cannot delete more peaks than present in the free part when using fit function 4");
  return true;
}

void allDeleted() {
  messageBox("All peaks deleted !", "Fit parameters reset - please start over");
  RESET();
}

void removePeak(int j) {
  Records& r = records();
  PEAKTAB& pt = r.peaktab;
  const int n = r.fitstate.NPEAK;
  const int model = r.fitstate.IMODEL;
  auto shift = [&](auto& a) {
    for (int k = j; k < n; ++k) a(k) = a(k + 1);
  };
  shift(pt.PKINT);
  shift(pt.PKPOS);
  shift(pt.PKFWHM);
  shift(pt.PKDINT);
  shift(pt.PKDPOS);
  shift(pt.PKDFWHM);
  if (model == 12 || model == 13) {
    shift(pt.PKFWHML);
    shift(pt.PKDFWHML);
  }
  if (model >= 10 && model <= 13) shift(pt.PKVOIGT0);
  --r.fitstate.NPEAK;
}

}  // namespace

void markRangeEdge(int code) {
  setPrompt(code == 'S' ? "Click Mouse to the Left of the First Peak to be Included"
                        : "Click Mouse to the Right of the Last Peak to be Included");
  if (waitClick() == 0) return;
  const int i = X2DATAINDEX(fitSession().XMOUSE);
  fitSession().ICLICK = i;
  (code == 'S' ? records().fitstate.IFIRST : records().fitstate.ILAST) = i;
  markerLine(i, false);
}

void markPeaks() {
  Records& r = records();
  setPrompt("Click Left Mouse on the Peaks, RIGHT Mouse on last/only peak");
  CrossCursor cursor;
  for (;;) {
    const int kind = waitClick();
    if (kind == 0) return;
    if (kind == 112) {
      if (r.fitstate.NPEAK > 0) fitReady();
      return;
    }
    if (kind == 12) break;
    if (kind == 1 || kind == 11 || kind == 111 || kind == 2) {
      if (r.fitstate.NPEAK >= kMaxPeaks) {
        // The table is full: end as a right click does, adding nothing.
        messageBox("Too Many Peaks !", "Maximum number (1000) set");
        fitReady();
        return;
      }
      if (kind == 2) {
        fitReady();
        cursor.restore();
        addPeak();
        return;
      }
      addPeak();
    }
  }
  cursor.restore();
  if (r.fitstate.NPEAK == 0) return;
  fitReady();
  r.cmdword.ICMD = fitCodeOfModel(r.fitstate.IMODEL);
  dispatchFitCommand(1);
}

void deleteLastPeak() {
  Records& r = records();
  if (r.fitstate.IMODEL == 20 || refuseDelete() || refuseFreePart(r.fitstate.NPEAK - 1)) return;
  --r.fitstate.NPEAK;
  if (r.fitstate.NPEAK == 0) allDeleted();
}

void deleteSelectedPeaks() {
  Records& r = records();
  FitSessionState& s = fitSession();
  if (r.fitstate.IMODEL == 20) return;
  if (r.fitstate.NPEAK == 0) {
    refuseDelete();
    return;
  }
  if (r.fitstate.NPEAK == 1) return RESET();
  if (refuseDelete()) return;

  setPrompt("Use LEFT mouse to mark all peaks to be deleted, RIGHT on last (only) one");
  // The step at the start of the fit range, kept inside the data at its last point.
  const int first = std::clamp(r.fitstate.IFIRST, 1, std::max(r.dataset.NDATA - 1, 1));
  const double D = r.dataset.NDATA >= 2 ? 2.0 * (x(first + 1) - x(first)) : 0.0;
  {
    CrossCursor cursor;
    // Only left and right clicks pick a peak; this selection alone counts.
    s.nSelected = 0;
    while (s.nSelected < static_cast<int>(s.selected.size())) {
      const int kind = waitClick();
      if (kind == 0 || kind == 112) break;
      if (kind != 1 && kind != 2) continue;
      s.selected[static_cast<std::size_t>(s.nSelected++)] = s.XMOUSE;
      if (kind == 2) break;
    }
  }
  const int M = s.nSelected;
  if (refuseFreePart(r.fitstate.NPEAK - M)) return;
  if (r.fitstate.NPEAK - M < 1) return allDeleted();

  int deleted = 0;
  for (int m = 0; m < M; ++m) {
    const double xm = s.selected[static_cast<std::size_t>(m)];
    for (int j = 1; j <= r.fitstate.NPEAK; ++j) {
      if (std::fabs(xm - r.peaktab.PKPOS(j)) < D) {
        removePeak(j);
        ++deleted;
        break;
      }
    }
  }
  if (r.fitstate.NPEAK == 0) RESET();
  const std::string line = deleted == 0   ? "No Peaks Deleted"
                           : deleted == 1 ? "One Peak Deleted"
                                          : editWrite("(I2,' Peaks Deleted')", deleted);
  WR2TB(-2, line, QSETCOLOR2());
}

void markBackground() {
  Records& r = records();
  setPrompt("Select start value of background using mouse");
  if (waitClick() == 0) return;
  double v = fitSession().YMOUSE;
  if (r.plotscale.LOGPLOT) v = std::exp(v);
  WR2TB(-2, "Background =" + editWrite("(F10.2)", v), QSETCOLOR2());
  r.peaktab.BCGCONST = v;
  r.fitstate.BCG(1) = v;
}

void quickFit() {
  Records& r = records();
  const DATASET& d = r.dataset;
  RESET();
  if (d.NDATA < 2) return;
  const int ic = X2DATAINDEX(r.plotcontrol.XDCLICK);
  // The first point has no left neighbour: take the step to its right.
  const double step = ic > 1 ? x(ic) - x(ic - 1) : x(2) - x(1);
  int n = static_cast<int>(2.0 * r.peaktab.FWHMC / step);
  n = std::max(n, 2);
  FITSTATE& fs = r.fitstate;
  fs.IFIRST = std::max(ic - n, 1);
  fs.ILAST = std::min(ic + n, d.NDATA);
  if (fs.ILAST - fs.IFIRST + 1 < 4) return;
  fs.NPEAK = 1;
  fs.BCGX0 = x(fs.IFIRST);
  PEAKTAB& pt = r.peaktab;
  if (bcgUnset(1e-5f)) {
    double b = y(fs.IFIRST);
    for (int i = fs.IFIRST + 1; i <= fs.ILAST; ++i)
      b = r.absorption.ABSORPTION ? std::max(b, y(i)) : std::min(b, y(i));
    pt.BCGCONST = b;
  }
  pt.PKINT(1) = peakHeight(ic, pt.BCGCONST);
  pt.PKPOS(1) = x(ic);
  pt.PKFWHM(1) = pt.FWHMC;
  fs.IMODEL = 1;
  fitReady();
  fitSessionHooks().quickFit();
}

void moveRange(int code) {
  Records& r = records();
  PLOTSCALE& ps = r.plotscale;
  const SETSTATE& st = r.setstate;
  const int ndata = r.dataset.NDATA;
  int i1 = ps.IPLOT1, i2 = ps.IPLOT2;
  if (st.MULTISET) {
    i1 = r.setdata.SETFIRST(st.IACTSET);
    i2 = r.setdata.SETLAST(st.IACTSET);
  }
  const int W = i2 - i1;
  if (code == 'M' || code == 179) {
    if (code == 'M') {
      i1 = i2 + 1;
    } else {
      i1 = i1 + W / 2;
    }
    i2 = i1 + W;
    if (i2 > ndata) {
      i2 = ndata;
      i1 = ndata - W;
    }
  } else {
    if (code == 177) {
      i2 = i1 - 1;
    } else {
      i2 = i2 - W / 2;
    }
    i1 = i2 - W;
    if (i1 < 1) {
      i1 = 1;
      i2 = W + 1;
    }
  }
  ps.IPLOT1 = i1;
  ps.IPLOT2 = i2;
  ps.XLOW = x(i1);
  ps.XHIGH = x(i2);
  ps.RCH1 = i1;
  ps.RCH2 = i2;
  ps.YMAXREQ = 0.0;
  ps.XUNITS = 0;
  if (st.MULTISET && r.absorption.ABSORPTION) ps.YMINREQ = -9.0;
  ZORLIM();
  RESET();
}

void redrawCommand(int code) {
  const Records& r = records();
  const FITSTATE& fs = r.fitstate;
  const PLOTSCALE& ps = r.plotscale;
  if (code == -84 && (ps.IPLOT2 < fs.IFIRST || fs.ILAST < ps.IPLOT1)) {
    RESET();
    plotCanvas().setTextColor(foreground());
    return;
  }
  CLEAR02(1);
}

}  // namespace vexa
