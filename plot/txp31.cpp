#include "plot/txp31.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/edit_format.h"
#include "common/records.h"
#include "platform/frame.h"
#include "platform/surface.h"
#include "platform/textgrid.h"

namespace vexa {

namespace {

struct Working {
  int top = 0, right = 0;
  int t = 2, c = 1;
  int count = 0;
  int prevX = 0, prevY = 0;
};
Working& working() {
  static Working w;
  return w;
}

// Pixels are clamped while still in double: far values must not overflow the conversion.
int pixel(double v) { return static_cast<int>(std::clamp(std::trunc(v), -32768.0, 32767.0)); }

// Equal limits would make the scale infinite: widen them by half a unit, or by as much as
// still changes the value.
void separate(double& lo, double& hi) {
  if (lo != hi || !std::isfinite(lo)) return;
  double d = 0.5;
  while (lo + d == lo) d *= 2.0;
  lo -= d;
  hi += d;
}

void writeAt(int row, int col, const std::string& text) {
  setTextPosition(kResultUnit, row, col);
  outText(kResultUnit, text);
}

void line(int x1, int y1, int x2, int y2) {
  MOVABS31(x1, y1);
  DRWABS31(x2, y2);
}

void frame() {
  PLOT31& p = records().plot31;
  Working& w = working();
  surface(kResultUnit).clear();
  separate(p.X31LO, p.X31HI);
  separate(p.Y31LO, p.Y31HI);
  w.top = p.Y31ORG + p.H31;
  w.right = p.X31ORG + p.W31;
  p.XS31 = p.W31 / std::fabs(p.X31HI - p.X31LO);
  p.YS31 = p.H31 / std::fabs(p.Y31HI - p.Y31LO);
  MOVABS31(p.X31ORG, p.Y31ORG);
  DRWABS31(p.X31ORG, w.top);
  DRWABS31(w.right, w.top);
  DRWABS31(w.right, p.Y31ORG);
  DRWABS31(p.X31ORG, p.Y31ORG);
  const char* xf = "(1X,1P,E13.6)";
  writeAt(p.ROWS31 - 3, p.FMT31 == 1 ? 6 : 12, editWrite(xf, p.X31LO));
  writeAt(p.ROWS31 - 3, p.COLS31 - 14, editWrite(xf, p.X31HI));
  const char* yf = p.FMT31 == 1 ? "(1P,E8.1)" : "(1P,E10.3)";
  writeAt(p.ROWS31 - 4, 1, editWrite(yf, p.Y31LO));
  writeAt(1, 1, editWrite(yf, p.Y31HI));
  w.t = std::max(2, p.WINW31 / 100);
  w.c = std::max(1, w.t / 2);
  for (int i = 1; i <= 9; ++i) {
    const int x = p.X31ORG + pixel(i * (p.X31HI - p.X31LO) / 10.0 * p.XS31 + 0.5);
    line(x, p.Y31ORG, x, p.Y31ORG + w.t);
    line(x, w.top, x, w.top - w.t);
    const int y = p.Y31ORG + pixel(i * (p.Y31HI - p.Y31LO) / 10.0 * p.YS31 + 0.5);
    line(p.X31ORG, y, p.X31ORG + w.t, y);
    line(w.right, y, w.right - w.t, y);
  }
  w.count = 0;
}

int rowOf(double Y) {
  const PLOT31& p = records().plot31;
  const double py = p.Y31ORG + std::trunc((Y - p.Y31LO) * p.YS31 + 0.5);
  return pixel(std::clamp(std::isnan(py) ? p.Y31ORG : py, double(p.Y31ORG), double(working().top)));
}

// A half-size of an error bar: at least 5 pixels; a non-finite one reaches the frame.
int halfSize(double scale, double d) {
  const double h = std::trunc(scale * d + 0.5);
  return pixel(std::isnan(h) ? 5.0 : std::max(5.0, h));
}

void point(double X, double Y, double DX, double DY) {
  const PLOT31& p = records().plot31;
  Working& w = working();
  if (!(X >= std::min(p.X31LO, p.X31HI) && X <= std::max(p.X31LO, p.X31HI))) return;
  const int px = p.X31ORG + pixel((X - p.X31LO) * p.XS31 + 0.5);
  const int py = rowOf(Y);
  if (p.STYLE31 == 3) {
    if (w.count++ == 0) MOVABS31(px, py);
    else DRWABS31(px, py);
    return;
  }
  ++w.count;
  if (p.STYLE31 == 1) {
    int hx = w.c, hy = w.c;
    if (p.ERRKIND31 == 2 || p.ERRKIND31 == 3) hx = halfSize(p.XS31, DX);
    if (p.ERRKIND31 == 1 || p.ERRKIND31 == 3) hy = halfSize(p.YS31, DY);
    line(std::max(p.X31ORG, pixel(double(px) - hx)), py, std::min(w.right, pixel(double(px) + hx)), py);
    line(px, std::max(p.Y31ORG, pixel(double(py) - hy)), px, std::min(w.top, pixel(double(py) + hy)));
  } else if (p.STYLE31 == 2) {
    line(px, py, px, rowOf(DY));
  } else {
    if (w.count > 1) {
      MOVABS31(w.prevX, w.prevY);
      DRWABS31(px, w.prevY);
      DRWABS31(px, py);
    }
    w.prevX = px;
    w.prevY = py;
  }
}

}  // namespace

void MOVABS31(int IX, int IY) { surface(kResultUnit).moveTo(IX, records().plot31.WINH31 - IY); }
void DRWABS31(int IX, int IY) { surface(kResultUnit).lineTo(IX, records().plot31.WINH31 - IY); }

void TXP31(int MODE, double X, double Y, double DX, double DY) {
  if (MODE == 1) point(X, Y, DX, DY);
  else if (MODE == -1) working().count = 0;
  else frame();
}

}  // namespace vexa
