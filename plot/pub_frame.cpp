#include "plot/pub_frame.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/records.h"
#include "plot/axis_format.h"
#include "plot/canvas.h"
#include "plot/dishis.h"
#include "plot/markup.h"
#include "plot/pen.h"
#include "plot/pixel_map.h"
#include "plot/plot_texts.h"
#include "plot/screen_font.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

int nint(double v) { return static_cast<int>(std::round(v)); }

struct Axis {
  int ticks = 0;    // intervals; none below 1
  int numStep = 0;  // numerals at every n-th tick; none below 1
  int origin = 0;   // pixel of tick 0
  int length = 0;   // pixels from tick 0 to the last tick
  int at(int i) const { return origin + nint(i * static_cast<double>(length) / ticks); }
  bool major(int i) const { return numStep >= 1 && i % numStep == 0; }
};

// The numeral of value, cut to its used characters.
std::string numeral(double value, int decimals, int eformat) {
  std::string text(20, ' ');
  int first = 0, length = 0;
  TNUMERAL(text, first, length, value, decimals, eformat);
  if (first < 1 || first > 20) return {};
  return text.substr(static_cast<std::size_t>(first - 1));
}

void text(int x, int y, const std::string& s) {
  MOVABS(x, y);
  plotCanvas().outGText(s);
}

}  // namespace

void drawPubFrame() {
  const Records& r = records();
  const PUBLAYOUT& pl = r.publayout;
  if (pl.NAXES <= 0) return;
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  PlotCanvas& c = plotCanvas();
  const int P = pl.IPUBFRAME;
  const int x0 = f.IX0 - P, x1 = f.IX0 + f.IPLOTW + P;
  const int y0 = f.IY0 - P, y1 = f.IY0 + f.IPLOTH + P;
  const Axis xa{pl.NXTICKS, pl.NXNUMEVERY, f.IX0, f.IPLOTW};
  const Axis ya{pl.NYTICKS, pl.NYNUMEVERY, f.IY0, f.IPLOTH};
  auto tickLength = [&](const Axis& a, int i) { return a.major(i) ? pl.IPUBLONGTIC : pl.IPUBSHORTTIC; };
  const int numSize = pl.IPUBNUMSIZE;

  MOVABS(x0, y0);
  const bool xNumerals = pl.NXNUMEVERY > 0;
  const bool yNumerals = pl.NAXES > 1 && pl.NYNUMEVERY > 0;
  double dX = 0.0, dY = 0.0;
  if (xNumerals || yNumerals) {
    if (xa.ticks > 0) dX = (ps.XHIGH - ps.XLOW) / xa.ticks;
    if (ya.ticks > 0) dY = (plotYTop() - ps.YLOW) / ya.ticks;
    SET_SCREEN_FONT(numSize, pl.IPUBNUMFONT);
  }

  int wMax = 0;
  if (pl.NAXES >= 2) {
    for (int i = 0; ya.ticks > 0 && i <= ya.ticks; ++i) {
      const int ty = ya.at(i);
      DRWABS(x0, ty);
      DRWABS(x0 + tickLength(ya, i), ty);
      MOVABS(x0, ty);
      if (ya.major(i)) {
        const std::string s = numeral(ps.YLOW + i * dY, pl.NYDEC, pl.IYEFMT);
        const int w = c.textExtent(s);
        wMax = std::max(wMax, w + numSize);
        text(x0 - w - numSize, ty + numSize - 2, s);
        MOVABS(x0, ty);
      }
    }
    DRWABS(x0, y1);
  }
  if (pl.NAXES >= 3) {
    for (int i = 0; xa.ticks > 0 && i <= xa.ticks; ++i) {
      const int tx = xa.at(i);
      DRWABS(tx, y1);
      DRWABS(tx, y1 - tickLength(xa, i));
      MOVABS(tx, y1);
    }
    DRWABS(x1, y1);
  }
  if (pl.NAXES == 4) {
    if (ya.ticks > 0) {
      MOVABS(x1, y0);
      for (int i = 0; i <= ya.ticks; ++i) {
        const int ty = ya.at(i);
        DRWABS(x1, ty);
        DRWABS(x1 - tickLength(ya, i), ty);
        MOVABS(x1, ty);
      }
      DRWABS(x1, y1);
    } else {
      MOVABS(x1, y1);
      DRWABS(x1, y0);
    }
  }
  MOVABS(x0, y0);
  for (int i = 0; xa.ticks > 0 && i <= xa.ticks; ++i) {
    const int tx = xa.at(i);
    DRWABS(tx, y0);
    DRWABS(tx, y0 + tickLength(xa, i));
    MOVABS(tx, y0);
    if (xa.major(i)) {
      const std::string s = numeral(ZORCE(ps.XLOW + i * dX), pl.NXDEC, pl.IXEFMT);
      text(tx - c.textExtent(s) / 2, y0 - 5, s);
      MOVABS(tx, y0);
    }
  }
  DRWABS(x1, y0);

  const bool xLabel = pl.NXLABEL != 0;
  const bool yLabel = pl.NYLABEL != 0 && pl.NAXES > 1;
  if (!xLabel && !yLabel) return;
  const int size = pl.IPUBLABSIZE, font = pl.IPUBLABFONT;
  SET_SCREEN_FONT(size, font);
  if (xLabel) {
    const std::string s = pl.XLABEL.substr(0, pl.XLABEL.find_last_not_of(' ') + 1);
    const TextMeasure m = SCREEN_OUTTEXT(1, 0, 0, s, 0, size, font);
    const int x = x0 + (f.IPLOTW + 2 * P - m.WIDTH) / 2;
    const int y = pl.NXNUMEVERY <= 0 ? y0 - 10 : y0 - 2 * numSize - 10;
    drawTextAt(x, y, s, m.NTAGS, false, size, font);
  }
  if (yLabel) {
    const std::string s = pl.YLABEL.substr(0, pl.YLABEL.find_last_not_of(' ') + 1);
    const TextMeasure m = SCREEN_OUTTEXT(1, 0, 0, s, 0, size, font);
    const int x = x0 - wMax - 3 * size + pl.IYLABCORR;
    const int y = y0 + (f.IPLOTH + 2 * P - m.WIDTH) / 2;
    drawTextAt(x, y, s, m.NTAGS, true, size, font);
  }
}

void drawPlotTexts() {
  const Records& r = records();
  if (r.publayout.IPUBSCREEN != 1) return;
  const PLOTTEXTS& t = r.plottexts;
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  PlotCanvas& c = plotCanvas();
  const int font = r.publayout.ITXTFONT;
  for (int k = 1; k <= std::min(t.NTXT, PLOTTEXTS::kMaxTexts); ++k) {
    c.setColor(r.colscheme.PLOTBW ? 0 : t.TXTCOL(k));
    const int size = t.TXTSIZE(k);
    SET_SCREEN_FONT(size, font);
    const int a = c.fontInfo().ascent;
    const std::string& s = t.TXTSTR(k);
    const TextMeasure m = SCREEN_OUTTEXT(1, 0, 0, s, 0, size, font);
    const int W = m.WIDTH;
    // Anchors far off the plot stay in double until they are known to fit.
    const double px = f.IX0 + pixelOffset(t.TXTX(k), ps.XLOW, ps.XSCALE);
    const double py = f.IY0 + std::trunc(std::min(10240.0, (t.TXTY(k) - ps.YLOW) * ps.YSCALE + 0.5));
    const int just = t.TXTJUST(k);
    const bool turned = just == 2;
    const auto [x, y] = textDrawingPoint(just, px, py, W, a);
    const bool fits =
        turned ? x >= f.IX0 && x + a <= f.IX0 + f.IPLOTW && y >= f.IY0 && y + W <= f.IY0 + f.IPLOTH
               : x >= f.IX0 && x + W <= f.IX0 + f.IPLOTW && y <= f.IY0 + f.IPLOTH && y - a >= f.IY0;
    if (!fits) continue;
    drawTextAt(static_cast<int>(x), static_cast<int>(y), s, m.NTAGS, turned, size, font);
  }
}

void drawEditorButton() {
  const Records& r = records();
  const EditorWords& e = r.editorwords;
  if (!e.BTNSHOWN.load()) return;
  const int x1 = e.IBTNRECT(1), y1 = e.IBTNRECT(2), x2 = e.IBTNRECT(3), y2 = e.IBTNRECT(4);
  PlotCanvas& c = plotCanvas();
  constexpr int kButton = 0x800000, kGrey = 0xC0C0C0, kWhite = 0xFFFFFF;
  c.setColor(kButton);
  c.setBkColor(kButton);
  const PixelPair face[4] = {{x1 + 2, y1 + 2}, {x2 - 2, y1 + 2}, {x2 - 2, y2}, {x1 + 2, y2}};
  c.polygon(true, face);
  c.setColor(kGrey);
  c.rectangle(false, x1, y1, x2, y2);
  c.rectangle(false, x1 + 1, y1 + 1, x2 - 1, y2 - 1);
  c.setFont("T'Times new roman'H16W8");
  c.moveTo(x1 + 10, y1 + 5);
  c.setColor(kWhite);
  c.outGText(e.IEDACTIVE == 1 ? "Peak List..." : "Parameters..");
  // The plot's own colours again.
  const COLSCHEME& cs = r.colscheme;
  const int fg = cs.PLOTBW ? 0 : cs.IFGCOL;
  c.setColor(fg);
  c.setTextColor(fg);
  c.setBkColor(cs.PLOTBW ? 0xFFFFFF : cs.IBKCOL);
}

void eraseEditorButton() {
  const Records& r = records();
  const Array1<int, 4>& b = r.editorwords.IBTNRECT;
  PlotCanvas& c = plotCanvas();
  const PixelPair corners[5] = {{b(1), b(2)}, {b(1), b(4)}, {b(3), b(4)}, {b(3), b(2)}, {b(1), b(2)}};
  c.setColor(r.colscheme.IBKCOL);
  c.polygon(true, corners);
  c.setColor(r.colscheme.PLOTBW ? COLORTAB(2) : r.colscheme.IFGCOL);
}

}  // namespace vexa
