#pragma once

// Data to plot pixels: IX0 + trunc((x - XLOW) * XSCALE + 0.5), and the same for y with
// IY0, YLOW and YSCALE. Offsets are computed and compared in double, so a point far off the
// plot can neither overflow an integer nor wrap into it.

#include <cmath>
#include <optional>

#include "common/plotframe.h"
#include "common/plotscale.h"

namespace vexa {

// trunc((v - low) * scale + 0.5), in double; NaN stays NaN. Inline, and truncated through an
// integer where that is exact (sign of zero kept): a full redraw maps a million points.
inline double pixelOffset(double v, double low, double scale) {
  const double t = (v - low) * scale + 0.5;
  if (t > -4.5e15 && t < 4.5e15) return std::copysign(static_cast<double>(static_cast<long long>(t)), t);
  return std::trunc(t);
}

// Pixel offset clamped to lo..hi; NaN gives lo.
int clampPixel(double pixel, int lo, int hi);

// Plot-pixel x of data x, clamped to the 16-bit range the window runtime takes.
int xPixel(double x, const PLOTFRAME& f, const PLOTSCALE& s);
// Plot-pixel y (upward) of data y (ln y on a log plot is the caller's), clamped likewise.
int yPixel(double y, const PLOTFRAME& f, const PLOTSCALE& s);

// x pixel of x when it lies within IX0..IX0 + IPLOTW, else nothing.
inline std::optional<int> xPixelInPlot(double x, const PLOTFRAME& f, const PLOTSCALE& s) {
  const double off = pixelOffset(x, s.XLOW, s.XSCALE);
  if (!(off >= 0.0 && off <= f.IPLOTW)) return std::nullopt;
  return f.IX0 + static_cast<int>(off);
}

// Data x at plot pixel x (the inverse of xPixel, without rounding).
double xOfPixel(int px, const PLOTFRAME& f, const PLOTSCALE& s);

}  // namespace vexa
