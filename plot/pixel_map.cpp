#include "plot/pixel_map.h"

#include <cmath>

namespace vexa {

namespace {
constexpr int kMin16 = -32768;
constexpr int kMax16 = 32767;
}  // namespace

int clampPixel(double pixel, int lo, int hi) {
  if (!(pixel >= lo)) return lo;  // also NaN
  if (pixel > hi) return hi;
  return static_cast<int>(pixel);
}

int xPixel(double x, const PLOTFRAME& f, const PLOTSCALE& s) {
  return clampPixel(f.IX0 + pixelOffset(x, s.XLOW, s.XSCALE), kMin16, kMax16);
}

int yPixel(double y, const PLOTFRAME& f, const PLOTSCALE& s) {
  return clampPixel(f.IY0 + pixelOffset(y, s.YLOW, s.YSCALE), kMin16, kMax16);
}

double xOfPixel(int px, const PLOTFRAME& f, const PLOTSCALE& s) {
  return s.XLOW + (px - f.IX0) / s.XSCALE;
}

}  // namespace vexa
