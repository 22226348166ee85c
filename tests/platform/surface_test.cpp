#include "platform/surface.h"

#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/unit_view.h"

#include "fixture.h"
#include "tests/wait_bound.h"

#include <QMainWindow>

#include <atomic>
#include <chrono>
#include <thread>

namespace vexa {
namespace {

constexpr ColorRef kRed = rgb(255, 0, 0);
constexpr ColorRef kBlack = rgb(0, 0, 0);

// A fresh surface of its own unit, black, 200 x 200.
Surface& blank(int unit) {
  Surface& s = surface(unit);
  s.resize(200, 200);
  s.setBkColorRGB(kBlack);
  s.clear();
  s.setLineStyle(kSolid);
  s.setTextRotation(0);
  return s;
}

// Bounding box of the pixels that are not black.
QRect ink(const Surface& s) {
  const QImage img = s.snapshot();
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if ((img.pixel(x, y) & 0xFFFFFF) != 0) box |= QRect(x, y, 1, 1);
  return box;
}

TEST(Surface, LineStyleMaskIsDrawnPixelByPixel) {
  struct Case {
    const char* name;
    std::uint16_t mask;
    std::vector<bool> first16;
  } cases[] = {
      {"solid", kSolid, std::vector<bool>(16, true)},
      {"dotted alternates", kDotted, {1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0, 1, 0}},
      {"dashed", kDashed, {1, 1, 1, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0}},
  };
  for (const Case& c : cases) {
    Surface& s = blank(101);
    s.setColorRGB(kRed);
    s.setLineStyle(c.mask);
    s.moveTo(10, 20);
    s.lineTo(41, 20);
    for (int i = 0; i < 16; ++i)
      EXPECT_EQ(s.getPixel(10 + i, 20) == kRed, c.first16[static_cast<std::size_t>(i)])
          << c.name << " pixel " << i;
    EXPECT_EQ(s.position(), QPoint(41, 20)) << c.name;
  }
}

TEST(Surface, PolylineJoinsItsPointsAndEndsAtTheLast) {
  Surface& s = blank(111);
  s.setColorRGB(kRed);
  const QPoint pts[] = {{10, 10}, {50, 10}, {50, 40}};
  s.polyline(pts);
  EXPECT_EQ(s.getPixel(30, 10), kRed);
  EXPECT_EQ(s.getPixel(50, 25), kRed);
  EXPECT_EQ(s.getPixel(30, 25), kBlack);
  EXPECT_EQ(s.position(), QPoint(50, 40));
}

// Uncut, these lines would take billions of steps.
TEST(Surface, WildCoordinatesAreCutToTheImage) {
  Surface& s = blank(112);
  s.setColorRGB(kRed);
  s.moveTo(-2000000000, 50);
  s.lineTo(2000000000, 50);
  EXPECT_EQ(ink(s), QRect(0, 50, 200, 1));
  s.moveTo(-2000000000, -2000000000);
  s.lineTo(-1999999000, 2000000000);  // wholly outside
  EXPECT_EQ(ink(s), QRect(0, 50, 200, 1));
  s.moveTo(-1000000000, -1000000000);
  s.lineTo(1000000000, 1000000000);
  EXPECT_EQ(s.getPixel(0, 0), kRed);
  EXPECT_EQ(s.getPixel(120, 120), kRed);
  EXPECT_EQ(s.getPixel(121, 120), kBlack);
  EXPECT_EQ(s.position(), QPoint(1000000000, 1000000000));
}

TEST(Surface, FilledPolygonCoversItsInteriorOnly) {
  Surface& s = blank(102);
  s.setColorRGB(kRed);
  const QPoint tri[] = {{20, 20}, {120, 20}, {20, 120}};
  s.polygon(true, tri);
  EXPECT_EQ(s.getPixel(40, 40), kRed);
  EXPECT_EQ(s.getPixel(20, 20), kRed);  // corners belong to it
  EXPECT_EQ(s.getPixel(110, 110), kBlack);
  EXPECT_EQ(s.getPixel(150, 30), kBlack);
}

TEST(Surface, OutlinedPolygonLeavesTheInteriorEmpty) {
  Surface& s = blank(103);
  s.setColorRGB(kRed);
  const QPoint sq[] = {{10, 10}, {50, 10}, {50, 50}, {10, 50}};
  s.polygon(false, sq);
  EXPECT_EQ(s.getPixel(30, 10), kRed);
  EXPECT_EQ(s.getPixel(10, 30), kRed);
  EXPECT_EQ(s.getPixel(30, 30), kBlack);
}

TEST(Surface, RectanglesIncludeBothCorners) {
  Surface& s = blank(104);
  s.setColorRGB(kRed);
  s.rectangle(true, 5, 6, 9, 12);
  EXPECT_EQ(ink(s), QRect(QPoint(5, 6), QPoint(9, 12)));
}

TEST(Surface, SettingAColourReturnsThePreviousOne) {
  Surface& s = blank(105);
  s.setColorRGB(rgb(1, 2, 3));
  EXPECT_EQ(s.setColorRGB(rgb(0, 0, 128)), rgb(1, 2, 3));
  EXPECT_EQ(s.setColor(4), -1);  // it was an RGB colour
  EXPECT_EQ(s.colorRGB(), Surface::paletteColor(4));
  EXPECT_EQ(s.setColor(2), 4);
  EXPECT_EQ(s.setBkColorRGB(rgb(192, 192, 192)), kBlack);
}

TEST(Surface, PixelListsAndImagesRoundTrip) {
  Surface& s = blank(106);
  const QPoint pts[] = {{1, 1}, {2, 3}, {199, 199}, {500, 5}};
  const ColorRef cols[] = {rgb(10, 20, 30), rgb(40, 50, 60), rgb(70, 80, 90), kRed};
  s.setPixels(pts, cols);
  const auto back = s.getPixels(pts);
  EXPECT_EQ(back[0], cols[0]);
  EXPECT_EQ(back[1], cols[1]);
  EXPECT_EQ(back[2], cols[2]);
  EXPECT_EQ(back[3], kNoPixel);  // outside the image

  const QImage piece = s.getImage(0, 0, 3, 3);
  EXPECT_EQ(piece.size(), QSize(4, 4));
  s.clear();
  s.putImage(100, 100, piece);
  EXPECT_EQ(s.getPixel(102, 103), cols[1]);
}

TEST(Surface, PinnedFontMapsToLiberationWithTheAskedCell) {
  Surface& s = blank(107);
  ASSERT_EQ(s.setFont("T'Times new roman'H16W8"), 0);
  const FontInfo fi = s.fontInfo();
  EXPECT_EQ(fi.family, "Liberation Serif");
  EXPECT_NEAR(fi.height, 16, 1);
  EXPECT_NEAR(fi.avgWidth, 8, 1);
  const int w12 = s.textExtent("Peak List...");
  EXPECT_GT(w12, 12 * 4);
  EXPECT_LT(w12, 12 * 12);
  EXPECT_GT(s.textExtent("MMMM"), s.textExtent("iiii"));
  EXPECT_EQ(s.setFont("T'Times"), -1);  // unterminated name
  ASSERT_EQ(s.setFont("t'Arial'h20w9"), 0);
  EXPECT_EQ(s.fontInfo().family, "Liberation Sans");
}

TEST(Surface, TextInkStaysWithinItsExtent) {
  Surface& s = blank(108);
  s.setFont("T'Arial'H16W8");
  s.setColorRGB(rgb(255, 255, 255));
  s.moveTo(20, 50);
  s.outGText("Vexa 11");
  const QRect box = ink(s);
  ASSERT_FALSE(box.isEmpty());
  EXPECT_GE(box.left(), 20);
  EXPECT_LE(box.right(), 20 + s.textExtent("Vexa 11"));
  EXPECT_GE(box.top(), 50);
  EXPECT_LE(box.bottom(), 50 + s.fontInfo().height);
}

TEST(Surface, RotatedTextRunsUpwardFromItsPosition) {
  Surface& s = blank(109);
  s.setFont("T'Arial'H16W8");
  s.setColorRGB(rgb(255, 255, 255));
  EXPECT_EQ(s.setTextRotation(900), 0);
  s.moveTo(100, 180);
  s.outGText("Intensity");
  const QRect box = ink(s);
  const int len = s.textExtent("Intensity");
  ASSERT_FALSE(box.isEmpty());
  EXPECT_GT(box.height(), box.width());
  EXPECT_GE(box.left(), 100);
  EXPECT_LE(box.right(), 100 + s.fontInfo().height);
  EXPECT_LE(box.bottom(), 180);
  EXPECT_GE(box.top(), 180 - len);
  EXPECT_EQ(s.position(), QPoint(100, 180 - len));
}

TEST(Surface, EllipseStaysInItsBoundingBox) {
  Surface& s = blank(110);
  s.setColorRGB(kRed);
  s.ellipse(true, 40, 40, 80, 60);
  const QRect box = ink(s);
  EXPECT_GE(box.left(), 40);
  EXPECT_LE(box.right(), 80);
  EXPECT_EQ(s.getPixel(60, 50), kRed);
  EXPECT_EQ(s.getPixel(41, 41), kBlack);
}

using SurfaceWindowTest = FrameTest;

// The window paints the buffer while a worker keeps drawing into it.
TEST_F(SurfaceWindowTest, DrawingFromAWorkerWhileTheWindowPaints) {
  UnitConfig c;
  c.widthPx = 300;
  c.heightPx = 200;
  setUnitConfig(kGraphicsUnit, c);
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  Surface& s = surface(kGraphicsUnit);
  s.setBkColorRGB(kBlack);
  s.clear();
  std::atomic<bool> stop{false}, done{false};
  std::thread worker([&] {
    int i = 0;
    while (!stop) {
      s.setColorRGB(rgb(i & 0xFF, 0, 255));
      s.moveTo(0, i % 200);
      s.lineTo(299, (i * 7) % 200);
      const QPoint tri[] = {{10, 10}, {60, 10}, {10, 60}};
      s.polygon(true, tri);
      ++i;
    }
    s.setColorRGB(kRed);
    s.rectangle(true, 100, 100, 120, 120);
    done = true;
  });
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
  while (std::chrono::steady_clock::now() < until) {
    frameWindow()->grab();  // paints every child window, buffer included
    waitOnGui([] { return false; }, 5);
  }
  stop = true;
  ASSERT_TRUE(waitOnGui([&] { return done.load(); }, kMustHappenMs));
  worker.join();
  EXPECT_EQ(s.getPixel(110, 110), kRed);
  waitOnGui([] { return false; }, 20);
  const QImage shown = detail::canvasOf(kGraphicsUnit)->grab().toImage();
  EXPECT_EQ(fromQColor(shown.pixelColor(110, 110)), kRed);
  closeUnit(kGraphicsUnit);
}

TEST_F(SurfaceWindowTest, AHeldRedrawShowsThePictureFromBeforeItUntilReleased) {
  UnitConfig c;
  c.widthPx = 100;
  c.heightPx = 100;
  setUnitConfig(kGraphicsUnit, c);
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  Surface& s = surface(kGraphicsUnit);
  s.setBkColorRGB(kBlack);
  s.clear();
  auto shownAt = [](int x, int y) {
    waitOnGui([] { return false; }, 20);
    const QImage shown = detail::canvasOf(kGraphicsUnit)->grab().toImage();
    return fromQColor(shown.pixelColor(x, y));
  };
  s.holdRepaint();
  s.holdRepaint();
  s.setColorRGB(kRed);
  s.rectangle(true, 10, 10, 30, 30);
  EXPECT_EQ(s.getPixel(20, 20), kRed);  // drawing goes on in the buffer
  EXPECT_EQ(shownAt(20, 20), kBlack);
  s.releaseRepaint();
  EXPECT_EQ(shownAt(20, 20), kBlack);  // holds nest
  s.releaseRepaint();
  EXPECT_EQ(shownAt(20, 20), kRed);
  closeUnit(kGraphicsUnit);
}

}  // namespace
}  // namespace vexa
