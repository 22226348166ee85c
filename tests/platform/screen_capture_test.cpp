// The graphics window's buffer captured at each display depth, and the one-bit bitmap that
// printing makes of it.

#include "platform/screen_capture.h"
#include "platform/screen_print.h"

#include "fixture.h"

#include <cstdint>
#include <vector>

namespace vexa {
namespace {

constexpr ColorRef kBlack = rgb(0, 0, 0);

class ScreenCaptureTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    Surface& s = surface(0);
    s.resize(40, 10);
    s.setBkColorRGB(kBlack);
    s.clear();
  }
  void TearDown() override { setDisplayDepthOverride(std::nullopt); }

  static void dot(int x, int y, ColorRef c) {
    surface(0).setColorRGB(c);
    surface(0).setPixel(x, y);
  }
  // Bit of the one-bit bitmap at (x, y), rows top to bottom: 1 white.
  static int bit(const std::vector<std::uint8_t>& bits, int W, int x, int y) {
    const int row = ((W + 7) / 8 + 1) / 2 * 2;
    return bits[static_cast<std::size_t>(y * row + x / 8)] >> (7 - x % 8) & 1;
  }
};

TEST_F(ScreenCaptureTest, DepthsLayOutRowsBottomUp) {
  dot(2, 0, rgb(10, 20, 30));  // the top row of the rectangle is the last row of the capture
  const struct {
    int depth;
    int stride;
  } cases[] = {{32, 12}, {24, 12}, {16, 8}, {8, 4}};
  for (const auto& c : cases) {
    const ScreenCapture cap = captureRect(0, 0, 2, 1, c.depth);
    ASSERT_EQ(cap.pixels.size(), static_cast<std::size_t>(2 * c.stride)) << c.depth;
    const std::uint8_t* top = cap.pixels.data() + c.stride + 2 * (c.depth / 8);
    if (c.depth >= 24) {
      EXPECT_EQ(top[0], 30) << c.depth;
      EXPECT_EQ(top[1], 20) << c.depth;
      EXPECT_EQ(top[2], 10) << c.depth;
    } else if (c.depth == 16) {
      EXPECT_EQ(top[0] | top[1] << 8, channel5(10) << 10 | channel5(20) << 5 | channel5(30));
    } else {
      EXPECT_EQ(cap.palette[4 * top[0]], 30);
      EXPECT_EQ(cap.palette[4 * top[0] + 2], 10);
    }
  }
}

TEST_F(ScreenCaptureTest, BeyondTheBufferIsBackground) {
  surface(0).setBkColorRGB(rgb(1, 2, 3));
  const ScreenCapture cap = captureRect(39, 9, 40, 9, 32);  // column 40 lies beyond
  ASSERT_EQ(cap.pixels.size(), 8u);
  EXPECT_EQ(cap.pixels[4], 3);
  EXPECT_EQ(cap.pixels[6], 1);
}

TEST_F(ScreenCaptureTest, OneBitRowsAreEvenAndEndInWhite) {
  surface(0).resize(801, 2);
  surface(0).clear();
  setDisplayDepthOverride(32);
  std::vector<std::uint8_t> bits;
  ASSERT_EQ(SCREEN2BMP1(0, 0, 800, 1, bits, kBlack), 0);
  EXPECT_EQ(IBMP1SIZE(801, 2), 204);
  ASSERT_EQ(bits.size(), 204u);
  EXPECT_EQ(bits[101], 255) << "the byte that makes the row even";
  EXPECT_EQ(bits[100], 0x80) << "the last pixel white, the unused bits 0";
}

TEST_F(ScreenCaptureTest, OnlyTheBackgroundPrintsWhite) {
  dot(0, 0, rgb(0, 0, 1));
  dot(1, 0, rgb(255, 255, 255));
  dot(2, 0, rgb(8, 8, 8));
  for (int depth : {32, 24, 16, 8}) {
    setDisplayDepthOverride(depth);
    std::vector<std::uint8_t> bits;
    ASSERT_EQ(SCREEN2BMP1(0, 0, 39, 9, bits, kBlack), 0) << depth;
    EXPECT_EQ(bit(bits, 40, 0, 0), 0) << "nearly black prints black at " << depth;
    EXPECT_EQ(bit(bits, 40, 1, 0), 0) << depth;
    EXPECT_EQ(bit(bits, 40, 3, 0), 1) << "the background prints white at " << depth;
    EXPECT_EQ(bit(bits, 40, 39, 9), 1) << depth;
  }
  setDisplayDepthOverride(16);
  std::vector<std::uint8_t> bits;
  ASSERT_EQ(SCREEN2BMP1(0, 0, 39, 9, bits, rgb(8, 8, 8)), 0);
  EXPECT_EQ(bit(bits, 40, 2, 0), 1) << "(8, 8, 8) is the pixel 1057 at 16 bits";
  EXPECT_EQ(bit(bits, 40, 3, 0), 0);
  const ScreenCapture cap = captureRect(2, 0, 2, 0, 16);
  EXPECT_EQ(cap.pixels[0] | cap.pixels[1] << 8, 1057);
}

TEST_F(ScreenCaptureTest, DepthAndPaletteFailures) {
  setDisplayDepthOverride(15);
  std::vector<std::uint8_t> bits;
  EXPECT_EQ(SCREEN2BMP1(0, 0, 39, 9, bits, kBlack), -1);
  EXPECT_EQ(PRINTSCREENMONO(0, 0, 39, 9, kBlack, 2, false), -1);
  setDisplayDepthOverride(8);
  surface(0).setBkColorRGB(rgb(255, 255, 255));
  surface(0).clear();
  dot(3, 3, rgb(255, 0, 0));
  EXPECT_EQ(SCREEN2BMP1(0, 0, 39, 9, bits, kBlack), -4) << "no black in the palette";
  EXPECT_EQ(PRINTSCREENMONO(0, 0, 39, 9, kBlack, 2, false), -4);
  EXPECT_TRUE(testmode::records(testmode::kPrint).empty()) << "no print dialog";
}

}  // namespace
}  // namespace vexa
