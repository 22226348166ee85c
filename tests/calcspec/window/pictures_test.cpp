// The shipped example with its line list over it, as a user gets it: bars, then Gauss and
// Voigt profiles, then the profile dragged with the mouse. The pictures go beside the test
// program for a look by eye.

#include <QCoreApplication>
#include <QImage>

#include <fstream>
#include <string>

#include "../../reference_window.h"
#include "calcspec_fixture.h"
#include "platform/surface.h"
#include "plot/curves.h"
#include "plot/zorlim.h"

namespace vexa {
namespace {

class ExamplePictures : public test::CalcSpecTest {
 protected:
  void SetUp() override {
    CalcSpecTest::SetUp();
    test::setUpReferenceWindow();
    useCurves();
    std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat");
    DATASET& d = records().dataset;
    double x, y, e;
    while (in >> x >> y >> e) {
      d.XDATA.v.push_back(x);
      d.IDATA.v.push_back(y);
      d.WDATA.v.push_back(1.0 / (e * e));
    }
    d.NDATA = d.XDATA.size();
    records().plotbuf.PLOTBUF.allocate(2 * d.NDATA);
    records().plotcontrol.KEEPFIT = 1;
    records().plottypes.IPLOTTYPE(1) = 1;
    records().plotscale.RCH1 = 1;
    records().plotscale.RCH2 = d.NDATA;
    ZORLIM();
  }
  void TearDown() override {
    setPlotCanvas(nullptr);
    CalcSpecTest::TearDown();
  }
  QImage shot(const char* name) {
    const QImage img = surface(0).snapshot();
    img.save(QCoreApplication::applicationDirPath() + "/" + name);
    return img;
  }
  // Red pixels of the overlay in the columns around plot X x.
  static int redNear(const QImage& img, double x, int halfWidth = 1) {
    const Records& r = records();
    const int px = r.plotframe.IX0 + static_cast<int>((x - r.plotscale.XLOW) * r.plotscale.XSCALE + 0.5);
    int n = 0;
    for (int c = px - halfWidth; c <= px + halfWidth; ++c)
      for (int row = 0; row < img.height(); ++row) n += img.pixel(c, row) == qRgb(255, 0, 0);
    return n;
  }
};

TEST_F(ExamplePictures, BarsThenProfilesDraggedWithTheMouse) {
  const std::string lines = std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.lines";
  fake.answer(152, [&](FakeDlgBackend& f, DLGREC& d) {
    f.typeText(d, 1502, lines);
    f.click(d, 1142);
    f.click(d, 1);
  });
  fake.answer(155, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  cspInput();
  const QImage bars = shot("csp_bars.png");
  for (double p : {410.0, 422.0, 423.5}) EXPECT_GT(redNear(bars, p), 100) << "a bar at " << p;
  EXPECT_EQ(redNear(bars, 416.0, 20), 0) << "nothing between the peaks";

  for (int box : {1216, 1457}) {
    fake.answer(278, [box](FakeDlgBackend& f, DLGREC& d) {
      f.click(d, 1464);  // bars off
      f.click(d, box);
      f.typeText(d, 1210, "0.5");
      f.typeText(d, 1220, "0.1");
      f.click(d, 1458);
      f.click(d, 1);
    });
    cspManipulate();
    const QImage img = shot(box == 1216 ? "csp_gauss.png" : "csp_voigt.png");
    EXPECT_GT(redNear(img, 422.0, 3), 100) << box;
    EXPECT_GT(redNear(img, 416.0, 20), 20) << "the profile runs along the background " << box;
  }

  // Move the Voigt profile 2 units to the right, then pull its strongest peak to 2000.
  const Records& r = records();
  const int x422 = r.plotframe.IX0 + static_cast<int>((422.0 - r.plotscale.XLOW) * r.plotscale.XSCALE + 0.5);
  const int dx = static_cast<int>(2.0 * r.plotscale.XSCALE + 0.5);
  const int yTop = r.plotframe.IWINH - (r.plotframe.IY0 + static_cast<int>((2000 - r.plotscale.YLOW) * r.plotscale.YSCALE));
  fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1456); });
  mouse(kLeftDown, kKeyLeft, x422, 300);
  mouse(kMove, kKeyLeft, x422 + dx / 2, 300);
  mouse(kMove, kKeyLeft, x422 + dx, 300);
  mouse(kLeftUp, 0, x422 + dx, 300);
  fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1462); });
  mouse(kLeftDown, kKeyLeft, x422 + dx, 500);
  mouse(kMove, kKeyLeft, x422 + dx, yTop);
  mouse(kLeftUp, 0, x422 + dx, yTop);
  fake.answer(278, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  cspManipulate();
  const QImage moved = shot("csp_moved.png");
  EXPECT_NEAR(r.calcspec.CSPA, 2.0, 0.2);
  EXPECT_GT(redNear(moved, 424.0, 3), 100) << "the strongest peak now at 424";
  EXPECT_NEAR(GFUNCS(424.0, -100), 2000, 2000 * 0.05) << "through the curve of the calculated spectrum";
}

}  // namespace
}  // namespace vexa
