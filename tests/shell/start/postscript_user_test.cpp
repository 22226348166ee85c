// A new user's publication plot of the example: one peak fitted, the publication layout
// accepted with its labels, the PostScript file written in colour with the fitted function,
// and the page rendered by Ghostscript at 72 dpi. The screen and the page are kept in the
// build tree for a look; the files the test reads back lie in a scratch folder of its own.

#include "tests/started_program.h"

#include "platform/msgbox.h"
#include "tests/common/temp_dir.h"
#include "tests/pictures.h"
#include "tests/wait_bound.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vexa {
namespace {

namespace fs = std::filesystem;
constexpr double kPt = 2.8346457;

class PostScriptUser : public test::StartedProgram {
 protected:
  void SetUp() override {
    if (std::system("gs --version > /dev/null 2>&1") != 0) {
      const char* require = std::getenv("VEXA_REQUIRE_GS");
      if (require != nullptr && std::string(require) == "1") FAIL() << "Ghostscript (gs) is required but not found";
      GTEST_SKIP() << "Ghostscript (gs) not found";
    }
    StartedProgram::SetUp();
    out = scratch.path();
  }
  static void choose(int menu, int item) {
    ASSERT_TRUE(chooseMenuItem(menu, item));
    ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  }
  // The page at 72 dpi on a letter sheet: one pixel a point, y downward.
  QImage render(const fs::path& ps) {
    const fs::path png = out / "page.png";
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=png16m -r72 -dDEVICEWIDTHPOINTS=612 "
                                "-dDEVICEHEIGHTPOINTS=792 -dFIXEDMEDIA -sOutputFile='" + png.string() + "' '" +
                                ps.string() + "' > /dev/null 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0);
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(png.string())));
    test::savePicture(image, "postscript_user/page.png");
    return image;
  }
  // Pixels of the rectangle (page points, origin bottom left) for which `is` holds.
  static int count(const QImage& im, double x1, double y1, double x2, double y2,
                   const std::function<bool(QColor)>& is) {
    int n = 0;
    for (int x = static_cast<int>(std::floor(x1)); x <= static_cast<int>(std::ceil(x2)); ++x)
      for (int y = static_cast<int>(std::floor(792 - y2)); y <= static_cast<int>(std::ceil(792 - y1)); ++y)
        if (x >= 0 && y >= 0 && x < im.width() && y < im.height() && is(im.pixelColor(x, y))) ++n;
    return n;
  }
  static bool dark(QColor c) { return c.red() < 100 && c.green() < 100 && c.blue() < 100; }
  static bool blue(QColor c) { return c.blue() > 150 && c.red() < 100 && c.green() < 100; }

  test::TempDir scratch;
  fs::path out;
};

TEST_F(PostScriptUser, FittedExampleWrittenInColourAndRendered) {
  Records& r = records();
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& s = r.plotscale;
  // A double click on the 422.0 peak fits it.
  const int px = f.IX0 + static_cast<int>((422.0 - s.XLOW) * s.XSCALE);
  runOnGui([&] { deliverMouseEvent(kGraphicsUnit, kLeftDouble, 0, px, f.IWINH - f.IY0 - f.IPLOTH / 2); });
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  ASSERT_TRUE(r.peaktab.PKRESULTS);
  ASSERT_TRUE(r.curvevis.CURVESON);
  EXPECT_EQ(r.fitstate.IMODEL, 1);

  const fs::path file = out / "example.ps";
  fs::remove(file);
  dlgScript().dialog(114).click(1);
  choose(3, 7);
  EXPECT_EQ(r.publayout.IPUBSCREEN, 1);
  // Two texts dragged into place: a label over the big peak, a turned one at the left.
  const int tx = f.IX0 + static_cast<int>((422.0 - s.XLOW) * s.XSCALE), ty = f.IWINH - f.IY0 - f.IPLOTH + 40;
  testmode::pushMouse({0, kLeftDown, kKeyLeft, tx - 30, ty + 20});
  testmode::pushMouse({0, kMove, kKeyLeft, tx - 10, ty + 10});
  testmode::pushMouse({0, kMove, kKeyLeft, tx, ty});
  testmode::pushMouse({0, kLeftUp, 0, tx, ty});
  const int ux = f.IX0 + 60, uy = f.IWINH - f.IY0 - 60;
  testmode::pushMouse({0, kLeftDown, kKeyLeft, ux, uy});
  testmode::pushMouse({0, kMove, kKeyLeft, ux + 5, uy - 5});
  testmode::pushMouse({0, kLeftUp, 0, ux + 5, uy - 5});
  dlgScript().dialog(109).setText(1404, "Line a<D>1</D>").click(1378).click(1);
  dlgScript().dialog(109).setText(1404, "Background").click(1183).click(1);
  dlgScript().dialog(109).click(1025);
  choose(3, 8);
  ASSERT_EQ(r.plottexts.NTXT, 2);
  dlgScript().dialog(211).click(1415).click(1242).setText(1358, file.string()).click(1);
  choose(3, 9);
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  runOnGui([&] { test::savePicture(frameWidget()->grab().toImage(), "postscript_user/screen.png"); });
  ASSERT_TRUE(fs::exists(file));

  const QImage page = render(file);
  const PUBSETTINGS& p = r.pubsettings;
  // The page's origin lies at 36 pt, 18 pt; the frame lines where the geometry puts them.
  const double L = 36 + (p.PSX0 - p.PSFRAME) * kPt, B = 18 + (p.PSY0 - p.PSFRAME) * kPt;
  const double R = 36 + (p.PSX0 + p.PSAREAW + p.PSFRAME) * kPt, T = 18 + (p.PSY0 + p.PSAREAH + p.PSFRAME) * kPt;
  EXPECT_GT(count(page, L - 1, B + 20, L + 1, T - 20, dark), (T - B - 40) * 0.9) << "left frame line";
  EXPECT_GT(count(page, L + 20, B - 1, R - 20, B + 1, dark), (R - L - 40) * 0.9) << "bottom frame line";
  EXPECT_GT(count(page, R - 1, B + 20, R + 1, T - 20, dark), (T - B - 40) * 0.9) << "right frame line";
  // Data blue and fit black at the peak.
  const double peak = 36 + (p.PSX0 + (422.0 - s.XLOW) * p.PSXSCALE) * kPt;
  const double y0 = 18 + p.PSY0 * kPt, yt = 18 + (p.PSY0 + p.PSAREAH) * kPt;
  EXPECT_GT(count(page, peak - 3, y0 + 1, peak + 3, yt, blue), 10);
  EXPECT_GT(count(page, peak - 3, y0 + 1, peak + 3, yt, dark), 3);
  // X numerals below the frame and the label below them.
  const double n = p.IPSNUMSIZE * 0.6, l = p.IPSLABSIZE * 0.6;
  EXPECT_GT(count(page, L, B - 2 * n - 2, R, B - 2 * n + n + 2, dark), 20) << "numerals";
  const double labelY = B - 2 * l - 2 * n;
  EXPECT_GT(count(page, (L + R) / 2 - 60, labelY - 2, (L + R) / 2 + 60, labelY + l + 2, dark), 20) << "label";
  std::ifstream in(file, std::ios::binary);
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  EXPECT_NE(text.find("(Wavelength / \xC5!)"), std::string::npos);
  EXPECT_NE(text.find("(Line a<D>1</D>!)"), std::string::npos);
  EXPECT_NE(text.find("(Background!)"), std::string::npos);
}

TEST_F(PostScriptUser, ATargetUnderARegularFileGivesOneMessageAndNoFile) {
  const fs::path regular = out / "regular";
  std::ofstream(regular) << "x";
  const fs::path file = regular / "plot.ps";
  dlgScript().dialog(114).click(1);
  choose(3, 7);
  dlgScript().dialog(211).setText(1358, file.string()).click(1);
  choose(3, 9);
  const auto boxes = testmode::records(testmode::kBox);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_NE(boxes[0].text.find(file.string()), std::string::npos) << boxes[0].text;
  EXPECT_FALSE(fs::exists(file));
  fs::remove(regular);
}

}  // namespace
}  // namespace vexa
