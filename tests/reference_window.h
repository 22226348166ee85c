#pragma once

// The graphics window of the lab's reference screen: 1264 x 912 pixels in 8 x 16 text
// cells, the working plot frame laid out in it and its back buffer cleared to black, the
// plot drawing into it.

#include "common/records.h"
#include "platform/surface.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"

namespace vexa::test {

inline void setUpReferenceWindow() {
  WINMETRICS& m = records().winmetrics;
  m.IWINWPX = 1264;
  m.IWINHPX = 912;
  m.ICHARW = 8;
  m.IROWH = 16;
  m.IROWS = 57;
  m.ICOLS = 158;
  m.PLOTLIBH = 912;
  setWorkingPlotFrame();
  Surface& s = surface(0);
  s.resize(1264, 912);
  s.setCellSize(8, 16);
  s.setTextGrid(158, 57);
  s.setBkColorRGB(0);
  s.clear();
  useGraphicsWindowCanvas();
}

}  // namespace vexa::test
