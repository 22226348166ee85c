#pragma once

#include "common/records.h"

namespace vexa::test {

// The working data set as four points: X 410 to 413, intensities 1000 to 4000, weight 0.25 each.
inline void fourPoints() {
  DATASET& d = records().dataset;
  d.NDATA = 4;
  d.XDATA.allocate(4);
  d.IDATA.allocate(4);
  d.WDATA.allocate(4);
  for (int i = 1; i <= 4; ++i) {
    d.XDATA(i) = 409.0 + i;
    d.IDATA(i) = 1000.0 * i;
    d.WDATA(i) = 0.25;
  }
}

}  // namespace vexa::test
