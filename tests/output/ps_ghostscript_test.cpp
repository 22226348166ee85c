#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include <array>
#include <cstdio>
#include <cstring>
#include <cstdlib>
#include <vector>

#include "output/ps_dash.h"
#include "output/ps_number.h"
#include "output/ps_text.h"
#include "ps_test_util.h"

namespace vexa {
namespace {

struct GsRun {
  int status = -1;
  std::string output;
};

class PsGhostscriptTest : public test::PsTest {
 protected:
  void SetUp() override {
    test::PsTest::SetUp();
    if (std::system("gs --version > /dev/null 2>&1") != 0) {
      const char* require = std::getenv("VEXA_REQUIRE_GS");
      if (require != nullptr && std::string(require) == "1") {
        FAIL() << "Ghostscript (gs) is required but not found";
      }
      GTEST_SKIP() << "Ghostscript (gs) not found";
    }
  }

  // Runs gs on `files`, a list of quoted paths.
  GsRun gs(const std::string& device, const std::string& files, const std::string& extra = "") {
    const auto log = path("gs.log").string();
    const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=" + device + " " + extra +
                                " " + files + " > '" + log + "' 2>&1";
    GsRun run;
    run.status = std::system(command.c_str());
    run.output = test::readFile(log);
    return run;
  }

  // Renders `file` as a letter page at 72 dpi: one pixel a point.
  QImage render(const std::filesystem::path& file) {
    auto png = file;
    png += ".png";
    const GsRun run = gs("png16m", "'" + file.string() + "'",
                         "-r72 -dDEVICEWIDTHPOINTS=612 -dDEVICEHEIGHTPOINTS=792 -dFIXEDMEDIA "
                         "-sOutputFile='" + png.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    QImage image;
    EXPECT_TRUE(image.load(QString::fromStdString(png.string())));
    return image;
  }

  // The bounding box of what the page paints, in points as %%BoundingBox gives
  // it: left, bottom, right, top. (The bbox device also counts the unpainted
  // single-point path that the page set-up strokes at 18 18.)
  std::array<int, 4> paintedBox(const std::string& name, const std::function<void()>& draw) {
    writeFile(name, draw);
    const QImage image = render(path(name));
    std::array<int, 4> box{image.width(), image.height(), -1, -1};
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        if ((image.pixel(x, y) & 0xffffff) == 0xffffff) continue;
        box[0] = std::min(box[0], x);
        box[2] = std::max(box[2], x + 1);
        box[1] = std::min(box[1], image.height() - 1 - y);
        box[3] = std::max(box[3], image.height() - y);
      }
    }
    return box;
  }
};

void markup(const char* text) {
  SETFNT(33);
  SRENDER(1, 1, 12 * 0.6f / 2.8346457f, text, 0, static_cast<int>(std::strlen(text)), 0);
}

TEST_F(PsGhostscriptTest, FilesRenderWithoutError) {
  struct Case {
    std::string what;
    std::function<void()> draw;
    bool portrait = true;
  };
  std::vector<Case> cases = {
      {"portrait", [] { QUVNUM(10, 10, 4, 1.5f, 0, 1, 0); }},
      {"landscape", [] { QUVNUM(10, 10, 4, 1.5f, 30, 1, 1); }, false},
      {"superscript", [] { markup("x<U>2</U>"); }},
      {"stacked indices", [] { markup("x<H><U>2</U><D>i</D></H>y"); }},
      {"greek", [] { markup("<G>l</G>"); }},
      {"unbalanced closing tag", [] { markup("</U>"); }},
      {"lower-case tag", [] { markup("<g>"); }},
      {"text ended by !", [] { markup("a!b"); }},
      {"lone parenthesis", [] { markup("("); }},
      {"symbols", [] { QUVSYM(10, 10, 4, "a(b\\", 45, 4, 1); QUVSYM(999, 999, 4, "", 0, -999, 0, 245); }},
      {"zero dash lengths",
       [] {
         const std::vector<float> x{0, 50, 50}, y{0, 0, 50};
         DSHCRV(x, y, 0, 0, 0.5f);
       }},
      {"coordinate of 12000 pt",
       [] {
         YRPLOT(0, 0, 3);
         YRPLOT(12000 / 2.8346457f, 12000 / 2.8346457f, 2);
         CIRCLE(-400, -400, 5, false);
       }},
  };
  for (int font = 1; font <= 35; ++font) {
    cases.push_back({"font " + std::to_string(font), [font] {
                       SETFNT(font);
                       SRENDER(1, 1, 4, "Vexa \xe9\xe8\xfc <G>a</G>", 0, 17, 0);
                       QUVNUM(10, 10, 4, -3.25f, 0, 2, 0);
                     }});
  }
  std::string files;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const std::string name = "case" + std::to_string(i) + ".ps";
    writeFile(name, cases[i].draw, cases[i].portrait);
    files += " '" + path(name).string() + "'";
  }
  // One interpreter for all files is quick; a failure is then traced file by file.
  const GsRun all = gs("nullpage", files);
  if (all.status == 0 && all.output.find("Error") == std::string::npos) return;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const GsRun run = gs("nullpage", "'" + path("case" + std::to_string(i) + ".ps").string() + "'");
    EXPECT_EQ(run.status, 0) << cases[i].what << "\n" << run.output;
    EXPECT_EQ(run.output.find("Error"), std::string::npos) << cases[i].what << "\n" << run.output;
  }
  ADD_FAILURE() << all.output;
}

TEST_F(PsGhostscriptTest, ClosedRectangleBox) {
  const auto box = paintedBox("rect.ps", [] {
    const std::vector<float> x{0, 100, 100, 0}, y{0, 0, 60, 60};
    DRWCRV(x, y, 0.0f, true);
  });
  const std::array<int, 4> expected{35, 17, 320, 189};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(box[i], expected[i], 1) << i;

  // The bbox device agrees, but also counts the unpainted points that the page
  // set-up strokes along y = 18 from x = 18 to 36.
  const GsRun run = gs("bbox", "'" + path("rect.ps").string() + "'");
  ASSERT_EQ(run.status, 0) << run.output;
  std::array<int, 4> device{};
  const auto at = run.output.find("%%BoundingBox:");
  ASSERT_NE(at, std::string::npos) << run.output;
  ASSERT_EQ(std::sscanf(run.output.c_str() + at, "%%%%BoundingBox: %d %d %d %d", &device[0],
                        &device[1], &device[2], &device[3]),
            4)
      << run.output;
  const std::array<int, 4> withSetUp{17, 17, 320, 189};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_NEAR(device[i], withSetUp[i], 1) << i;
}

TEST_F(PsGhostscriptTest, SuperscriptsRiseAndSubscriptsSink) {
  const auto plain = paintedBox("plain.ps", [] { markup("x2"); });
  const auto up = paintedBox("up.ps", [] { markup("x<U>2</U>"); });
  const auto down = paintedBox("down.ps", [] { markup("x<D>2</D>"); });
  EXPECT_GT(up[3], plain[3]);
  EXPECT_LT(down[1], plain[1]);
}

TEST_F(PsGhostscriptTest, SmallPlotPixels) {
  writeFile("plot.ps", [] {
    SETCOLR(1, 0, 0);
    CIRCLE(50, 50, 10, true);
    SETCOLR(0, 0, 0);
    const std::vector<float> x{10, 110}, y{100, 100};
    DRWCRV(x, y, 2.0f, false);
    const std::vector<float> dx{0, 150}, dy{150, 150};
    DSHCRV(dx, dy, 10, 10, 1.0f);
    SETFNT(33);
    SRENDER(4, 8, 24 * 0.6f / 2.8346457f, "x<H><U>2</U><D>i</D></H>y <G>abl</G> E<U>2</U>", 0, 46, 0);
    QUVNUM(120, 100, 5, 12.345f, 0, 2, 0);
  });
  const QImage image = render(path("plot.ps"));
  ASSERT_EQ(image.width(), 612);
  ASSERT_EQ(image.height(), 792);
  struct Pixel {
    const char* what;
    int x, y;
    QRgb colour;
  };
  const Pixel pixels[] = {
      {"filled circle", 177, 632, qRgb(255, 0, 0)},
      {"wide line", 177, 490, qRgb(0, 0, 0)},
      {"dash", 50, 349, qRgb(0, 0, 0)},
      {"gap", 78, 349, qRgb(255, 255, 255)},
      {"far from the drawing", 550, 100, qRgb(255, 255, 255)},
  };
  for (const Pixel& p : pixels) {
    EXPECT_EQ(image.pixel(p.x, p.y) & 0xffffff, p.colour & 0xffffff) << p.what;
  }
}

}  // namespace
}  // namespace vexa
