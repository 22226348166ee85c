#pragma once

// The fit session on a graphics window of 1264 x 912 pixels: a spectrum laid out by the plot,
// clicks scripted at data coordinates, and the fit entry of the later fit commands recorded.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "common/records.h"
#include "fit/command_door.h"
#include "fit/fit_session.h"
#include "fit/text_panel.h"
#include "platform/executor.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/statusbar.h"
#include "platform/surface.h"
#include "platform/test_mode.h"
#include "plot/boxes.h"
#include "plot/canvas.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/mouse_callback.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"
#include "tests/reference_window.h"
#include "tests/wait_bound.h"

namespace vexa::test {

struct FitEntry {
  int code;
  int npeak;
  int imodel;
};

class SessionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A command an earlier test left running would drop this test's clicks and race the reset.
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
    resetRecords();
    resetPlotHooks();
    resetMouseHooks();
    resetFitSession();
    resetFitSessionHooks();
    testmode::reset();
    test::setUpReferenceWindow();
    useTextPanel();
    useFitSession();
    DEFINEBOXES();
    FitSessionHooks& h = fitSessionHooks();
    h.fit = [this](int code) {
      fits.push_back({code, records().fitstate.NPEAK, records().fitstate.IMODEL});
    };
    h.quickFit = [this] { fits.push_back({-50, records().fitstate.NPEAK, records().fitstate.IMODEL}); };
  }
  void TearDown() override {
    setPlotCanvas(nullptr);
    resetPlotHooks();
    resetMouseHooks();
    resetFitSessionHooks();
  }

  // Points X = x0, x0 + step, ... with intensities y, initialised as after an input.
  static void load(const std::vector<double>& y, double x0 = 1.0, double step = 1.0) {
    DATASET& d = records().dataset;
    const int n = static_cast<int>(y.size());
    d.NDATA = n;
    d.XDATA.allocate(n);
    for (int i = 1; i <= n; ++i) d.XDATA(i) = x0 + (i - 1) * step;
    d.IDATA.v = y;
    d.WDATA.allocate(n, 1.0);
    records().plotbuf.PLOTBUF.allocate(2 * n);
    records().pixbuf.PIXBUF.allocate(2 * 1264);
    ZORAPP(1);
  }
  static void show(int first, int last) {
    records().plotscale.RCH1 = first;
    records().plotscale.RCH2 = last;
    ZORLIM();
  }
  // Window pixels of a point in data units (y in plot units).
  static std::pair<int, int> at(double x, double y) {
    const Records& r = records();
    const PLOTFRAME& f = r.plotframe;
    const PLOTSCALE& s = r.plotscale;
    const int px = f.IX0 + static_cast<int>(std::lround((x - s.XLOW) * s.XSCALE));
    const int py = f.IY0 + static_cast<int>(std::lround((y - s.YLOW) * s.YSCALE));
    return {px, f.IWINH - py};
  }
  static void clickAt(double x, double y, int keystate = 1) {
    const auto p = at(x, y);
    const int event = (keystate & kKeyRight) ? kRightDown : kLeftDown;
    testmode::pushMouse({0, event, keystate, p.first, p.second});
  }
  static void run(int code) {
    records().cmdword.ICMD = code;
    ZORAPP(4);
  }
  static std::vector<testmode::Record> boxes() { return testmode::records(testmode::kBox); }
  static std::string lastPanelLine() {
    const TextPanel& p = records().textpanel;
    return p.TBCOUNT > 0 ? p.TBLINE(p.TBCOUNT) : std::string();
  }

  std::vector<FitEntry> fits;
};

}  // namespace vexa::test
