// The example spectrum in the real graphics window of the frame, with a result block in the
// panel: what a user sees after loading it. The window's picture is saved for a look by eye.

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QWidget>

#include <fstream>
#include <string>
#include <vector>

#include "panel_fixture.h"
#include "platform/frame.h"
#include "plot/colors.h"
#include "tests/pictures.h"

namespace vexa::test {
namespace {

class GraphicsWindow : public PanelTest {
 protected:
  void SetUp() override {
    PanelTest::SetUp();
    createFrame();
    setFramePlacement(0, 0, 1300, 1000);
    UnitConfig c;
    c.widthPx = 1264;
    c.heightPx = 912;
    c.cols = 158;
    c.rows = 57;
    c.title = " ";
    setUnitConfig(kGraphicsUnit, c);
    openUnit(kGraphicsUnit, UnitKind::Graphics);
    showFrame();
    loadExample();
  }

  static void loadExample() {
    std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat");
    DATASET& d = records().dataset;
    d.XDATA.v.clear();
    d.IDATA.v.clear();
    d.WDATA.v.clear();
    double x, y, e;
    while (in >> x >> y >> e) {
      d.XDATA.v.push_back(x);
      d.IDATA.v.push_back(y);
      d.WDATA.v.push_back(1.0 / (e * e));
    }
    d.NDATA = static_cast<int>(d.XDATA.v.size());
    records().plotbuf.PLOTBUF.allocate(2 * d.NDATA);
  }

  static int count(const QImage& img, QColor c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixelColor(x, y) == c;
    return n;
  }
};

TEST_F(GraphicsWindow, ExampleSpectrumWithItsPanelAndLimitRows) {
  ASSERT_EQ(records().dataset.NDATA, 401);
  WR2TB(-1);
  WR2TB(0, "three-peaks.dat", QSETCOLOR2());
  WR2TB(0, "   401 points", QSETCOLOR2());
  WR2TB(1);
  records().plotcontrol.KEEPFIT = 1;
  records().plotscale.RCH1 = 1;
  records().plotscale.RCH2 = 401;
  ZORLIM();
  for (int i = 0; i < 20; ++i) QApplication::processEvents();

  const QImage shot = frameWidget()->grab().toImage();
  savePicture(shot, "window_example.png");
  EXPECT_GT(count(shot, QColor(255, 255, 0)), 1000) << "the data in yellow";
  EXPECT_GT(count(shot, QColor(176, 176, 0)), 50) << "boxes A and B in dark yellow";
  EXPECT_EQ(textRow(0, 1).substr(0, 15), "three-peaks.dat");
  EXPECT_NE(textRow(0, 55).find(" Input x-units"), std::string::npos);
  EXPECT_NE(textRow(0, 55).find("440"), std::string::npos);
}

}  // namespace
}  // namespace vexa::test
