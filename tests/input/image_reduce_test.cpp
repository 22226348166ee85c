// An image becomes a spectrum: the band offered, the sum and its weights, the background,
// and how the image window lays out, shades and saves the picture.

#include <gtest/gtest.h>

#include <QImage>

#include <cmath>
#include <cstdint>
#include <vector>

#include "input/image_pixels.h"
#include "input/image_reduce.h"
#include "input/image_view.h"

namespace vexa {
namespace {

Matrix1<float> image(int W, int H, float (*f)(int c, int r)) {
  Matrix1<float> m;
  m.allocate(W, H);
  for (int r = 1; r <= H; ++r)
    for (int c = 1; c <= W; ++c) m(c, r) = f(c, r);
  return m;
}

TEST(ImageReduce, DefaultBands) {
  const struct {
    int IFORM, H, first, last;
  } cases[] = {
      {kSpeFormat, 256, 86, 170}, {kLynxFormat, 165, 76, 88}, {kFitsFormat, 100, 40, 60},
      {kBmpFormat, 2, 1, 1},      {kSpeFormat, 255, 102, 153}, {kFitsFormat, 256, 102, 153},
  };
  for (const auto& c : cases) {
    const RowBand b = defaultRows(c.IFORM, c.H);
    EXPECT_EQ(b.first, c.first) << c.IFORM << " " << c.H;
    EXPECT_EQ(b.last, c.last) << c.IFORM << " " << c.H;
  }
}

TEST(ImageReduce, BandSumAndWeights) {
  const Matrix1<float> img = image(12, 20, [](int c, int r) { return r >= 10 && r <= 12 ? (c == 4 ? (r == 12 ? 25.0f : 24.0f) : 1.0f) : 1000.0f; });
  const ReducedSpectrum s = reduceImage(img, 12, 1, 10, 12, false, false);
  EXPECT_EQ(s.BGVAR, 27.0);
  EXPECT_EQ(s.I[3], 73.0);
  EXPECT_EQ(s.W[3], 1.0 / 100) << "1 / (73 + 27)";
  EXPECT_EQ(s.X[0], 1.0);
  EXPECT_EQ(s.X[11], 12.0);
}

TEST(ImageReduce, RowOneAndItsVariance) {
  const Matrix1<float> img = image(3, 2, [](int c, int r) { return static_cast<float>(10 * r + c); });
  EXPECT_EQ(reduceImage(img, 3, 0, 0, 0, false, false).I, (std::vector<double>{11, 12, 13}));
  EXPECT_EQ(reduceImage(img, 3, 0, 0, 0, false, false).BGVAR, 9.0);
  EXPECT_EQ(reduceImage(img, 3, 0, 0, 0, false, true).BGVAR, 18.0) << "background already subtracted";
  EXPECT_EQ(reduceImage(img, 2, 1, 1, 2, false, false).I, (std::vector<double>{32, 34})) << "NDATA columns only";
}

TEST(ImageReduce, ThirdLowestBackground) {
  const std::vector<float> eleven = {5, 1, 4, 9, 2, 8, 7, 3, 6, 10, 11};
  Matrix1<float> img;
  img.allocate(11, 1);
  for (int i = 1; i <= 11; ++i) img(i, 1) = eleven[static_cast<std::size_t>(i - 1)];
  ReducedSpectrum s = reduceImage(img, 11, 0, 0, 0, true, false);
  for (int i = 0; i < 11; ++i) EXPECT_EQ(s.I[static_cast<std::size_t>(i)], eleven[static_cast<std::size_t>(i)] - 3.0);
  s = reduceImage(img, 10, 0, 0, 0, true, false);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(s.I[static_cast<std::size_t>(i)], eleven[static_cast<std::size_t>(i)]) << "10 points";
}

TEST(ImageView, GeometryAndSkipSteps) {
  // 800 x 592 window, text rows 16: m = 20, room 760 x 552.
  ImageView v = imageView(101, 50, 800, 592, 16);
  EXPECT_EQ(v.m, 20);
  EXPECT_EQ(v.left, (800 - 101) / 2);
  EXPECT_EQ(v.SW, 101);
  EXPECT_EQ(v.kx, 0);
  v = imageView(1140, 552, 800, 592, 16);
  EXPECT_EQ(v.kx, 3) << "1.5 times the room: INT(3 + 0.99999988)";
  EXPECT_EQ(v.SW, 760);
  EXPECT_EQ(v.left, 20);
  EXPECT_EQ(v.ky, 0);
  EXPECT_EQ(v.column(1), 1);
  EXPECT_EQ(v.column(2), 2);
  EXPECT_EQ(v.column(3), 4) << "column 3 is left out";
  EXPECT_EQ(v.column(760), 1139);
  v = imageView(10, 1104, 800, 592, 16);
  EXPECT_EQ(v.ky, 2);
  EXPECT_EQ(v.SH, 552);
  EXPECT_EQ(v.row(2), 3);
}

TEST(ImageView, InfoPixelAndLine) {
  const ImageView v = imageView(101, 50, 800, 592, 16);
  const ImagePixel p = pixelAt(v, v.left + 1, v.m + 1, 101, 50);
  EXPECT_EQ(p.c, 1);
  EXPECT_EQ(p.r, 1);
  EXPECT_EQ(infoLine(1, 1, 1234.7f, -5.0f, 99999.0f), "COL:   1 ROW:   1 I:   1234");
  EXPECT_EQ(infoLine(12, 3, 2.5e6f, 0.0f, 2.5e6f), "COL:  12 ROW:   3 I: 2.500E+06");
  EXPECT_EQ(infoLine(12, 3, 5.0f, -2e6f, 10.0f), "COL:  12 ROW:   3 I: 5.000E+00") << "a minimum of seven digits";
}

TEST(ImageView, GreyLevels) {
  const Matrix1<float> img = image(3, 1, [](int c, int) { return static_cast<float>(c - 1) * 50.0f; });
  const ImageView v = imageView(3, 1, 800, 592, 16);
  GreyPicture g = greyPicture(img, v, false);
  EXPECT_EQ(g.levels, (std::vector<std::uint8_t>{0, 127, 255}));
  g = greyPicture(image(3, 2, [](int, int) { return 7.0f; }), imageView(3, 2, 800, 592, 16), false);
  EXPECT_EQ(g.levels, std::vector<std::uint8_t>(6, 128)) << "uniform pixels show mid-grey";
  g = greyPicture(image(3, 1, [](int c, int) { return c == 2 ? std::nanf("") : c * 50.0f; }), v, false);
  EXPECT_EQ(g.levels, (std::vector<std::uint8_t>{0, 0, 255})) << "a blank pixel is black and leaves the scale alone";
  g = greyPicture(image(3, 1, [](int c, int) { return c == 1 ? -5.0f : c == 2 ? 1.0f : 100.0f; }), v, true);
  EXPECT_EQ(g.levels[0], 0);
  EXPECT_EQ(g.levels[1], 127) << "ln 1 halfway between ln 0.01 and ln 100";
  EXPECT_EQ(g.levels[2], 255);
}

TEST(ImageView, SavedPictureIsAGreyBitmapOfTheShownImage) {
  const Matrix1<float> img = image(101, 50, [](int c, int r) { return static_cast<float>(c + 3 * r); });
  const ImageView v = imageView(101, 50, 800, 592, 16);
  const GreyPicture g = greyPicture(img, v, false);
  const std::vector<std::uint8_t> b = pictureBuffer(g, v);
  EXPECT_EQ(b.size(), 6278u) << "1078 + 50 x 104";
  QImage q;
  ASSERT_TRUE(q.loadFromData(b.data(), static_cast<int>(b.size()), "BMP"));
  ASSERT_EQ(q.width(), 101);
  ASSERT_EQ(q.height(), 50);
  for (int y = 0; y < 50; ++y)
    for (int x = 0; x < 101; ++x)
      EXPECT_EQ(qGray(q.pixel(x, y)), g.levels[static_cast<std::size_t>(y * 101 + x)]) << x << ", " << y;
}

}  // namespace
}  // namespace vexa
