#pragma once

// The graphics window of a w x h screen, as the start-up sizes it, for the plot benchmarks.

#include "common/records.h"
#include "platform/surface.h"
#include "plot/zorlim.h"

namespace vexa::bench {

inline void sizeGraphicsWindow(int w, int h) {
  WINMETRICS& m = records().winmetrics;
  m.IWINWPX = w;
  m.IWINHPX = h;
  m.ICHARW = 8;
  m.IROWH = 16;
  m.IROWS = h / 16;
  m.ICOLS = w / 8;
  m.PLOTLIBH = h;
  setWorkingPlotFrame();
  surface(0).resize(w, h);
}

}  // namespace vexa::bench
