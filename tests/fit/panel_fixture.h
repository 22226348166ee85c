#pragma once

// The graphics window of a 1264 x 912 screen with 8 x 16 text cells, its boxes defined and
// the panel's routines installed; the plot draws into the window's back buffer.

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "common/colscheme.h"
#include "common/records.h"
#include "fit/text_panel.h"
#include "platform/surface.h"
#include "platform/textgrid.h"
#include "plot/boxes.h"
#include "plot/canvas.h"
#include "plot/hooks.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"
#include "tests/reference_window.h"

namespace vexa::test {

inline Surface& window() { return surface(0); }

class PanelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetPlotHooks();
    test::setUpReferenceWindow();
    useTextPanel();
    DEFINEBOXES();
    loadData();
  }
  void TearDown() override {
    setPlotCanvas(nullptr);
    resetPlotHooks();
  }

  // A small spectrum shown whole, so that full redraws have something to draw.
  static void loadData() {
    DATASET& d = records().dataset;
    d.NDATA = 21;
    d.XDATA.v.resize(21);
    d.IDATA.v.resize(21);
    d.WDATA.v.assign(21, 1.0);
    for (int i = 0; i < 21; ++i) {
      d.XDATA.v[static_cast<std::size_t>(i)] = 400.0 + 2.0 * i;
      d.IDATA.v[static_cast<std::size_t>(i)] = 100.0 + 50.0 * (i % 5);
    }
    records().plotbuf.PLOTBUF.allocate(2 * d.NDATA);
    PLOTSCALE& ps = records().plotscale;
    ps.IPLOT1 = 1;
    ps.IPLOT2 = 21;
    ps.XLOW = 400.0;
    ps.XHIGH = 440.0;
    ps.XSCALE = records().plotframe.IPLOTW / 40.0;
  }

  // Lines "line <i>" 1..n straight into the record, in colour 0x00FF00.
  static void fillPanel(int n) {
    std::lock_guard lock(textPanelMutex());
    TextPanel& p = records().textpanel;
    for (int i = 1; i <= n; ++i) {
      std::string t = "line " + std::to_string(i);
      t.resize(22, ' ');
      p.TBLINE(i) = t;
      p.TBCOLOR(i) = 0x00FF00;
    }
    p.TBCOUNT = n;
  }

  static std::string line(int i) { return records().textpanel.TBLINE(i); }

  // The colours of the glyph pixels in text cell (row, col), not counting the background.
  static std::vector<ColorRef> inkOf(int row, int col) {
    std::vector<ColorRef> ink;
    const ColorRef bk = window().bkColorRGB();
    for (int y = (row - 1) * 16; y < row * 16; ++y)
      for (int x = (col - 1) * 8; x < col * 8; ++x) {
        const ColorRef c = window().getPixel(x, y);
        if (c != bk) ink.push_back(c);
      }
    return ink;
  }
};

}  // namespace vexa::test
