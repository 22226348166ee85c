// A screen capture turned into 1-bit (black on white) and 4-bit (the 14 colours) bitmap
// files: row sizes, file sizes, colour mapping, and the files as an independent reader
// (QImage) sees them.

#include <gtest/gtest.h>

#include <QImage>

#include <array>
#include <cstdint>
#include <vector>

#include "common/colscheme.h"
#include "output/bitmap_files.h"

namespace vexa {
namespace {

struct Rgb {
  std::uint8_t r, g, b;
};

// Capture rows (bottom-up as the capture lies) of `width` x `height` pixels from a
// function of (x, row from the bottom).
template <class F>
std::vector<std::uint8_t> capture(int width, int height, bool is32, F colour) {
  const int stride = is32 ? 4 * width : (3 * width + 3) / 4 * 4;
  std::vector<std::uint8_t> b(static_cast<std::size_t>(stride * height), 0);
  for (int row = 0; row < height; ++row)
    for (int x = 0; x < width; ++x) {
      const Rgb c = colour(x, row);
      std::uint8_t* p = b.data() + row * stride + x * (is32 ? 4 : 3);
      p[0] = c.b;
      p[1] = c.g;
      p[2] = c.r;
    }
  return b;
}

int le32(const std::vector<std::uint8_t>& b, int at) {
  return b[at] | b[at + 1] << 8 | b[at + 2] << 16 | b[at + 3] << 24;
}

QImage load(const std::vector<std::uint8_t>& file) {
  QImage image;
  EXPECT_TRUE(image.loadFromData(file.data(), static_cast<int>(file.size()), "BMP"));
  return image;
}

Rgb tabColour(int k) {  // COLORTAB entry k, 1..14
  const int c = COLORTAB(k);
  return {static_cast<std::uint8_t>(c & 255), static_cast<std::uint8_t>(c >> 8 & 255),
          static_cast<std::uint8_t>(c >> 16 & 255)};
}

TEST(BitmapConversion, RowAndFileSizes) {
  const struct {
    int width;
    int bits;
    int rowBytes;
  } cases[] = {{1, 1, 4}, {8, 1, 4}, {9, 1, 4}, {33, 1, 8}, {1, 4, 4}, {7, 4, 4}, {8, 4, 4}, {9, 4, 8}};
  for (const auto& c : cases) {
    const auto src = capture(c.width, 3, true, [](int, int) { return Rgb{255, 255, 255}; });
    const auto file = c.bits == 1 ? BMP32_TO_1(src, c.width, 3, true, true) : BMP32_TO_4(src, c.width, 3, true);
    const int total = c.bits == 1 ? ITOTSIZE_BMP1(c.width, 3) : ITOTSIZE_BMP4(c.width, 3);
    EXPECT_EQ(static_cast<int>(file.size()), total) << c.width << " at " << c.bits;
    EXPECT_EQ(le32(file, 34), 3 * c.rowBytes) << c.width << " at " << c.bits;
    EXPECT_EQ(le32(file, 2), total) << "file size field";
  }
  EXPECT_EQ(ITOTSIZE_BMP1(100, 50), 862);
  EXPECT_EQ(ITOTSIZE_BMP4(100, 50), 2718);
}

TEST(BitmapConversion, BlackOrWhiteByTheBackground) {
  const struct {
    const char* name;
    Rgb pixel;
    bool blackBackground;
    bool black;
  } cases[] = {
      {"black on a black background", {0, 0, 0}, true, false},
      {"nearly black on a black background", {1, 1, 1}, true, true},
      {"white on a black background", {255, 255, 255}, true, true},
      {"white on a white background", {255, 255, 255}, false, false},
      {"black on a white background", {0, 0, 0}, false, true},
      {"nearly white on a white background", {255, 255, 254}, false, true},
  };
  for (const auto& c : cases) {
    for (bool is32 : {true, false}) {
      const auto src = capture(3, 1, is32, [&](int, int) { return c.pixel; });
      const auto file = BMP32_TO_1(src, 3, 1, c.blackBackground, is32);
      EXPECT_EQ(file[62], c.black ? 0xE0 : 0x00) << c.name << (is32 ? " at 32" : " at 24");
    }
  }
}

// The index of each of the program's 14 colours, given as blue, green, red; any other is white.
TEST(BitmapConversion, PaletteIndexes) {
  const struct {
    const char* colour;
    std::uint8_t b, g, r;
    int index;
  } cases[] = {
      {"white", 255, 255, 255, 0},       {"black", 0, 0, 0, 1},
      {"blue", 255, 0, 0, 2},            {"red", 0, 0, 255, 3},
      {"green", 0, 255, 0, 4},           {"yellow", 0, 255, 255, 5},
      {"purple", 255, 0, 255, 6},        {"turquoise", 255, 255, 0, 7},
      {"gray", 128, 128, 128, 8},        {"dark red", 0, 0, 176, 9},
      {"dark green", 0, 176, 0, 10},     {"dark yellow", 0, 176, 176, 11},
      {"dark purple", 176, 0, 176, 12},  {"dark turquoise", 176, 176, 0, 13},
      {"nearly gray", 129, 128, 128, 0}, {"a foreign green", 30, 200, 10, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(I1COLINDEX(c.b, c.g, c.r), c.index) << c.colour;
}

// Every colour of the table and a foreign one, 37 x 5 pixels, read back by QImage.
TEST(BitmapConversion, FilesReadBackByQImage) {
  const Rgb foreign{10, 200, 30};
  auto colour = [&](int x, int row) {
    if (row == 4) return Rgb{0, 0, 0};  // the top row black: rows must not come out flipped
    const int k = x % 15;
    return k == 14 ? foreign : tabColour(k + 1);
  };
  for (bool is32 : {true, false}) {
    const auto src = capture(37, 5, is32, colour);
    const QImage four = load(BMP32_TO_4(src, 37, 5, is32));
    ASSERT_EQ(four.size(), QSize(37, 5));
    const QImage one = load(BMP32_TO_1(src, 37, 5, true, is32));
    ASSERT_EQ(one.size(), QSize(37, 5));
    for (int y = 0; y < 5; ++y)
      for (int x = 0; x < 37; ++x) {
        const Rgb c = colour(x, 4 - y);
        const bool isForeign = c.r == foreign.r && c.g == foreign.g && c.b == foreign.b;
        const QRgb want4 = isForeign ? qRgb(255, 255, 255) : qRgb(c.r, c.g, c.b);
        EXPECT_EQ(four.pixel(x, y) & 0xFFFFFF, want4 & 0xFFFFFF) << x << "," << y;
        const bool bg = c.r == 0 && c.g == 0 && c.b == 0;
        EXPECT_EQ(one.pixel(x, y) & 0xFFFFFF, bg ? 0xFFFFFFu : 0u) << x << "," << y;
      }
  }
}

TEST(BitmapConversion, GreyImageReadBackByQImage) {
  const int w = 5, h = 3, stride = 8;
  std::vector<std::uint8_t> file = IMHEADER(w, h, stride * h, 8);
  for (int row = 0; row < h; ++row)
    for (int x = 0; x < stride; ++x) file.push_back(static_cast<std::uint8_t>(x < w ? 40 * row + x : 0));
  const QImage image = load(file);
  ASSERT_EQ(image.size(), QSize(w, h));
  EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, qRgb(80, 80, 80) & 0xFFFFFF) << "top row is the last stored";
  EXPECT_EQ(image.pixel(4, 2) & 0xFFFFFF, qRgb(4, 4, 4) & 0xFFFFFF);
}

}  // namespace
}  // namespace vexa
