#include "plot/dishis.h"

#include <algorithm>
#include <cmath>

#include "common/colscheme.h"
#include "common/records.h"
#include "common/sp.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/hooks.h"
#include "plot/pen.h"
#include "plot/plot_data.h"

namespace vexa {

namespace {

double gYTop = 0.0;

int bandHeight(const Records& r, int iploth) {
  const SETSTATE& st = r.setstate;
  if (!st.MULTISET) return iploth;
  return static_cast<int>(iploth / ((st.NSETS - 1) * st.SETOFFSET + 1));
}

int nint(double v) { return static_cast<int>(std::round(v)); }

int foreground(const COLSCHEME& cs) { return cs.PLOTBW ? COLORTAB(2) : cs.IFGCOL; }

void triangle(PlotCanvas& c, int x1, int y1, int x2, int y2, int x3, int y3) {
  const PixelPair p[3] = {{x1, windowY(y1)}, {x2, windowY(y2)}, {x3, windowY(y3)}};
  c.polygon(true, p);
}

void workingFrame(Records& r, const BandGeometry& g) {
  PlotCanvas& c = plotCanvas();
  BOXTABLE& bt = r.boxtable;
  const int F = bt.FRAMEOFF, T = bt.TICKLEN;
  const int x0 = g.ix0 - F, x1 = g.ix0 + g.iplotw + F;
  const int y0 = g.iy0 - F, y1 = g.iy0 + g.iploth + F;
  const bool sideTicks = !(r.setstate.MULTISET && std::fabs(r.setstate.SETOFFSET) > 0.001);
  auto yTick = [&](int i) { return g.iy0 + nint(i * static_cast<double>(g.iploth) / 10.0); };
  auto xTick = [&](int i) { return g.ix0 + nint(i * static_cast<double>(g.iplotw) / 10.0); };

  MOVABS(x0, y0);
  DRWABS(x0, y1);
  if (sideTicks)
    for (int i = 0; i <= 10; ++i) {
      MOVABS(x0, yTick(i));
      DRWABS(x0 + T, yTick(i));
    }
  MOVABS(x0, y1);
  DRWABS(x1, y1);
  for (int i = 0; i <= 10; ++i) {
    MOVABS(xTick(i), y1);
    DRWABS(xTick(i), y1 - T);
  }
  MOVABS(x1, y1);
  DRWABS(x1, y0);
  if (sideTicks)
    for (int i = 0; i <= 10; ++i) {
      MOVABS(x1, yTick(i));
      DRWABS(x1 - T, yTick(i));
    }
  MOVABS(x0, y0);
  DRWABS(x1, y0);
  for (int i = 0; i <= 10; ++i) {
    MOVABS(xTick(i), y0);
    DRWABS(xTick(i), y0 + T);
  }

  if (r.textpanel.TBCOUNT >= r.winmetrics.IROWS - 2) {
    bt.SCBARSHOWN = true;
    plotHooks().DRAWSCBOXES();
  }

  // The clickable boxes in the frame band.
  const COLSCHEME& cs = r.colscheme;
  auto boxColour = [&](int k) { c.setColor(cs.PLOTBW ? COLORTAB(2) : COLORTAB(k)); };
  const int s = F - 4;
  bt.BOXESSHOWN = true;
  boxColour(12);
  triangle(c, x0 + 2, y1 - 2 - s, x0 + 2 + s, y1 - 2 - s, x0 + 2 + s / 2, y1 - 2);
  triangle(c, x0 + 2, y1 - F - 2, x0 + 2 + s, y1 - F - 2, x0 + 2 + s / 2, y1 - F - 2 - s);

  int first = r.plotscale.IPLOT1, last = r.plotscale.IPLOT2, npts = r.dataset.NDATA;
  const SETSTATE& st = r.setstate;
  if ((st.MULTISET || st.ONLYACTIVE) && r.setdata.SETFIRST.size() >= st.IACTSET &&
      r.setdata.SETNPTS.size() >= st.IACTSET) {
    first = r.setdata.SETFIRST(st.IACTSET);
    last = r.setdata.SETLAST(st.IACTSET);
    npts = r.setdata.SETNPTS(st.IACTSET);
  }
  boxColour(10);
  bt.BOXCSHOWN = first > 1;
  if (bt.BOXCSHOWN)
    triangle(c, x0 + 2, y0 + 2 + s / 2, x0 + 2 + s, y0 + 2 + s, x0 + 2 + s, y0 + 2);
  bt.BOXDSHOWN = last < npts;
  if (bt.BOXDSHOWN)
    triangle(c, x1 - 2, y0 + 2 + s / 2, x1 - 2 - s, y0 + 2 + s, x1 - 2 - s, y0 + 2);
  bt.BOXESHOWN = r.xundostack.NXUNDO > 0;
  if (bt.BOXESHOWN) {
    boxColour(3);
    c.rectangle(true, bt.IBOXE(1), bt.IBOXE(2), bt.IBOXE(3), bt.IBOXE(4));
  }
}

// Step 9: the publication layout redraws its texts over a data-only redraw.
bool textsOverDataRedraw(const Records& r) {
  return r.publayout.IPUBSCREEN == 1 && r.plotcontrol.IREDRAW == -2 && r.plottexts.NTXT >= 1;
}

}  // namespace

double plotYTop() { return gYTop; }

double plotYLimits(double& ymax, double& ymin, int H) {
  Records& r = records();
  PLOTSCALE& ps = r.plotscale;
  const DATASET& d = r.dataset;
  const int i1 = std::max(1, ps.IPLOT1), i2 = std::min(d.NDATA, ps.IPLOT2);
  const bool autoMax = std::fabs(ymax) < sp(1e-10f);
  const bool autoMin = std::fabs(ymin + 9.0) < sp(0.01f);
  if (i1 <= i2 && d.IDATA.size() >= i2) {
    const double* y = d.IDATA.data();
    if (autoMax) ymax = *std::max_element(y + i1 - 1, y + i2);
    if (autoMin) ymin = *std::min_element(y + i1 - 1, y + i2);
  }
  const bool absorption = r.absorption.ABSORPTION;
  if (autoMax && !absorption) ymax += (ymax - ymin) * 10.0 / H;
  if (absorption && autoMin) ymin -= (ymax - ymin) * 10.0 / H;
  if (ps.LOGPLOT) {
    ymin = std::log(std::max(ymin, 1.0));
    ymax = std::log(std::max(ymax, 1.0));
  }
  ps.YLOW = ymin;
  ps.YHIGH = ymax;
  const double D = ymax - ymin;
  ps.YSCALE = std::fabs(D) >= sp(1e-20f) ? H / D : 100000.0;
  const SETSTATE& st = r.setstate;
  if (st.MULTISET) return ps.YLOW + ((st.NSETS - 1) * st.SETOFFSET + 1) * D;
  return ymax;
}

void DISHIS(double& ymax, double& ymin) {
  Records& r = records();
  int& redraw = r.plotcontrol.IREDRAW;
  PlotHooks& h = plotHooks();
  PlotCanvas& c = plotCanvas();
  const COLSCHEME& cs = r.colscheme;
  const SETSTATE& st = r.setstate;

  // Fast redraw of a line type from the stored polyline.
  if (redraw < 0 && !st.MULTISET) {
    const int type = r.plottypes.IPLOTTYPE(st.ONLYACTIVE ? st.IACTSET : 1);
    if (type >= 0 && type <= 3) {
      c.setColor(cs.IHICOL);
      if (st.ONLYACTIVE) QSETCOLOR(st.IACTSET, 2);
      if (cs.PLOTBW) c.setColor(COLORTAB(2));
      drawStoredPolyline(type);
      if (textsOverDataRedraw(r)) h.plotTexts();
      redraw = 0;
      return;
    }
  }

  BandGeometry g;
  g.ix0 = r.plotframe.IX0;
  g.iy0 = r.plotframe.IY0;
  g.iploth = r.plotframe.IPLOTH;
  g.iplotw = r.plotframe.IPLOTW;
  g.iwinh = r.plotframe.IWINH;
  g.H = bandHeight(r, g.iploth);
  gYTop = plotYLimits(ymax, ymin, g.H);

  const bool pub = r.publayout.IPUBSCREEN == 1;
  if (redraw >= 0) {
    std::lock_guard panel(textPanelMutex());  // the scroll bar's flags and the panel's count
    if (!pub) h.setNameLegend();
    c.setColor(foreground(cs));
    c.setTextColor(foreground(cs));
    BOXTABLE& bt = r.boxtable;
    bt.SCBARSHOWN = bt.BOXESSHOWN = bt.BOXCSHOWN = bt.BOXDSHOWN = bt.BOXESHOWN = false;
    if (pub)
      h.pubFrame();
    else
      workingFrame(r, g);
    c.setColor(foreground(cs));
  }

  drawDataSets(g);

  if (redraw < 0) {
    if (textsOverDataRedraw(r)) h.plotTexts();
    redraw = 0;
    return;
  }
  if (pub)
    h.plotTexts();
  else
    h.limitTexts();
  if (r.calcspec.ICSPTYPE != -1 && r.calcspec.ICSPMODE > 0) h.CSPPLOT();
  h.editorButton();
}

}  // namespace vexa
