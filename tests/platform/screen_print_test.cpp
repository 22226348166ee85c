// Printing into PDF files: the graphics window black on white across a landscape page, the
// active window through the runtime's print command, and the page geometry.

#include "platform/file_dialogs.h"
#include "platform/gui.h"
#include "platform/screen.h"
#include "platform/screen_capture.h"
#include "platform/screen_print.h"

#include "common/write_seam.h"
#include "fixture.h"
#include "tests/common/temp_dir.h"
#include "tests/pdf_pages.h"

#include <QDir>

#include <sys/resource.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>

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

std::vector<std::string> sortedEntries(const test::TempDir& dir) {
  auto names = dir.entries();
  std::sort(names.begin(), names.end());
  return names;
}

// Scratch files of prints left in the temporary folder.
int printScratchFiles() {
  return static_cast<int>(QDir(QDir::tempPath()).entryList({"vexa-print-*"}, QDir::Files).size());
}

// A temporary folder of the test's own while it lives: test programs run side by side share the
// build tree's, where another program's print may leave its scratch file for a moment.
class OwnTempFolder {
 public:
  OwnTempFolder() : before_(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "") {
    ::setenv("TMPDIR", dir_.path().c_str(), 1);
  }
  ~OwnTempFolder() { ::setenv("TMPDIR", before_.c_str(), 1); }
  OwnTempFolder(const OwnTempFolder&) = delete;
  OwnTempFolder& operator=(const OwnTempFolder&) = delete;

 private:
  test::TempDir dir_;
  std::string before_;
};

// A print into a file that fails leaves the old file byte for byte, no temporary file beside
// it or elsewhere, and says why, naming the file.
TEST_F(ScreenPrintTest, AFailedPrintIntoAFileKeepsTheOldFileAndSaysWhy) {
  blackPlot();
  const std::string old = "%PDF-1.4\nthe old print\n%%EOF\n";
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const struct Case {
    const char* what;
    const char* name;  // of the target, in a folder of its own
    std::function<void()> cut;
    int status;
    const char* reason;
  } cases[] = {
      {"a folder that is a file", "blocker/plot.pdf", [] {}, 6, "Not a directory"},
      {"the write cut part-way, the disk full", "plot.pdf",
       [] {
         writeFault() = [](std::string_view bytes) -> std::optional<WriteFault> {
           return WriteFault{bytes.size() / 2, ENOSPC};
         };
       },
       8, "No space left on device"},
      {"the printer's own write cut by a size limit", "plot.pdf",
       [&] {
         rlimit small = saved;
         small.rlim_cur = 300;
         ::setrlimit(RLIMIT_FSIZE, &small);
       },
       8, "the printer"},
  };
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  const OwnTempFolder ownTemp;
  const int scratchBefore = printScratchFiles();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::TempDir dir;
    dir.write("blocker", "not a folder");
    const std::string target = dir.file(c.name);
    if (c.status != 6) dir.write(c.name, old);
    const auto entries = sortedEntries(dir);
    testmode::pushAnswer(testmode::kPrint, pdf(target));
    c.cut();
    const int status = PRINTSCREENMONO(1, 1, 600, 400, kBlack, 2, false);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    writeFault() = nullptr;
    EXPECT_EQ(status, c.status);
    EXPECT_NE(printFailureReason().find(target), std::string::npos) << printFailureReason();
    EXPECT_NE(printFailureReason().find(c.reason), std::string::npos) << printFailureReason();
    if (c.status != 6) {
      EXPECT_TRUE(test::readAll(target) == old) << "the old file was replaced";
    }
    EXPECT_EQ(test::readAll(dir.file("blocker")), "not a folder");
    EXPECT_EQ(sortedEntries(dir), entries);
    EXPECT_EQ(printScratchFiles(), scratchBefore);
  }
  std::signal(SIGXFSZ, previousHandler);

  // The print of the active window says the same in its box.
  test::TempDir dir;
  const std::string target = dir.write("window.pdf", old);
  ASSERT_TRUE(openUnit(kGraphicsUnit, UnitKind::Graphics));
  ASSERT_TRUE(activateUnit(kGraphicsUnit));
  testmode::pushAnswer(testmode::kPrint, pdf(target));
  writeFault() = [](std::string_view bytes) -> std::optional<WriteFault> {
    return WriteFault{bytes.size() / 2, ENOSPC};
  };
  printActiveWindow();
  const bool shown = waitOnGui([] { return !testmode::records(testmode::kBox).empty(); }, 5000);
  writeFault() = nullptr;
  ASSERT_TRUE(shown);
  const auto box = testmode::records(testmode::kBox).back();
  EXPECT_EQ(box.caption, "Printing Error ");
  EXPECT_NE(box.text.find("Cannot write " + target + ": No space left on device"), std::string::npos) << box.text;
  EXPECT_TRUE(test::readAll(target) == old) << "the old file was replaced";
  EXPECT_EQ(dir.entries(), std::vector<std::string>{"window.pdf"});
  EXPECT_EQ(printScratchFiles(), scratchBefore);
}

}  // namespace
}  // namespace vexa
