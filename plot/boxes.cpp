#include "plot/boxes.h"

#include <algorithm>
#include <cmath>

#include "common/records.h"
#include "common/sp.h"
#include "plot/canvas.h"

namespace vexa {

namespace {

constexpr int kThumbHeight = 16;
constexpr int kWhite = 0xFFFFFF;
constexpr int kBlack = 0x000000;

bool publication() { return records().publayout.IPUBSCREEN == 1; }

void setBox(Array1<int, 4>& b, int x1, int y1, int x2, int y2) {
  b(1) = x1;
  b(2) = y1;
  b(3) = x2;
  b(4) = y2;
}

void fill(PlotCanvas& c, int x1, int y1, int x2, int y2) {
  const PixelPair p[4] = {{x1, y1}, {x2, y1}, {x2, y2}, {x1, y2}};
  c.polygon(true, p);
}

void fillInset(PlotCanvas& c, const Array1<int, 4>& b) { fill(c, b(1) + 1, b(2) + 1, b(3) - 1, b(4) - 1); }

void triangle(PlotCanvas& c, PixelPair a, PixelPair b, PixelPair d) {
  const PixelPair p[3] = {a, b, d};
  c.polygon(true, p);
}

const Array1<int, 4>& scrollBox(const BOXTABLE& bt, int box) {
  if (box == 1) return bt.IBOXUP;
  if (box == 2) return bt.IBOXDOWN;
  return bt.IBOXTHUMB;
}

bool lightScheme() {
  const COLSCHEME& cs = records().colscheme;
  return cs.ISCHEME == 2 || cs.PLOTBW;
}

}  // namespace

int scrollTrackColour() { return lightScheme() ? 0xD2D2D2 : 0x404040; }
int scrollBoxColour() { return lightScheme() ? 0xA0A0A0 : 0xC2C2C2; }

void DEFINEBOXES() {
  Records& r = records();
  BOXTABLE& bt = r.boxtable;
  const WINMETRICS& w = r.winmetrics;
  const PLOTFRAME& f = r.plotframe;
  const int xs = 22 * w.ICHARW + 7;
  bt.SCBARSHOWN = false;
  bt.ITRACKTOP = 16;
  bt.ITRACKBOT = w.IWINHPX - 48;
  setBox(bt.IBOXUP, xs, 2, xs + 12, 14);
  setBox(bt.IBOXDOWN, xs, w.IWINHPX - 30, xs + 12, w.IWINHPX - 18);
  setBox(bt.IBOXTHUMB, xs, bt.ITRACKBOT, xs + 12, bt.ITRACKBOT + kThumbHeight);

  const int F = bt.FRAMEOFF, s = F - 4, H = f.IWINH;
  const int xa = f.IX0 - F + 2, xr = f.IX0 + f.IPLOTW + F;
  // The middle is taken as the lab program took it: a single-precision tenth times 5.
  const float tenth = static_cast<float>(f.IPLOTW) / 10.0f;
  const int xm = f.IX0 + static_cast<int>(std::round(sp(tenth) * 5.0));
  const int yt = f.IY0 + f.IPLOTH + F, yb = f.IY0 - F;
  setBox(bt.IBOXA, xa, H - (yt - 2), xa + s, H - (yt - 2 - s));
  setBox(bt.IBOXB, xa, H - (yt - F - 2), xa + s, H - (yt - F - 2 - s));
  setBox(bt.IBOXC, xa, H - (yb + 2 + s), xa + s, H - (yb + 2));
  setBox(bt.IBOXD, xr - 2 - s, H - (yb + 2 + s), xr - 2, H - (yb + 2));
  setBox(bt.IBOXE, xm - s - 2, H - (yb + 2 + s), xm - 2, H - (yb + 2));
}

void BOX3D(int state, int box) {
  const Array1<int, 4>& b = scrollBox(records().boxtable, box);
  PlotCanvas& c = plotCanvas();
  const int first = state == 1 ? kWhite : scrollBoxColour();
  const int second = state == 1 ? kBlack : scrollBoxColour();
  c.setColor(first);
  c.moveTo(b(1), b(4));
  c.lineTo(b(1), b(2));
  c.lineTo(b(3), b(2));
  c.setColor(second);
  c.moveTo(b(1), b(4));
  c.lineTo(b(3), b(4));
  c.lineTo(b(3), b(2));
}

void DRAWSCBOXES() {
  if (publication()) return;
  Records& r = records();
  const BOXTABLE& bt = r.boxtable;
  const int xs = bt.IBOXUP(1);
  PlotCanvas& c = plotCanvas();
  CanvasBatch batch(c);
  c.setColor(scrollTrackColour());
  fill(c, xs - 1, 1, xs + 13, r.winmetrics.IWINHPX - 17);
  c.setColor(scrollBoxColour());
  fillInset(c, bt.IBOXDOWN);
  BOX3D(1, 2);
  c.setColor(scrollBoxColour());
  fillInset(c, bt.IBOXUP);
  BOX3D(1, 1);
  c.setColor(scrollBoxColour());
  fillInset(c, bt.IBOXTHUMB);
  BOX3D(1, 3);
  c.setColor(kBlack);
  triangle(c, {xs + 3, 11}, {xs + 6, 5}, {xs + 9, 11});
  const int y1 = bt.IBOXDOWN(2), y2 = bt.IBOXDOWN(4);
  triangle(c, {xs + 3, y1 + 3}, {xs + 6, y2 - 3}, {xs + 9, y1 + 3});
}

void MOVESC(int y) {
  BOXTABLE& bt = records().boxtable;
  Array1<int, 4>& t = bt.IBOXTHUMB;
  if (publication()) {
    t(2) = y;
    t(4) = y + kThumbHeight;
    return;
  }
  if (y == t(2)) return;
  PlotCanvas& c = plotCanvas();
  CanvasBatch batch(c);
  c.setColor(scrollTrackColour());
  fill(c, t(1), t(2), t(3), t(4));
  t(2) = std::min(y, bt.ITRACKBOT);
  t(4) = t(2) + kThumbHeight;
  c.setColor(scrollBoxColour());
  fillInset(c, t);
  BOX3D(1, 3);
}

}  // namespace vexa
