// A million-point spectrum redrawn in a 1264 x 912 graphics window: ms per full redraw
// (histogram and solid line) and per fast redraw, each also as a ratio to one plain
// QPainter::drawPolyline of the same million pixel points on a QImage of the same size.

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

#include "bench/graphics_window.h"
#include "bench/timing.h"
#include "common/records.h"
#include "platform/exit.h"
#include "platform/gui.h"
#include "platform/surface.h"
#include "plot/surface_canvas.h"
#include "plot/zorlim.h"

int main(int argc, char** argv) {
  using namespace vexa;
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  initGui();

  const bench::Options opt(argc, argv);
  const int n = opt.quick ? 2000 : 1000000, w = 1264, h = 912;
  Records& r = records();
  r.winmetrics = WINMETRICS{};
  bench::sizeGraphicsWindow(w, h);
  useGraphicsWindowCanvas();

  std::mt19937 rng(1);
  bench::loadNoisyPeak(n, rng);
  const DATASET& d = r.dataset;

  ZORLIM();  // the shown range and the X scale, once
  r.plottypes.IPLOTTYPE(1) = 1;
  r.plotcontrol.IREDRAW = 0;
  ZORHIS();  // the stored line the fast redraw draws again

  // The reference: the same points as pixels, one polyline call.
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  QPolygon pts(n);
  for (int i = 1; i <= n; ++i) {
    const int sx = f.IX0 + static_cast<int>(std::trunc((d.XDATA(i) - ps.XLOW) * ps.XSCALE + 0.5));
    const double sy = std::clamp(f.IY0 + std::trunc((d.IDATA(i) - ps.YLOW) * ps.YSCALE + 0.5),
                                 double(f.IY0), double(f.IY0 + f.IPLOTH));
    pts[i - 1] = QPoint(sx, h - static_cast<int>(sy));
  }
  QImage img(w, h, QImage::Format_RGB32);
  auto polyline = [&] {
    img.fill(Qt::black);
    QPainter p(&img);
    p.setPen(QColor(255, 255, 0));
    p.drawPolyline(pts);
  };
  auto full = [&](int type) {
    return [&r, type] {
      r.plottypes.IPLOTTYPE(1) = type;
      r.plotcontrol.IREDRAW = 0;
      ZORHIS();
    };
  };
  auto fast = [&r] {
    r.plotcontrol.IREDRAW = -2;
    ZORHIS();
  };
  const std::string kase = std::to_string(n) + " points, " + std::to_string(w) + " x " + std::to_string(h);
  bench::printRatio("plot_redraw", kase + ", full, histogram (type 0)", "ZORHIS", "drawPolyline",
                    bench::pairedMs(full(0), polyline, opt));
  bench::printRatio("plot_redraw", kase + ", full, solid line (type 1)", "ZORHIS", "drawPolyline",
                    bench::pairedMs(full(1), polyline, opt));
  bench::printRatio("plot_redraw", kase + ", fast redraw of the stored line", "ZORHIS -2", "drawPolyline",
                    bench::pairedMs(fast, polyline, opt));
  shutdownRuntime();
  return 0;
}
