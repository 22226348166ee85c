#pragma once

// Drawing the data sets of the plot in their plot types.

#include <vector>

#include "common/pixel_pair.h"

namespace vexa {

// The frame copy of one drawing and the height of one data band.
struct BandGeometry {
  int ix0 = 0, iy0 = 0, iplotw = 0, iploth = 0, iwinh = 0;
  int H = 0;  // band height
  int top() const { return iy0 + H; }
};

// Appends points to a polyline, merging each run of points in one pixel column into its
// first, lowest, highest and last point: the path covers the same pixels with at most four
// points per column.
class ColumnDecimator {
 public:
  explicit ColumnDecimator(std::vector<PixelPair>& out) : out_(out) {}
  // Inline: a full redraw adds every point of the spectrum.
  void add(int x, int y) {
    if (n_ > 0 && x == x_) {
      last_ = y;
      min_ = y < min_ ? y : min_;
      max_ = y > max_ ? y : max_;
      ++n_;
      return;
    }
    flush();
    x_ = x;
    first_ = last_ = min_ = max_ = y;
    n_ = 1;
  }
  void flush();

 private:
  void emit(int y);

  std::vector<PixelPair>& out_;
  int n_ = 0;
  int x_ = 0, first_ = 0, last_ = 0, min_ = 0, max_ = 0;
};

// Step 5 of the plot: every shown set in its plot type and colour.
void drawDataSets(const BandGeometry& g);

// Draws the stored polyline with the line style of plot type `type` (0..3).
void drawStoredPolyline(int type);

}  // namespace vexa
