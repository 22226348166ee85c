#include "fit/result_windows.h"

#include <algorithm>
#include <cmath>

#include "common/colscheme.h"
#include "common/edit_format.h"
#include "common/records.h"
#include "fit/fit_words.h"
#include "fit/reset.h"
#include "fit/setfix_command.h"
#include "platform/frame.h"
#include "platform/msgbox.h"
#include "platform/surface.h"
#include "platform/textgrid.h"
#include "plot/curves.h"
#include "plot/txp31.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

constexpr int kMinModel = -10;

void openResultWindow(UnitKind kind, const UnitConfig& config, int rows, int cols, int leftCol, int topRow,
                      ColorRef background, ColorRef ink) {
  openUnit(kResultUnit, kind, UnitButtons{false, false, false});
  focusUnit(kResultUnit);
  activateUnit(kResultUnit);
  setUnitConfig(kResultUnit, config);
  setUnitPlacementCells(kResultUnit, leftCol, topRow, rows, cols);
  Surface& s = surface(kResultUnit);
  s.setBkColorRGB(background);
  s.setColorRGB(ink);
  setTextBkColor(kResultUnit, background);
  setTextColor(kResultUnit, ink);
  s.clear();
  clearText(kResultUnit);
}

// Half the channel step at i, to the neighbour that exists.
double halfStep(int i) {
  const DATASET& d = records().dataset;
  if (d.NDATA < 2) return 0.5;
  if (i < d.NDATA) return (d.XDATA(i + 1) - d.XDATA(i)) / 2.0;
  return (d.XDATA(i) - d.XDATA(i - 1)) / 2.0;
}

// No channel is both fitted and shown: the frame over the shown channels with its limits, and
// no points, so that the window says what it shows instead of staying blank.
void emptyResidualFrame() {
  Records& r = records();
  const DATASET& d = r.dataset;
  PLOT31& p = r.plot31;
  const int a = std::max(r.plotscale.IPLOT1, 1), b = std::min(r.plotscale.IPLOT2, d.NDATA);
  p.X31LO = p.X31HI = 0.0;
  if (a <= b) {
    const double h = halfStep(a);
    p.X31LO = d.XDATA(a) - h;
    p.X31HI = d.XDATA(b) + h;
  }
  p.Y31LO = p.Y31HI = 0.0;
  TXP31(0, 0.0, 0.0, 0.0, 0.0);
}

// Record groups of the total-result table.
constexpr const char* kHead = "1X,F13.5,' +-',F10.5,2X,F10.0,'+-',F7.0";
constexpr const char* kGauss = "2X,F10.5,' +-',F9.5";
constexpr const char* kLorentz = "F10.5,' +-',F9.5";
constexpr const char* kTail = "F8.2,' +-',F8.2,1X,1P,E9.2";

std::string fmt(std::initializer_list<const char*> groups) {
  std::string f = "(";
  for (const char* g : groups) {
    if (f.size() > 1) f += ',';
    f += g;
  }
  return f + ")";
}

bool voigt(int m) { return m >= 10 && m <= 13; }
bool lorentz(int m) { return m == 8 || m == 9; }

}  // namespace

void residualPlot() {
  Records& r = records();
  const WINMETRICS& wm = r.winmetrics;
  PLOT31& p = r.plot31;
  p.ROWS31 = 28;
  p.COLS31 = 78;
  p.rowHeight = wm.IROWH;
  p.charWidth = wm.ICHARW;
  p.fontWord = wm.IFONTSZ;
  p.WINW31 = 78 * wm.ICHARW;
  p.WINH31 = 28 * wm.IROWH;
  p.X31ORG = 8 * wm.ICHARW + 2;
  p.Y31ORG = 4 * wm.IROWH + 2;
  p.W31 = p.WINW31 - p.X31ORG - 4;
  p.H31 = p.WINH31 - p.Y31ORG - 2;
  p.FMT31 = 1;
  UnitConfig config{p.WINW31, p.WINH31, 78, 28, wm.ICHARW, wm.IROWH, "Plot Of Residuals (Obs-Fit)"};
  openResultWindow(UnitKind::Graphics, config, 28, 78, wm.ICOLS / 2 - 25, wm.IROWS / 2 - 14,
                   rgb(192, 192, 192), static_cast<ColorRef>(COLORTAB(3)));

  const DATASET& d = r.dataset;
  const int i1 = std::max(r.fitstate.IFIRST, r.plotscale.IPLOT1);
  const int i2 = std::min(r.fitstate.ILAST, r.plotscale.IPLOT2);
  if (i1 < 1 || i2 > d.NDATA || i1 > i2) {
    emptyResidualFrame();
    return;
  }
  const int model = r.fitstate.IMODEL;
  const int curve = model >= kMinModel && model <= -2 ? model : -1;
  std::vector<double> RESID(static_cast<std::size_t>(i2 - i1 + 1));
  std::vector<double> sigma(RESID.size());
  double ymax = -1e10, ymin = 1e10;
  for (int i = i1; i <= i2; ++i) {
    const double res = d.IDATA(i) - GFUNCS(d.XDATA(i), curve);
    const double s = std::sqrt(1.0 / d.WDATA(i));
    // A weightless point's bar is endless: it stays out of the limits.
    const double bar = std::isfinite(s) ? s : 0.0;
    ymax = std::max(ymax, res + bar);
    ymin = std::min(ymin, res - bar);
    RESID[static_cast<std::size_t>(i - i1)] = res;
    sigma[static_cast<std::size_t>(i - i1)] = s;
  }
  const double h = halfStep(i1);
  p.X31LO = d.XDATA(i1) - h;
  p.X31HI = d.XDATA(i2) + h;
  p.Y31LO = 2.0 * ymin;
  p.Y31HI = 2.0 * ymax;
  TXP31(0, 0.0, 0.0, 0.0, 0.0);
  p.STYLE31 = 1;
  p.ERRKIND31 = 1;
  for (int i = i1; i <= i2; ++i)
    TXP31(1, d.XDATA(i), RESID[static_cast<std::size_t>(i - i1)], 0.0, sigma[static_cast<std::size_t>(i - i1)]);
  TXP31(-1, 0.0, 0.0, 0.0, 0.0);
  p.STYLE31 = 3;
  TXP31(1, d.XDATA(i1) - h, 0.0, 0.0, sigma.back());
  TXP31(1, d.XDATA(i2) + h, 0.0, 0.0, sigma.back());
  // Activating the graphics window again would raise it over the residuals: drawing goes by
  // unit here, so the residual window keeps the focus.
}

std::vector<std::string> totalResultLines() {
  Records& r = records();
  const FITSTATE& fs = r.fitstate;
  PEAKTAB& t = r.peaktab;
  const int model = fs.IMODEL;
  std::vector<std::string> lines;
  lines.push_back(std::string(11, ' ') + "WAVELENGTH" + std::string(12, ' ') + "INTENSITY" + std::string(15, ' ') +
                  "FWHM-G " + std::string(18, ' ') + "FWHM-L" + std::string(13, ' ') + "BCG-CONST" +
                  std::string(4, ' ') + "RED.XI2");
  lines.push_back(std::string(125, '='));
  const char* shortRecord = "(1X,F13.5,' +-',F10.5,2X,F10.2,' +- ',F6.2)";
  if (model == 20 || model == -1) {
    const int n = model == 20 ? 1 : fs.NPEAK;
    for (int i = 1; i <= n; ++i)
      lines.push_back(editWrite(shortRecord, ZORCE(t.PKPOS(i)), t.PKDPOS(i), std::fabs(t.PKINT(i)),
                                std::fabs(t.PKDINT(i))));
    return lines;
  }
  const bool areas = r.outformats.AREAMODE == 1;
  auto value = [&](int i, double& v, double& dv) {
    v = t.PKINT(i);
    dv = t.PKDINT(i);
    if (areas) AREA(i, v, dv);
    v = std::fabs(v);
    dv = std::fabs(dv);
  };
  double v = 0.0, dv = 0.0;
  value(1, v, dv);
  const double d1 = DZORCE(t.PKPOS(1));
  const double chi = fitWords().CHISQR;
  const double pos = ZORCE(t.PKPOS(1)), dpos = d1 * t.PKDPOS(1);
  if (voigt(model)) {
    lines.push_back(editWrite(fmt({kHead, kGauss, kLorentz, "1X", kTail}), pos, dpos, v, dv, d1 * t.FWHMC,
                              d1 * t.DFWHMC, d1 * t.FWHMLC, d1 * t.DFWHMLC, t.BCGCONST, t.DBCGCONST, chi));
  } else if (lorentz(model)) {
    lines.push_back(editWrite(fmt({kHead, "24X", kLorentz, "1X", kTail}), pos, dpos, v, dv, d1 * t.FWHMC,
                              d1 * t.DFWHMC, t.BCGCONST, t.DBCGCONST, chi));
  } else {
    lines.push_back(editWrite(fmt({kHead, kGauss, "23X", kTail}), pos, dpos, v, dv, d1 * t.FWHMC, d1 * t.DFWHMC,
                              t.BCGCONST, t.DBCGCONST, chi));
  }
  for (int i = 2; i <= fs.NPEAK; ++i) {
    value(i, v, dv);
    const double di = DZORCE(t.PKPOS(i));
    const double p = ZORCE(t.PKPOS(i)), dp = di * t.PKDPOS(i);
    const double g = di * t.PKFWHM(i), dg = di * t.PKDFWHM(i);
    if (model == 5 || model == 7)
      lines.push_back(editWrite(fmt({kHead, kGauss}), p, dp, v, dv, g, dg));
    else if (model == 9)
      lines.push_back(editWrite(fmt({kHead, "24X", kLorentz}), p, dp, v, dv, g, dg));
    else if (model >= 11 && model <= 13)
      lines.push_back(editWrite(fmt({kHead, kGauss, kLorentz}), p, dp, v, dv, g, dg, di * t.PKFWHML(i),
                                di * t.PKDFWHML(i)));
    else
      lines.push_back(editWrite(fmt({kHead}), p, dp, v, dv));
  }
  return lines;
}

void totalResults() {
  Records& r = records();
  FITSTATE& fs = r.fitstate;
  PEAKTAB& t = r.peaktab;
  if (fs.NPEAK < 1) {
    messageBox("Cannot Perform Miracles !", "Sorry, no fit results are available!");
    return;
  }
  if (r.fileseries.FSMODE >= 0) return;
  const int model = fs.IMODEL;
  if (model == -1) {
    fitWords().CHISQR = 0.0;
    t.DBCGCONST = 0.0;
    for (int i = 1; i <= fs.NPEAK; ++i) t.PKDINT(i) = t.PKDPOS(i) = t.PKDFWHM(i) = 0.0;
  }
  const WINMETRICS& wm = r.winmetrics;
  const int rows = fs.NPEAK + 4;
  const int cols = rows <= wm.IROWS - 2 ? 125 : 128;
  UnitConfig config{cols * wm.ICHARW, rows * wm.IROWH, cols, rows, wm.ICHARW, wm.IROWH, "Total Fit Result"};
  openResultWindow(UnitKind::Text, config, std::min(rows, wm.IROWS - 2), std::min(cols, wm.ICOLS), 0, 0,
                   static_cast<ColorRef>(COLORTAB(1)), static_cast<ColorRef>(COLORTAB(2)));
  // When only the rows overflow, the vertical bar may take a few pixels from lines that fit:
  // no horizontal bar for those.
  setUnitHScroll(kResultUnit, !(cols < wm.ICOLS && rows > wm.IROWS - 2));
  editorStartHooks().totalResultBar();
  if (model == -1 || model == 5 || model == 7 || model == 9) {
    t.FWHMC = t.PKFWHM(1);
    t.DFWHMC = t.PKDFWHM(1);
  } else if (model >= 11 && model <= 13) {
    t.FWHMLC = t.PKFWHML(1);
    t.DFWHMLC = t.PKDFWHML(1);
  }
  const std::vector<std::string> lines = totalResultLines();
  for (std::size_t k = 0; k < lines.size(); ++k) {
    setTextPosition(kResultUnit, static_cast<int>(k) + 1, 1);
    outText(kResultUnit, lines[k]);
  }
}

}  // namespace vexa
