// The publication layout on the screen: frame, ticks, numerals, labels and plot texts; and
// the return-to-editor button.

#include <string>

#include "common/colscheme.h"
#include "plot/pub_frame.h"
#include "plot/zorlim.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

bool hasLine(const FakeCanvas& c, int x1, int y1, int x2, int y2) {
  for (const Op& o : c.of("line"))
    if (o.pts[0].x == x1 && o.pts[0].y == y1 && o.pts[1].x == x2 && o.pts[1].y == y2) return true;
  return false;
}

std::vector<Op> textsStarting(const FakeCanvas& c, const std::string& prefix) {
  std::vector<Op> r;
  for (const Op& o : c.of("text"))
    if (o.text.rfind(prefix, 0) == 0) r.push_back(o);
  return r;
}

class PubFrame : public PlotTest {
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
    pl.IPUBFRAME = 16;
    pl.NAXES = 1;
    pl.NXTICKS = 4;
    pl.NXNUMEVERY = 1;
    pl.NXDEC = 0;
    pl.IPUBLONGTIC = 10;
    pl.IPUBSHORTTIC = 5;
    pl.IPUBNUMSIZE = 10;  // Courier cells 20 high, 10 wide
    pl.IPUBNUMFONT = 2;
    pl.IPUBLABSIZE = 12;  // 24 high, 12 wide
    pl.IPUBLABFONT = 2;
    PLOTSCALE& ps = r.plotscale;
    ps.XLOW = 400.0;
    ps.XHIGH = 440.0;
    ps.XSCALE = 800.0 / 40.0;
    ps.YLOW = 0.0;
    ps.YHIGH = 100.0;
    ps.YSCALE = 6.0;
  }
  static constexpr int kY0 = 912 - 84;  // window y of the bottom frame line
};

TEST_F(PubFrame, BottomTicksAndCentredNumerals) {
  drawPubFrame();
  const int xs[] = {300, 500, 700, 900, 1100};
  const char* nums[] = {"400", "410", "420", "430", "440"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_TRUE(hasLine(*canvas, xs[i], kY0, xs[i], kY0 - 10)) << i;
    const auto t = textsStarting(*canvas, std::string(nums[i]) + "@");
    ASSERT_EQ(t.size(), 1u) << nums[i];
    EXPECT_EQ(t[0].pts[0].x, xs[i] - 15);
    EXPECT_EQ(t[0].pts[0].y, 912 - (84 - 5));
  }
  EXPECT_TRUE(hasLine(*canvas, 1100, kY0, 1116, kY0));  // to the corner
}

TEST_F(PubFrame, NumeralsAtEverySecondTickMakeItLong) {
  records().publayout.NXNUMEVERY = 2;
  drawPubFrame();
  const int xs[] = {300, 500, 700, 900, 1100};
  for (int i = 0; i < 5; ++i)
    EXPECT_TRUE(hasLine(*canvas, xs[i], kY0, xs[i], kY0 - (i % 2 == 0 ? 10 : 5))) << i;
  EXPECT_EQ(canvas->of("text").size(), 3u);
}

TEST_F(PubFrame, OneAxisHasNoYLabelAndNoOtherSides) {
  PUBLAYOUT& pl = records().publayout;
  pl.YLABEL = "Counts";
  pl.NYLABEL = 6;
  drawPubFrame();
  for (const Op& o : canvas->of("text")) EXPECT_EQ(o.rotation, 0) << o.text;
  EXPECT_FALSE(hasLine(*canvas, 284, kY0, 284, 912 - 716));
}

TEST_F(PubFrame, XLabelMovesUpWithoutNumerals) {
  PUBLAYOUT& pl = records().publayout;
  pl.XLABEL = "Wavelength";
  pl.NXLABEL = 10;
  pl.NXNUMEVERY = -1;
  drawPubFrame();
  const auto t = textsStarting(*canvas, "Wavelength@");
  ASSERT_EQ(t.size(), 1u);
  EXPECT_EQ(t[0].pts[0].x, 284 + (832 - 120) / 2);
  EXPECT_EQ(t[0].pts[0].y, 912 - (84 - 10));
  canvas->ops.clear();
  pl.NXNUMEVERY = 1;
  drawPubFrame();
  EXPECT_EQ(textsStarting(*canvas, "Wavelength@")[0].pts[0].y, 912 - (84 - 2 * 10 - 10));
}

TEST_F(PubFrame, LeftAxisNumeralsAndTheTurnedYLabel) {
  PUBLAYOUT& pl = records().publayout;
  pl.NAXES = 2;
  pl.NYTICKS = 2;
  pl.NYNUMEVERY = 1;
  pl.YLABEL = "Counts";
  pl.NYLABEL = 6;
  pl.IYLABCORR = 4;
  // Through the plot routine, which fixes Y top at the requested 100.
  plotHooks().pubFrame = drawPubFrame;
  loadData({400.0, 420.0, 440.0}, {10.0, 20.0, 30.0});
  PLOTSCALE& ps = records().plotscale;
  ps.IPLOT1 = 1;
  ps.IPLOT2 = 3;
  ps.YMAXREQ = 100.0;
  ps.YMINREQ = 0.0;
  ZORHIS();
  const char* nums[] = {"0", "50", "100"};
  const int ys[] = {100, 400, 700};
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(hasLine(*canvas, 284, 912 - ys[i], 294, 912 - ys[i])) << i;
    const auto t = textsStarting(*canvas, std::string(nums[i]) + "@");
    ASSERT_EQ(t.size(), 1u) << nums[i];
    const int w = 10 * static_cast<int>(std::string(nums[i]).size());
    EXPECT_EQ(t[0].pts[0].x, 284 - w - 10);
    EXPECT_EQ(t[0].pts[0].y, 912 - (ys[i] + 10 - 2));
  }
  const auto label = textsStarting(*canvas, "Counts@");
  ASSERT_EQ(label.size(), 1u);
  EXPECT_EQ(label[0].rotation, 900);
  // The widest numeral "100" is 30 wide, plus the numeral size.
  EXPECT_EQ(label[0].pts[0].x, 284 - 40 - 36 + 4);
  EXPECT_EQ(label[0].pts[0].y, 912 - (84 + (632 - 72) / 2));
}

TEST_F(PubFrame, IntegerYNumeralsAreTheNearestIntegers) {
  PUBLAYOUT& pl = records().publayout;
  pl.NAXES = 2;
  pl.NYTICKS = 4;
  pl.NYNUMEVERY = 1;
  plotHooks().pubFrame = drawPubFrame;
  loadData({400.0, 420.0, 440.0}, {10.0, 20.0, 30.0});
  PLOTSCALE& ps = records().plotscale;
  ps.IPLOT1 = 1;
  ps.IPLOT2 = 3;
  ps.YMAXREQ = 2619.0;
  ps.YMINREQ = 0.0;
  ZORHIS();
  // The PostScript page writes 654 and 1309 for the same ticks.
  for (const char* n : {"0", "655", "1310", "1964", "2619"})
    EXPECT_EQ(textsStarting(*canvas, std::string(n) + "@").size(), 1u) << n;
  EXPECT_TRUE(textsStarting(*canvas, "654@").empty());
  EXPECT_TRUE(textsStarting(*canvas, "1309@").empty());
}

TEST_F(PubFrame, NoAxesDrawNothing) {
  records().publayout.NAXES = 0;
  drawPubFrame();
  EXPECT_TRUE(canvas->ops.empty());
}

TEST_F(PubFrame, TextsOnlyWhereTheyFit) {
  PLOTTEXTS& t = records().plottexts;
  records().publayout.ITXTFONT = 2;
  auto add = [&](double x, double y, int just, const std::string& s) {
    ++t.NTXT;
    t.TXTX(t.NTXT) = x;
    t.TXTY(t.NTXT) = y;
    t.TXTSIZE(t.NTXT) = 10;  // 20 high, ascent 15, 10 wide
    t.TXTSTR(t.NTXT) = s;
    t.TXTJUST(t.NTXT) = just;
    t.TXTCOL(t.NTXT) = COLORTAB(4);
  };
  add(420.0, 50.0, -1, "inside");      // anchor (700, 400)
  add(438.0, 50.0, -1, "crosses");     // (1060, 400): ends at 1130 > 1100
  add(438.0, 50.0, 1, "right");        // ends at the anchor
  add(420.0, 99.0, 0, "toohigh");      // top at 694 + 15 > 700
  add(420.0, 50.0, 2, "turned");
  drawPlotTexts();
  std::vector<std::string> shown;
  for (const Op& o : canvas->of("text")) shown.push_back(o.text.substr(0, o.text.find('@')));
  EXPECT_EQ(shown, (std::vector<std::string>{"inside", "right", "turned"}));
  const auto inside = textsStarting(*canvas, "inside@");
  EXPECT_EQ(inside[0].pts[0].x, 700);
  EXPECT_EQ(inside[0].pts[0].y, 912 - (400 + 15));
  EXPECT_EQ(inside[0].colour, COLORTAB(4));
  const auto turned = textsStarting(*canvas, "turned@");
  EXPECT_EQ(turned[0].rotation, 900);
  EXPECT_EQ(turned[0].pts[0].x, 700 - 15);
}

TEST_F(PubFrame, MarkupTextsGoThroughTheMarkupWriter) {
  PLOTTEXTS& t = records().plottexts;
  records().publayout.ITXTFONT = 2;
  t.NTXT = 1;
  t.TXTX(1) = 420.0;
  t.TXTY(1) = 50.0;
  t.TXTSIZE(1) = 10;
  t.TXTSTR(1) = "m<U>2</U>";
  t.TXTJUST(1) = -1;
  t.TXTCOL(1) = COLORTAB(3);
  drawPlotTexts();
  std::string written;
  for (const Op& o : canvas->of("text")) written += o.text.substr(0, o.text.find('@'));
  EXPECT_EQ(written, "m2");
}

struct Button {
  const char* name;
  int editor;
  const char* caption;
};

class EditorButton : public PlotTest, public ::testing::WithParamInterface<Button> {};

TEST_P(EditorButton, DrawnWhileShown) {
  EditorWords& e = records().editorwords;
  e.IEDACTIVE = GetParam().editor;
  e.IBTNRECT(1) = 300;
  e.IBTNRECT(2) = 10;
  e.IBTNRECT(3) = 420;
  e.IBTNRECT(4) = 40;
  drawEditorButton();
  EXPECT_TRUE(canvas->ops.empty());
  e.BTNSHOWN = true;
  drawEditorButton();
  const auto polys = canvas->of("polygon");
  ASSERT_EQ(polys.size(), 1u);
  EXPECT_EQ(polys[0].colour, 0x800000);
  EXPECT_EQ(polys[0].pts[0].x, 302);
  EXPECT_EQ(polys[0].pts[0].y, 12);
  EXPECT_EQ(polys[0].pts[2].y, 40);
  const auto rects = canvas->of("rect");
  ASSERT_EQ(rects.size(), 2u);
  EXPECT_EQ(rects[0].colour, 0xC0C0C0);
  EXPECT_EQ(rects[1].pts[0].x, 301);
  const auto text = canvas->of("text");
  ASSERT_EQ(text.size(), 1u);
  EXPECT_EQ(text[0].text, std::string(GetParam().caption) + "@T'Times new roman'H16W8");
  EXPECT_EQ(text[0].colour, 0xFFFFFF);
  EXPECT_EQ(text[0].pts[0].x, 310);
  EXPECT_EQ(text[0].pts[0].y, 15);
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorButton,
                         ::testing::Values(Button{"PeakList", 1, "Peak List..."},
                                           Button{"SetFix", 2, "Parameters.."}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace vexa::test
