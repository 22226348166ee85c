// The plot drawn into the graphics window's back buffer, read back pixel by pixel. Each
// test also saves its picture in the build tree for a look.

#include <QImage>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <random>
#include <sstream>
#include <string>
#include <utility>

#include "common/colscheme.h"
#include "dialogs/dialog_layer.h"
#include "platform/surface.h"
#include "platform/test_mode.h"
#include "plot/dishis.h"
#include "plot/dlgrec_ops.h"
#include "plot/markup.h"
#include "plot/plot_type_dialog.h"
#include "plot/screen_font.h"
#include "plot/surface_canvas.h"
#include "plot/xundo.h"
#include "plot_fixture.h"
#include "tests/fake_backend.h"
#include "tests/pictures.h"

namespace vexa::test {
namespace {

class Rendering : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetPlotHooks();
    useGraphicsSurface();
    loadExample();
  }
  void TearDown() override {
    setPlotCanvas(nullptr);
    resetPlotHooks();
  }

  static void loadExample() {
    std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat");
    std::vector<double> x, y, w;
    double a, b, c;
    while (in >> a >> b >> c) {
      x.push_back(a);
      y.push_back(b);
      w.push_back(1.0 / (c * c));
    }
    ASSERT_EQ(x.size(), 401u);
    loadData(x, y, w);
  }
  void show(double first, double last) {
    records().plotscale.RCH1 = first;
    records().plotscale.RCH2 = last;
    ZORLIM();
  }
  static ColorRef px(int x, int y) { return surface(0).getPixel(x, y); }
  static void save(const std::string& name) {
    savePicture(surface(0).snapshot(), name + ".png");
  }
  static QImage image() { return surface(0).snapshot(); }
  static int countColour(const QImage& img, ColorRef c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += fromQColor(img.pixelColor(x, y)) == c;
    return n;
  }
  // Top-most row holding colour c.
  static int topRow(const QImage& img, ColorRef c) {
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (fromQColor(img.pixelColor(x, y)) == c) return y;
    return -1;
  }
  // Sets box E where the boxes' layout puts it.
  static void boxE() {
    BOXTABLE& bt = records().boxtable;
    bt.IBOXE(1) = 725;
    bt.IBOXE(2) = 832;
    bt.IBOXE(3) = 737;
    bt.IBOXE(4) = 844;
  }
};

const ColorRef kWhite = COLORTAB(1), kBlack = COLORTAB(2), kYellow = COLORTAB(6),
               kDarkYellow = COLORTAB(12), kDarkRed = COLORTAB(10), kBlue = COLORTAB(3);

TEST_F(Rendering, ExampleFrameTicksDataAndBoxes) {
  show(1, 401);
  save("example");
  EXPECT_EQ(px(218, 400), kWhite);
  EXPECT_EQ(px(1260, 400), kWhite);
  EXPECT_EQ(px(700, 4), kWhite);
  EXPECT_EQ(px(700, 846), kWhite);
  for (int i = 0; i <= 10; ++i) {
    EXPECT_EQ(px(234 + 101 * i, 841), kWhite) << "bottom tick " << i;
    EXPECT_EQ(px(223, 830 - 81 * i), kWhite) << "left tick " << i;
  }
  EXPECT_EQ(px(234 + 101 * 5, 830), kBlack) << "ticks only 10 pixels long";
  EXPECT_EQ(px(226, 14), kDarkYellow) << "box A";
  EXPECT_EQ(px(226, 30), kDarkYellow) << "box B";
  EXPECT_EQ(px(226, 838), kBlack) << "no box C on the full range";
  const QImage img = image();
  EXPECT_EQ(topRow(img, kYellow), 30) << "highest point 10 pixels below the band top";
  EXPECT_GT(countColour(img, kYellow), 1000);
}

TEST_F(Rendering, OneRedrawReachesTheWindowAsOneChange) {
  show(1, 401);
  auto shown = [] {
    Surface& s = surface(0);
    std::lock_guard lock(s.mutex());
    return s.imageLocked().copy();
  };
  const QImage before = shown();
  QImage afterClear, beforeEnd;
  plotHooks().CLEARVIS = [&] { afterClear = shown(); };   // right after the window is cleared
  plotHooks().editorButton = [&] { beforeEnd = shown(); };  // the plot's last step
  records().plottypes.IPLOTTYPE(1) = 1;
  ZORHIS();
  EXPECT_EQ(afterClear, before) << "the cleared window is never shown";
  EXPECT_EQ(beforeEnd, before) << "nor a half-drawn plot";
  EXPECT_NE(shown(), before);
  EXPECT_EQ(shown(), image());
}

TEST_F(Rendering, NarrowedRangeWithAnUndoEntry) {
  show(1, 401);
  pushXUndo();
  boxE();
  show(150, 300);
  save("narrowed");
  EXPECT_EQ(px(226, 838), kDarkRed) << "box C";
  EXPECT_EQ(px(1252, 838), kDarkRed) << "box D";
  EXPECT_EQ(px(731, 838), kBlue) << "box E";
  EXPECT_EQ(records().plotscale.XLOW, records().dataset.XDATA(150));
}

TEST_F(Rendering, EveryPlotType) {
  for (int type = 0; type < 15; ++type) {
    records().plottypes.IPLOTTYPE(1) = type;
    records().plottypes.ISYMSIZE = 4;
    show(200, 260);
    char name[32];
    std::snprintf(name, sizeof name, "type_%02d", type);
    save(name);
    EXPECT_GT(countColour(image(), kYellow), 100) << type;
  }
}

// The example's point at X 410.0 alone, as a binary file read back with the X range 410.03 to
// 410.07 leaves it. The frame runs from 408 to 412, so the point sits in the middle of the
// plot area, x = 234 + 505 = 739, and 10 pixels below the band top, window row 30.
TEST_F(Rendering, ASetOfOnePointIsDrawnInItsPlotType) {
  struct Case {
    int type;
    std::vector<QPoint> drawn;  // pixels that must be in the data colour
  } cases[] = {
      {0, {{736, 30}, {739, 30}, {742, 30}}},  // histogram: the level of the point
      {1, {{736, 30}, {739, 30}, {742, 30}}},  // line: the point as a short level
      {2, {}},
      {3, {}},
      {4, {{736, 30}, {742, 30}, {739, 27}, {739, 33}}},
      {8, {{739, 30}}},
      {11, {{736, 30}, {742, 30}, {739, 27}, {739, 33}}},
  };
  for (const Case& c : cases) {
    loadData({410.0}, {1147.67}, {1.0 / (33.877 * 33.877)});
    records().plottypes.IPLOTTYPE(1) = c.type;
    records().plottypes.ISYMSIZE = 3;
    show(1, 1);
    save("one_point_type_" + std::to_string(c.type));
    const QImage img = image();
    int inside = 0, outside = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        if (fromQColor(img.pixelColor(x, y)) != kYellow) continue;
        (std::abs(x - 739) <= 3 && std::abs(y - 30) <= 3 ? inside : outside) += 1;
      }
    EXPECT_GT(inside, 0) << "type " << c.type << ": the point is drawn";
    EXPECT_EQ(outside, 0) << "type " << c.type << ": within the symbol size of the point";
    for (const QPoint& p : c.drawn) EXPECT_EQ(px(p.x(), p.y()), kYellow) << "type " << c.type << " at " << p.x() << "," << p.y();
  }
  // The fast redraw draws the same point again.
  records().plottypes.IPLOTTYPE(1) = 0;
  show(1, 1);
  surface(0).clear();
  records().plotcontrol.IREDRAW = -2;
  ZORHIS();
  EXPECT_EQ(px(736, 30), kYellow);
  EXPECT_EQ(px(742, 30), kYellow);
}

// Three points 0.001 apart in the X range 400 to 440 typed in X units, all in the column
// 234 + trunc(10 x 1010 / 40 + 0.5) = 487 and, being equal, 10 pixels below the band top in
// row 30: drawn as one point, a level 3 pixels either side, dashed in types 2 and 3.
TEST_F(Rendering, ASetInOnePixelIsDrawnAsOnePoint) {
  struct Case {
    int type;
    std::vector<int> columns;  // of row 30 in the data colour
  } cases[] = {
      {0, {484, 485, 486, 487, 488, 489, 490}},
      {1, {484, 485, 486, 487, 488, 489, 490}},
      {2, {484, 485, 486, 488, 489}},  // mask 0xECCC: on, on, on, off, on, on, off
      {3, {484, 486, 488, 490}},       // mask 0xAAAA: on and off by turns
  };
  for (const Case& c : cases) {
    loadData({410.0, 410.001, 410.002}, {1147.67, 1147.67, 1147.67});
    records().plottypes.IPLOTTYPE(1) = c.type;
    records().plottypes.ISYMSIZE = 3;
    PLOTSCALE& ps = records().plotscale;
    ps.XUNITS = 1;
    ps.XLOW = 400.0;
    ps.XHIGH = 440.0;
    show(1, 3);
    save("one_pixel_type_" + std::to_string(c.type));
    const QImage img = image();
    std::vector<std::pair<int, int>> drawn;  // (x, y)
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x)
        if (fromQColor(img.pixelColor(x, y)) == kYellow) drawn.emplace_back(x, y);
    std::vector<std::pair<int, int>> expected;
    for (int x : c.columns) expected.emplace_back(x, 30);
    EXPECT_EQ(drawn, expected) << "type " << c.type;
  }
}

TEST_F(Rendering, ASetOfEqualYValuesShows) {
  struct Case {
    int type;
    double yminreq;
    int row;  // window row of the flat data
  } cases[] = {
      {0, 0.0, 30},    // minimum 0: the level 10 pixels below the band top
      {1, 0.0, 30},
      {0, -9.0, 830},  // automatic minimum: a flat range, drawn on the band bottom
      {1, -9.0, 830},
  };
  std::vector<double> x = records().dataset.XDATA.v;
  for (const Case& c : cases) {
    loadData(x, std::vector<double>(x.size(), 500.0));
    records().plottypes.IPLOTTYPE(1) = c.type;
    records().plotscale.YMINREQ = c.yminreq;
    show(1, 401);
    for (int px0 : {234, 739, 1244})
      EXPECT_EQ(px(px0, c.row), kYellow) << "type " << c.type << ", YMINREQ " << c.yminreq << ", x " << px0;
  }
}

TEST_F(Rendering, FastRedrawOfADashedLineMatchesTheFullOne) {
  records().plottypes.IPLOTTYPE(1) = 2;
  show(1, 401);
  const QImage full = image();
  surface(0).clear();
  records().plotcontrol.IREDRAW = -2;
  ZORHIS();
  const QImage fast = image();
  int data = 0, same = 0;
  for (int y = 0; y < full.height(); ++y)
    for (int x = 0; x < full.width(); ++x)
      if (fromQColor(full.pixelColor(x, y)) == kYellow) {
        ++data;
        same += fromQColor(fast.pixelColor(x, y)) == kYellow;
      }
  EXPECT_GT(data, 500);
  EXPECT_EQ(same, data);
}

TEST_F(Rendering, WhiteAndBlackAndWhiteSchemes) {
  records().plottypes.IPLOTTYPE(1) = 1;
  applyColourChoice(ptdlg::kWhite, 1);
  show(1, 401);
  save("scheme_white");
  EXPECT_EQ(px(700, 400), kWhite) << "background";
  EXPECT_EQ(px(218, 400), kBlack) << "frame";
  EXPECT_GT(countColour(image(), kBlue), 1000) << "data in blue";
  applyColourChoice(ptdlg::kBlackWhite, 2);
  show(1, 401);
  save("scheme_bw");
  const QImage img = image();
  EXPECT_EQ(countColour(img, kBlue) + countColour(img, kDarkYellow), 0);
  EXPECT_EQ(px(226, 14), kBlack) << "box A in black";
}

TEST_F(Rendering, MenuCommandChangesTypeAndSchemeAndRedraws) {
  show(1, 401);
  FakeDlgBackend fake;
  setDlgBackend(&fake);
  fake.answer(112, [](FakeDlgBackend& f, DLGREC& d) {
    f.chooseItem(d, 1411, 8);  // filled circles
    f.click(d, 1408);          // white background
    f.click(d, 1);
  });
  bool checked = false;
  SUBPT(checked);
  setDlgBackend(nullptr);
  save("menu_white_circles");
  EXPECT_EQ(px(700, 400), kWhite) << "background";
  EXPECT_EQ(px(218, 400), kBlack) << "frame";
  const QImage img = image();
  EXPECT_EQ(countColour(img, kYellow), 0) << "the old picture is gone";
  EXPECT_GT(countColour(img, kBlue), 401 * 20) << "a filled circle per point";
}

TEST_F(Rendering, ThreeStackedSets) {
  SETSTATE& st = records().setstate;
  SETDATA& sd = records().setdata;
  const DATASET& d = records().dataset;
  st.NSETS = 3;
  st.MULTISET = true;
  st.SAMEX = true;
  st.SETOFFSET = 0.5;
  sd.SETX.allocate(3, d.NDATA);
  sd.SETI.allocate(3, d.NDATA);
  sd.SETW.allocate(3, d.NDATA);
  sd.SETNPTS.allocate(3, d.NDATA);
  sd.SETFIRST.allocate(3);
  sd.SETLAST.allocate(3);
  for (int k = 1; k <= 3; ++k)
    for (int j = 1; j <= d.NDATA; ++j) {
      sd.SETX(k, j) = d.XDATA(j);
      sd.SETI(k, j) = d.IDATA(j) * (1.0 - 0.25 * (k - 1));
      sd.SETW(k, j) = d.WDATA(j);
    }
  records().plottypes.IPLOTTYPE.fill(1);
  show(1, 401);
  save("stacked");
  const QImage img = image();
  EXPECT_GT(countColour(img, COLORTAB(6)), 500);
  EXPECT_GT(countColour(img, COLORTAB(5)), 500);
  EXPECT_GT(countColour(img, COLORTAB(8)), 500);
  EXPECT_EQ(px(223, 830), kBlack) << "no Y ticks on stacked sets";
}

TEST_F(Rendering, LogPlot) {
  records().plotscale.LOGPLOT = true;
  records().plotscale.YMINREQ = -9;
  records().plottypes.IPLOTTYPE(1) = 1;
  show(1, 401);
  save("log");
  EXPECT_NEAR(records().plotscale.YHIGH, std::log(2700.0), 0.3);
  // The margin is added before the logarithm: the top point sits closer to the band top.
  EXPECT_GE(topRow(image(), kYellow), 20);
  EXPECT_LT(topRow(image(), kYellow), 30);
}

TEST_F(Rendering, MarkupWithThePinnedFonts) {
  PlotCanvas& c = plotCanvas();
  auto metrics = [&](int size, int font) {
    SET_SCREEN_FONT(size, font);
    return c.fontInfo();
  };
  const CanvasFont f8 = metrics(8, 1), f12 = metrics(12, 1);
  EXPECT_GT(f12.height, f8.height);
  const TextMeasure m = SCREEN_OUTTEXT(1, 0, 0, "H<D>2</D>O", 1, 12, 1);
  EXPECT_EQ(m.NTAGS, 1);
  EXPECT_EQ(m.HEIGHT, f8.height + f12.height);
  SET_SCREEN_FONT(12, 1);
  const int wH = c.textExtent("H"), wO = c.textExtent("O");
  SET_SCREEN_FONT(8, 1);
  EXPECT_EQ(m.WIDTH, wH + c.textExtent("2") + wO);

  surface(0).clear();
  surface(0).setColorRGB(kWhite);
  SCREEN_OUTTEXT(2, 300, 700, "H<D>2</D>O", 1, 12, 1);
  {
    // The 2 sits a0 - (2 a1) div 3 lower than the cell top of H, so its baseline drops by
    // a1 - (2 a1) div 3; the O is back on the main baseline.
    const QImage drawn = image();
    auto lowestInk = [&](int x1, int x2) {
      int low = -1;
      for (int y = 912 - 700 - 5; y < 912 - 700 + 60; ++y)
        for (int x = x1; x < x2; ++x)
          if (fromQColor(drawn.pixelColor(x, y)) == kWhite) low = std::max(low, y);
      return low;
    };
    SET_SCREEN_FONT(8, 1);
    const int w2 = c.textExtent("2");
    const int lowH = lowestInk(300, 300 + wH);
    const int low2 = lowestInk(300 + wH, 300 + wH + w2);
    const int lowO = lowestInk(300 + wH + w2, 300 + wH + w2 + wO);
    ASSERT_GT(lowH, 0);
    EXPECT_EQ(low2 - lowH, f8.ascent - (2 * f8.ascent) / 3);
    EXPECT_EQ(lowO, lowH);
  }
  SCREEN_OUTTEXT(1, 0, 0, "x<U>2</U> <G>abgl</G> <U>", 1, 24, 3);
  SCREEN_OUTTEXT(2, 300, 600, "x<U>2</U> <G>abgl</G>", 1, 24, 3);
  SCREEN_OUTTEXT(1, 0, 0, "Intensity (10<U>3</U> s<U>-1</U>)", 2, 16, 1);
  SCREEN_OUTTEXT(2, 150, 200, "Intensity (10<U>3</U> s<U>-1</U>)", 2, 16, 1);
  save("markup");
  const QImage img = image();
  int ink = 0, turnedInk = 0;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      if (fromQColor(img.pixelColor(x, y)) != kWhite) continue;
      ++ink;
      if (x < 200) ++turnedInk;
    }
  EXPECT_GT(ink, 300);
  EXPECT_GT(turnedInk, 100) << "the turned text runs up the left";
}

TEST_F(Rendering, UnbalancedTagsShowMessageBoxes) {
  testmode::reset();
  EXPECT_EQ(CHECK_STRING("<U>x<G>a"), 3);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(boxes[0].caption, "Unbalanced Postscript Code");
  EXPECT_EQ(boxes[0].text, "Number of <U> does not match </U>");
  EXPECT_EQ(boxes[1].text, "Number of <G> does not match </G>");
}

TEST_F(Rendering, MergedColumnsDrawTheSamePixels) {
  std::mt19937 rng(3);
  std::normal_distribution<double> noise(0.0, 40.0);
  const int n = 100000;
  std::vector<double> x(n), y(n);
  for (int i = 0; i < n; ++i) {
    x[static_cast<std::size_t>(i)] = i;
    double v = 500 + noise(rng);
    if (i % 7919 == 0) v = 4000;
    if (i > 30000 && i < 36000) v = 200;
    if (i > 70000 && i < 70500) v = -50;
    y[static_cast<std::size_t>(i)] = v;
  }
  loadData(x, y);
  records().plotscale.YMAXREQ = 1000;
  for (int type : {0, 1}) {
    records().plottypes.IPLOTTYPE(1) = type;
    show(1, n);
    const QImage merged = image();
    // Every point, unmerged, on a surface of its own.
    Surface& plain = surface(77);
    plain.resize(1264, 912);
    plain.setBkColorRGB(0);
    plain.clear();
    plain.setColorRGB(kYellow);
    std::vector<QPoint> all;
    const PLOTSCALE& ps = records().plotscale;
    int prev = 0;
    for (int i = 0; i < n; ++i) {
      const int sx = 234 + static_cast<int>(std::trunc((x[static_cast<std::size_t>(i)] - ps.XLOW) * ps.XSCALE + 0.5));
      const double sy = std::clamp(82 + std::trunc((y[static_cast<std::size_t>(i)] - ps.YLOW) * ps.YSCALE + 0.5), 82.0, 892.0);
      const int wy = 912 - static_cast<int>(sy);
      if (type == 0 && i > 0) all.emplace_back(sx, prev);
      all.emplace_back(sx, wy);
      prev = wy;
    }
    plain.polyline(all);
    const QImage ref = plain.snapshot();
    int diff = 0;
    for (int yy = 0; yy < ref.height(); ++yy)
      for (int xx = 0; xx < ref.width(); ++xx)
        diff += (fromQColor(merged.pixelColor(xx, yy)) == kYellow) != (fromQColor(ref.pixelColor(xx, yy)) == kYellow);
    EXPECT_EQ(diff, 0) << "type " << type;
  }
}

}  // namespace
}  // namespace vexa::test
