#include "shell/window_setup.h"

#include "fixture.h"

namespace vexa {
namespace {

struct Case {
  const char* what;
  int SW, SH;
  QRect work;
  int charW, rowH, cols, winW, rows, winH, frameW, frameH;
};

ScreenMetrics screen(int SW, int SH, QRect work) {
  ScreenMetrics s = test::referenceScreen();
  s.width = SW;
  s.height = SH;
  s.workArea = work;
  return s;
}

TEST(WindowLayout, FitsTheWindowsToTheScreen) {
  const Case cases[] = {
      {"task bar at the bottom", 1280, 1024, {0, 0, 1280, 994}, 8, 16, 158, 1264, 57, 912, 1272,
       954},
      {"600 lines: small cell", 800, 600, {0, 0, 800, 570}, 7, 14, 112, 784, 34, 476, 793, 518},
      {"768 lines: small cell", 1024, 768, {0, 0, 1024, 738}, 7, 14, 144, 1008, 46, 644, 1017, 686},
      {"720 lines: large cell", 1280, 720, {0, 0, 1280, 690}, 8, 16, 158, 1264, 38, 608, 1272, 650},
      {"wide screen loses two cells", 1920, 1080, {0, 0, 1920, 1050}, 8, 16, 237, 1896, 60, 960,
       1904, 1002},
      {"side task bar, 2 pixels left", 1280, 1024, {70, 0, 1210, 1024}, 8, 16, 150, 1200, 58, 928,
       1204, 970},
      {"side task bar, 6 pixels left", 1280, 1024, {66, 0, 1214, 1024}, 8, 16, 151, 1208, 58, 928,
       1212, 970},
  };
  for (const Case& c : cases) {
    const WindowLayout l = windowLayout(screen(c.SW, c.SH, c.work));
    EXPECT_FALSE(l.screenTooSmall) << c.what;
    EXPECT_EQ(l.ICHARW, c.charW) << c.what;
    EXPECT_EQ(l.IROWH, c.rowH) << c.what;
    EXPECT_EQ(l.IFONTSZ, (c.charW << 16) | c.rowH) << c.what;
    EXPECT_EQ(l.ICOLS, c.cols) << c.what;
    EXPECT_EQ(l.IWINWPX, c.winW) << c.what;
    EXPECT_EQ(l.IROWS, c.rows) << c.what;
    EXPECT_EQ(l.IWINHPX, c.winH) << c.what;
    EXPECT_EQ(l.frameWidth, c.frameW) << c.what;
    EXPECT_EQ(l.frameHeight, c.frameH) << c.what;
    EXPECT_EQ(l.frameX, c.work.left()) << c.what;
    EXPECT_EQ(l.frameY, c.work.top()) << c.what;
  }
}

TEST(WindowLayout, RefusesScreensLowerThan600) {
  EXPECT_TRUE(windowLayout(screen(800, 599, {0, 0, 800, 569})).screenTooSmall);
  EXPECT_FALSE(windowLayout(screen(800, 600, {0, 0, 800, 570})).screenTooSmall);
}

TEST(WindowLayout, SmallCaptionFontPicksTheSmallLayouts) {
  ScreenMetrics s = test::referenceScreen();
  s.captionFontHeight = 10;
  EXPECT_EQ(windowLayout(s).SMALLFONT, 1);
  s.captionFontHeight = -10;
  EXPECT_EQ(windowLayout(s).SMALLFONT, 1);
  s.captionFontHeight = 11;
  EXPECT_EQ(windowLayout(s).SMALLFONT, 0);
}

// A frame shown full screen has no title bar or border: the layout reckons neither. The rows
// given up, by hand: a kiosk desktop's 1280 x 1024 and 1920 x 1080 outputs with title bars of 24,
// a menu bar of 19 and borders of 4. Full screen at 1280 x 1024, 1024 - 19 = 1005 for the frame
// and 1005 - 28 - 32 = 945 for the graphics window: 59 rows and 1 pixel given up, where a frame
// with a title bar and border has 1024 - 19 - 24 - 8 = 973, and 913 for 57 rows. At 1920 x 1080,
// 2 more are given up: 1059 and 999 for 62 rows, against 1027 and 967 for 60.
TEST(WindowLayout, AFullScreenFrameIsLaidOutWithoutTitleBarAndBorder) {
  const struct {
    int width, height;
    bool fullScreen;
    int rows, winh, frameHeight;
  } cases[] = {
      {1280, 1024, true, 59, 944, 1004},
      {1280, 1024, false, 57, 912, 972},
      {1920, 1080, true, 62, 992, 1052},
      {1920, 1080, false, 60, 960, 1020},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) +
                 (c.fullScreen ? ", full screen" : ", with title bar"));
    ScreenMetrics s;
    s.width = c.width;
    s.height = c.height;
    s.workArea = QRect(0, 0, c.width, c.height);
    s.border = 4;
    s.caption = 24;
    s.menu = 19;
    s.captionFontHeight = 13;
    s.frameUndecorated = c.fullScreen;
    const WindowLayout l = windowLayout(s);
    EXPECT_EQ(l.IROWS, c.rows);
    EXPECT_EQ(l.IWINHPX, c.winh);
    EXPECT_EQ(l.frameHeight, c.frameHeight);
  }
}

}  // namespace
}  // namespace vexa
