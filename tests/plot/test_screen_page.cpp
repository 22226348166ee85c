// One publication layout on the screen and on the page: the same numerals at the same
// fractions of the plot area, and the texts' anchors likewise.

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "output/ps_pen.h"
#include "plot/pen.h"
#include "plot/plot_texts.h"
#include "plot/ps_plot.h"
#include "plot/ps_settings.h"
#include "plot/pub_frame.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

namespace fs = std::filesystem;

class ScreenAndPage : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    Records& r = records();
    r.publayout.IPUBSCREEN = 1;
    PLOTFRAME& f = r.plotframe;
    f.IX0 = 300;
    f.IY0 = 100;
    f.IPLOTW = 800;
    f.IPLOTH = 600;
    PUBLAYOUT& pl = r.publayout;
    pl.NAXES = 4;
    pl.NXTICKS = 4;
    pl.NXNUMEVERY = 2;
    pl.NXDEC = 1;
    pl.NXLABEL = pl.NYLABEL = 1;
    pl.XLABEL = "X<U>2</U>";
    PLOTSCALE& ps = r.plotscale;
    ps.XLOW = 400.0;
    ps.XHIGH = 440.0;
    ps.XSCALE = 800.0 / 40.0;
    ps.YLOW = 0.0;
    ps.YHIGH = 100.0;
    ps.YSCALE = 6.0;
    r.xcal.XCALDEG = -1;
    dir = fs::path(VEXA_PICTURE_DIR) / "screen_page" /
          (std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::create_directories(dir);
    r.pubsettings.PSFILE = (dir / "plot.ps").string();
  }
  void TearDown() override {
    YRPLOT(0, 0, 999);
    fs::remove_all(dir);
    PlotTest::TearDown();
  }
  // The X numerals on the screen, left to right.
  std::vector<std::string> screenNumerals() {
    drawPubFrame();
    std::vector<std::pair<int, std::string>> found;
    const int bottom = 912 - (100 - 16);
    for (const Op& o : canvas->of("text"))
      if (o.pts[0].y > bottom && o.rotation == 0 && o.text.find("T'Courier'H20") != std::string::npos)
        found.push_back({o.pts[0].x, o.text.substr(0, o.text.find('@'))});
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    for (const auto& [x, s] : found) out.push_back(s);
    return out;
  }
  // The page's lines once both passes ran.
  std::vector<std::string> page() {
    Records& r = records();
    psArea(r.pubsettings, r.publayout, r.plotscale.YLOW, stackTop());
    EXPECT_EQ(PS_PLOT(1), "");
    PS_PLOT(2);
    EXPECT_TRUE(YRPLOT(0, 0, 999).ok());
    std::ifstream in(dir / "plot.ps", std::ios::binary);
    std::vector<std::string> out;
    for (std::string l; std::getline(in, l);) out.push_back(l);
    return out;
  }
  // The numerals of the page's bottom axis, in the order written.
  static std::vector<std::string> pageNumerals(const std::vector<std::string>& lines, std::size_t count) {
    std::vector<std::string> out;
    for (const std::string& l : lines)
      if (l.starts_with("(") && l.find(") Lend") != std::string::npos) out.push_back(l.substr(1, l.find(") Lend") - 1));
    // The Y numerals come first (left axis), the X numerals last.
    return {out.end() - static_cast<std::ptrdiff_t>(std::min(count, out.size())), out.end()};
  }

  fs::path dir;
};

TEST_F(ScreenAndPage, NumeralsAgree) {
  const auto screen = screenNumerals();
  EXPECT_EQ(screen, (std::vector<std::string>{"400.0", "420.0", "440.0"}));
  EXPECT_EQ(pageNumerals(page(), 3), screen);
}

// Integer numerals: the screen rounds a value that is not whole, the page cuts it after
// rounding to one decimal, so 430.75 shows as 431 on the screen and 430 on the page.
TEST_F(ScreenAndPage, AValueNotWholeDiffersWithoutDecimals) {
  PLOTSCALE& ps = records().plotscale;
  ps.XLOW = 430.75;
  ps.XHIGH = 470.75;
  PUBLAYOUT& pl = records().publayout;
  pl.NXDEC = 0;
  EXPECT_EQ(screenNumerals().front(), "431");
  EXPECT_EQ(pageNumerals(page(), 3).front(), "430");
}

TEST_F(ScreenAndPage, TicksAndAnchorsLieAtTheSameFractions) {
  const PLOTFRAME& f = records().plotframe;
  PLOTTEXTS& t = records().plottexts;
  t.NTXT = 1;
  t.TXTX(1) = 425.0;
  t.TXTY(1) = 50.0;
  t.TXTSTR(1) = "A";
  t.TXTJUST(1) = -1;
  t.TXTSIZE(1) = 12;
  drawPubFrame();
  drawPlotTexts();
  // Screen: the long bottom ticks, from the frame line up by IPUBLONGTIC.
  const int frameY = windowY(f.IY0 - 16);
  std::vector<double> screen;
  for (const Op& o : canvas->of("line"))
    if (o.pts[0].y == frameY && o.pts[1].y == frameY - 10 && o.pts[0].x == o.pts[1].x)
      screen.push_back(double(o.pts[0].x - f.IX0) / f.IPLOTW);
  const Op anchor = canvas->of("text").back();
  const double screenAnchor = double(anchor.pts[0].x - f.IX0) / f.IPLOTW;

  const auto lines = page();
  const PsGeometry g = psGeometry();
  std::vector<double> onPage;
  double pageAnchor = -1.0, translated = -1.0;
  for (std::size_t k = 1; k < lines.size(); ++k) {
    double x = 0, y = 0;
    std::istringstream in(lines[k]);
    in >> x >> y;
    if (lines[k].ends_with(" LSM") && std::fabs(y / 2.8346457 - (g.B + 2.0)) < 0.01)
      onPage.push_back((x / 2.8346457 - g.x0) / g.w);
    if (lines[k].ends_with(" inch translate")) translated = (x * 25.4 - g.x0) / g.w;
    if (lines[k].find("(A!)") != std::string::npos) pageAnchor = translated;
  }
  ASSERT_EQ(screen.size(), 3u);
  ASSERT_EQ(onPage.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_NEAR(screen[i] * f.IPLOTW, onPage[i] * f.IPLOTW, 1.0) << i;
    EXPECT_NEAR(screen[i] * g.w, onPage[i] * g.w, 0.1) << i;
  }
  EXPECT_NEAR(screenAnchor * f.IPLOTW, pageAnchor * f.IPLOTW, 1.0);
}

}  // namespace
}  // namespace vexa::test
