#pragma once

// Records of a loaded spectrum in a window of a given size, with a fake canvas installed.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "common/records.h"
#include "fake_canvas.h"
#include "platform/surface.h"
#include "plot/surface_canvas.h"
#include "plot/canvas.h"
#include "plot/hooks.h"
#include "plot/zorlim.h"

namespace vexa::test {

inline void setWindow(int w, int h, int charw, int rowh) {
  WINMETRICS& m = records().winmetrics;
  m.IWINWPX = w;
  m.IWINHPX = h;
  m.ICHARW = charw;
  m.IROWH = rowh;
  m.IROWS = h / rowh;
  m.ICOLS = w / charw;
  m.PLOTLIBH = h;
  setWorkingPlotFrame();
}

// The graphics window's surface at 1264 x 912 on black, drawn into by the plot.
inline void useGraphicsSurface() {
  setWindow(1264, 912, 8, 16);
  Surface& s = surface(0);
  s.resize(1264, 912);
  s.setCellSize(8, 16);
  s.setTextGrid(158, 57);
  s.setBkColorRGB(0);
  s.setLineStyle(kSolid);
  s.setTextRotation(0);
  useGraphicsWindowCanvas();
}

inline void loadData(const std::vector<double>& x, const std::vector<double>& y,
                     const std::vector<double>& w = {}) {
  DATASET& d = records().dataset;
  d.NDATA = static_cast<int>(x.size());
  d.XDATA.v = x;
  d.IDATA.v = y;
  d.WDATA.v = w.empty() ? std::vector<double>(x.size(), 1.0) : w;
  records().plotbuf.PLOTBUF.allocate(2 * d.NDATA);
}

class PlotTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetPlotHooks();
    setWindow(1264, 912, 8, 16);
    canvas = std::make_unique<FakeCanvas>(1264, 912);
    setPlotCanvas(canvas.get());
  }
  void TearDown() override {
    setPlotCanvas(nullptr);
    resetPlotHooks();
  }
  // Shows channels first..last with the default requests.
  void show(double first, double last) {
    records().plotscale.RCH1 = first;
    records().plotscale.RCH2 = last;
    ZORLIM();
  }

  std::unique_ptr<FakeCanvas> canvas;
};

}  // namespace vexa::test
