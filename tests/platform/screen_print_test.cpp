// Printing into PDF files: the graphics window black on white across a landscape page, the
// active window through the runtime's print command, and the page geometry.

#include "platform/file_dialogs.h"
#include "platform/gui.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "platform/screen_print.h"

#include "fixture.h"
#include "tests/pdf_pages.h"

#include <filesystem>

namespace vexa {
namespace {

constexpr ColorRef kBlack = rgb(0, 0, 0);
constexpr int kDpi = 100;

double px(double mm) { return mm / 25.4 * kDpi; }

bool dark(QRgb p) { return qGray(p) < 128; }

class ScreenPrintTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    ScreenMetrics m;
    m.width = 1200;
    m.height = 1000;
    setScreenMetricsOverride(m);
    setDisplayDepthOverride(32);
  }
  void TearDown() override {
    setScreenMetricsOverride(std::nullopt);
    setDisplayDepthOverride(std::nullopt);
  }
  // A black 600 x 400 plot: a white frame one pixel inside its edge and coloured curves.
  static void blackPlot() {
    Surface& s = surface(0);
    s.resize(600, 400);
    s.setBkColorRGB(kBlack);
    s.clear();
    s.setColorRGB(rgb(255, 255, 255));
    s.rectangle(false, 1, 1, 599, 399);
    s.setColorRGB(rgb(255, 0, 0));
    s.moveTo(50, 350);
    s.lineTo(550, 50);
    s.setColorRGB(rgb(0, 255, 0));
    s.moveTo(50, 200);
    s.lineTo(550, 200);
  }
  static PrintToPdf pdf(const std::string& path) {
    PrintToPdf p;
    p.path = path;
    p.dpi = kDpi;
    p.marginMm = 10.0;
    return p;
  }
};

TEST(PrintedSize, WidthFollowsTheScreenHeightFitsThePage) {
  const struct {
    const char* name;
    int OX;
    int DW;
    int DH;
  } cases[] = {{"no offset: the height 3281 cut to 3000", 0, 4800, 3000},
               {"an offset of 100 narrows the width", 100, 4600, 3000}};
  for (const auto& c : cases) {
    const PrintedSize s = printedSize(1024, 700, 1024, c.OX, 0, 4800, 3000);
    EXPECT_EQ(s.DW, c.DW) << c.name;
    EXPECT_EQ(s.DH, c.DH) << c.name;
  }
}

TEST_F(ScreenPrintTest, BlackPlotPrintsBlackOnWhiteAcrossALandscapePage) {
  VEXA_NEED_POPPLER();
  blackPlot();
  const std::string file = test::printFile("mono.pdf");
  testmode::pushAnswer(testmode::kPrint, pdf(file));  // portrait chosen; landscape asked for
  // As "Print Screen" asks: from (1, 1) to the window's width and height.
  ASSERT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), 0);
  const QImage page = test::renderPage(file, kDpi);
  ASSERT_FALSE(page.isNull());
  EXPECT_NEAR(page.width(), px(297), 1.5) << "landscape";
  EXPECT_NEAR(page.height(), px(210), 1.5);
  // The frame at window pixels 1 and 599 is the bitmap's first and 599th column.
  const double OX = px(10), OY = px(10), PW = px(277);
  const double DW = std::floor(600 * std::floor(PW) / 1200), DH = std::floor(DW * 400 / 600);
  QRect ink;
  for (int y = 0; y < page.height(); ++y)
    for (int x = 0; x < page.width(); ++x)
      if (dark(page.pixel(x, y))) ink |= QRect(x, y, 1, 1);
  // Within a pixel or two: the renderer rounds the image's placement to whole pixels.
  EXPECT_NEAR(ink.left(), OX, 2.0);
  EXPECT_NEAR(ink.top(), OY, 2.0);
  EXPECT_NEAR(ink.right() + 1, OX + DW * 599 / 600, 2.0);
  EXPECT_NEAR(ink.bottom() + 1, OY + DH * 399 / 400, 2.0);
  // The screen's black is white paper; the green curve along y = 200 prints black.
  const int cy = static_cast<int>(OY + DH * 199.5 / 400);
  EXPECT_FALSE(dark(page.pixel(static_cast<int>(OX + DW / 4), static_cast<int>(OY + DH / 8))));
  int black = 0;
  for (int x = static_cast<int>(OX + DW * 0.1); x < OX + DW * 0.9; ++x)
    black += dark(page.pixel(x, cy)) || dark(page.pixel(x, cy + 1)) || dark(page.pixel(x, cy - 1));
  EXPECT_GT(black, DW * 0.75) << "the curve";
}

TEST_F(ScreenPrintTest, CancelPrintsNothing) {
  blackPlot();
  testmode::pushAnswer(testmode::kPrint, false);
  EXPECT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), 1);
  EXPECT_EQ(testmode::records(testmode::kPrint).size(), 1u);
}

TEST_F(ScreenPrintTest, AFileThatCannotBeMadeIsAFailedStart) {
  blackPlot();
  const std::string blocker = test::printFile("regular");
  { std::ofstream(blocker) << "x"; }
  testmode::pushAnswer(testmode::kPrint, pdf(blocker + "/under.pdf"));
  EXPECT_EQ(PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false), 6);
}

// The runtime's print command: a white plot keeps its colours; a text window prints its lines.
TEST_F(ScreenPrintTest, ActiveWindowsPrintAsTheyShow) {
  VEXA_NEED_POPPLER();
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  Surface& s = surface(0);
  s.resize(300, 200);
  s.setBkColorRGB(rgb(255, 255, 255));
  s.clear();
  s.setColorRGB(rgb(255, 0, 0));
  s.rectangle(true, 100, 50, 200, 150);
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  const std::string plot = test::printFile("plot.pdf");
  testmode::pushAnswer(testmode::kPrint, pdf(plot));
  printActiveWindow();
  ASSERT_TRUE(waitOnGui([&] { return std::filesystem::exists(plot); }, 5000));
  const QImage page = test::renderPage(plot, kDpi);
  ASSERT_FALSE(page.isNull());
  // 300 x 200 scaled to the 190 mm width: the red square's middle.
  const double scale = px(190) / 300;
  const QRgb mid = page.pixel(static_cast<int>(px(10) + 150 * scale), static_cast<int>(px(10) + 100 * scale));
  EXPECT_GT(qRed(mid), 200);
  EXPECT_LT(qGreen(mid), 60);

  ASSERT_TRUE(openUnit(kResultUnit, UnitKind::Text));
  setUnitTitle(kResultUnit, "Total Fit Result");
  Surface& t = surface(kResultUnit);
  t.setTextPosition(1, 1);
  t.outText("Peak   Position");
  t.setTextPosition(2, 1);
  t.outText("   1   4861.33");
  ASSERT_TRUE(activateUnit(kResultUnit));
  EXPECT_EQ(unitTextLines(kResultUnit), (std::vector<std::string>{"Peak   Position", "   1   4861.33"}));
  const std::string text = test::printFile("text.pdf");
  testmode::pushAnswer(testmode::kPrint, pdf(text));
  printActiveWindow();
  ASSERT_TRUE(waitOnGui([&] { return std::filesystem::exists(text); }, 5000));
  const std::string printed = test::pdfText(text);
  EXPECT_NE(printed.find("Peak   Position"), std::string::npos) << printed;
  EXPECT_NE(printed.find("1   4861.33"), std::string::npos) << printed;
  closeUnit(kResultUnit);
}

}  // namespace
}  // namespace vexa
