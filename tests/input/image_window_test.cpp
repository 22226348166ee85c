// The image window as the user sees it: the grey picture at its place with the band
// marked in red, Info, Binning with the mouse, Lin/Log, Save, and Close back to the row
// dialog, all through "Show Image".

#include "image_session.h"

#include <QImage>

#include <filesystem>
#include <functional>

#include "common/colscheme.h"
#include "platform/mouse.h"
#include "platform/surface.h"
#include "tests/wait_bound.h"

namespace vexa::test {
namespace {

constexpr int kRowDialog = 170;
constexpr int kImageDialog = 187;
// A 101 x 50 image in the 800 x 592 window: m = 20, left = 349, the picture at (350, 21).
constexpr int kLeft = 349;
constexpr int kM = 20;

ColorRef red() { return static_cast<ColorRef>(COLORTAB(4)); }

class ImageWindowTest : public ImageSession {
 protected:
  void SetUp() override {
    ImageSession::SetUp();
    records().inputchoice.IFORM = 9;
    records().inputchoice.DATAFILE = spe("run.spe", 101, 50, [](int c, int r) { return c + 3 * r; });
  }
  void window(std::function<void(FakeDlgBackend&, DLGREC&)> a) { fake.answer(kImageDialog, std::move(a)); }
  static void mouse(int event, int keystate, int x, int y) { testmode::pushMouse({0, event, keystate, x, y}); }
  static bool redRow(int y) {
    for (int x = kLeft + 1; x <= kLeft + 101; ++x)
      if (surface(0).getPixel(x, y) != red()) return false;
    return true;
  }
};

TEST_F(ImageWindowTest, ShowInfoBinningSaveAndClose) {
  fake.answer(kRowDialog, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1296); });
  window([](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Image");
    EXPECT_EQ(f.control(d, 1297).text, "Log");
    Surface& s = surface(0);
    EXPECT_EQ(s.getPixel(kLeft + 1, kM + 1), rgb(0, 0, 0)) << "the smallest pixel, image (1, 1), at the top left";
    EXPECT_EQ(s.getPixel(kLeft + 101, kM + 50), rgb(255, 255, 255)) << "the largest at the bottom right";
    EXPECT_EQ(s.getPixel(kLeft, kM + 1), rgb(255, 255, 255)) << "white background beside it";
    EXPECT_TRUE(redRow(kM + 20)) << "rows 20 and 30 marked";
    EXPECT_TRUE(redRow(kM + 30));
    EXPECT_FALSE(redRow(kM + 21));
    mouse(kLeftDown, kKeyLeft, kLeft, kM + 1);  // outside: ignored
    mouse(kLeftDown, kKeyLeft, kLeft + 1, kM + 1);
    mouse(kRightDown, kKeyRight, 10, 10);
    f.click(d, 1298);
  });
  window([](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(surface(0).textRow(1).substr(0, 32), "COL:   1 ROW:   1 I:      4     ");
    EXPECT_EQ(testmode::pendingMouse(), 0u);
    mouse(kLeftDown, kKeyLeft, kLeft + 10, 5);  // above the picture: ignored
    mouse(kLeftDown, kKeyLeft, kLeft + 10, kM + 11);
    mouse(kMove, kKeyLeft, kLeft + 10, kM + 16);
    mouse(kMove, kKeyLeft, kLeft + 10, kM + 21);
    mouse(kLeftUp, 0, kLeft + 10, kM + 21);
    f.click(d, 1303);
  });
  const std::string saved = (dir / "picture.bmp").string();
  formatsUi().fileDialog = [&](const FileDialogRequest& r) -> std::optional<std::string> {
    EXPECT_EQ(r.name, (dir / "run.bmp").string());
    return saved;
  };
  window([](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(records().imgstate.IROW1, 11);
    EXPECT_EQ(records().imgstate.IROW2, 21);
    EXPECT_TRUE(redRow(kM + 11)) << "the new band";
    EXPECT_TRUE(redRow(kM + 21));
    EXPECT_FALSE(redRow(kM + 30)) << "the old marks gone";
    EXPECT_FALSE(redRow(kM + 20));
    f.click(d, 1301);
  });
  window([&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(std::filesystem::file_size(saved), 6278u);
    QImage q;
    EXPECT_TRUE(q.load(QString::fromStdString(saved)));
    EXPECT_EQ(q.size(), QSize(101, 50));
    // The file is the picture without the marks: grey everywhere, the screen's pixels off the marks.
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 101; ++x) {
        const QRgb p = q.pixel(x, y);
        EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << ", " << y;
        if (y + 1 != 11 && y + 1 != 21) {
          EXPECT_EQ(p & 0xFFFFFF, toQColor(surface(0).getPixel(kLeft + 1 + x, kM + 1 + y)).rgb() & 0xFFFFFF)
              << x << ", " << y;
        }
      }
    f.pressEsc(d);
  });
  std::string row1, row2;
  fake.answer(kRowDialog, [&](FakeDlgBackend& f, DLGREC& d) {
    row1 = f.control(d, 1274).text;
    row2 = f.control(d, 1275).text;
    f.click(d, 1);
  });
  ZORNIK(5);
  EXPECT_EQ(row1, "    11");
  EXPECT_EQ(row2, "    21");
  ASSERT_EQ(records().dataset.NDATA, 101);
  double sum = 0;
  for (int r = 11; r <= 21; ++r) sum += 1 + 3 * r;
  EXPECT_EQ(records().dataset.IDATA(1), sum) << "the held pixels, the band chosen with the mouse";
  EXPECT_EQ(surface(0).bkColorRGB(), static_cast<ColorRef>(COLORTAB(2))) << "black again after Close";
  EXPECT_TRUE(fake.unanswered.empty()) << (fake.unanswered.empty() ? 0 : fake.unanswered[0]);
}

TEST_F(ImageWindowTest, LogScaleAndLinAgain) {
  fake.answer(kRowDialog, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1296); });
  window([](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1297); });
  window([](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1297).text, "Lin");
    EXPECT_TRUE(records().imgstate.LOGDISP);
    // Halfway in ln between 4 and 251 lies about 31.7: the log scale lifts the dark end.
    const QColor mid = toQColor(surface(0).getPixel(kLeft + 28, kM + 1));
    EXPECT_GT(mid.red(), 100);
    f.click(d, 1299);
  });
  fake.answer(kRowDialog, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_FALSE(records().imgstate.LOGDISP) << "cleared at each showing of the row dialog";
    f.click(d, 2);
  });
  ZORNIK(5);
  EXPECT_TRUE(records().inputchoice.NEWDATA);
}

TEST_F(ImageWindowTest, MouseWaitEndingAtShutdownGivesUp) {
  testmode::setWaitLimitMs(50);  // no mouse event must come
  fake.answer(kRowDialog, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1296); });
  window([](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1303); });  // no mouse events come
  ZORNIK(5);
  EXPECT_TRUE(records().inputchoice.NEWDATA);
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDown)) << "MOUSECB1 registered again";
  EXPECT_FALSE(records().menustate.MENUSBUSY);
  testmode::setWaitLimitMs(kMustHappenMs);
}

}  // namespace
}  // namespace vexa::test
