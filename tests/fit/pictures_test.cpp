// Pictures of the graphics window: the panel with its scroll bar in each colour scheme, the
// set-name legend, the publication layout and the return-to-editor button. Each is kept as
// a PNG in the build tree for a look by eye.

#include <QImage>

#include <string>

#include "common/colscheme.h"
#include "panel_fixture.h"
#include "plot/colors.h"
#include "plot/legends.h"
#include "tests/pictures.h"

namespace vexa::test {
namespace {

void save(const std::string& name) { savePicture(window().snapshot(), name + ".png"); }

struct Scheme {
  const char* name;
  int scheme;
  bool bw;
  ColorRef background, track;
};

class PanelPicture : public PanelTest, public ::testing::WithParamInterface<Scheme> {};

TEST_P(PanelPicture, FullPanelWithItsScrollBar) {
  const Scheme& s = GetParam();
  COLSCHEME& cs = records().colscheme;
  cs.ISCHEME = s.scheme;
  cs.PLOTBW = s.bw;
  cs.IFGCOL = s.scheme == 2 ? COLORTAB(2) : COLORTAB(1);  // black and white keeps the scheme's
  cs.IHICOL = s.scheme == 2 ? COLORTAB(3) : COLORTAB(6);
  cs.IBKCOL = s.background;
  window().setBkColorRGB(s.background);
  const int colours[] = {QSETCOLOR2(), QSETCOLOR1(), COLORTAB(4), COLORTAB(11)};
  for (int b = 1; b <= 20; ++b) {
    WR2TB(-1);
    WR2TB(0, "Func " + std::to_string(b) + "  Gauss", colours[b % 4]);
    WR2TB(0, "   X0 = " + std::to_string(400 + b), colours[b % 4]);
    WR2TB(0, "  FWHM = 2.35", colours[b % 4]);
    WR2TB(0, "", colours[b % 4]);
    WR2TB(1);
  }
  records().xundostack.NXUNDO = 1;
  ZORHIS();
  save(std::string("panel_") + s.name);
  EXPECT_TRUE(records().boxtable.SCBARSHOWN);
  EXPECT_EQ(window().getPixel(189, 400), s.track);
  EXPECT_EQ(textRow(0, 56).substr(0, 22), std::string(22, ' '));  // the newest, a blank line
  EXPECT_EQ(textRow(0, 53).substr(0, 7), "Func 20");
  const ColorRef expected = s.bw ? 0u : static_cast<ColorRef>(colours[0]);
  for (ColorRef c : inkOf(53, 1)) EXPECT_EQ(c, expected);
  // " Intensity" beside the Y axis shows on every background.
  const ColorRef fg = s.scheme == 1 && !s.bw ? 0xFFFFFFu : 0u;
  int ink = 0;
  for (int y = 912 - 451 - 80; y <= 912 - 451; ++y)
    for (int x = 205; x < 217; ++x) ink += window().getPixel(x, y) == fg;  // left of the frame
  EXPECT_GT(ink, 20);
}

INSTANTIATE_TEST_SUITE_P(Schemes, PanelPicture,
                         ::testing::Values(Scheme{"black", 1, false, 0x000000, 0x404040},
                                           Scheme{"white", 2, false, 0xFFFFFF, 0xD2D2D2},
                                           Scheme{"bw", 1, true, 0xFFFFFF, 0xD2D2D2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PanelTest, LegendPictures) {
  Records& r = records();
  r.inputchoice.DATANAME = "**MULTI**";
  auto setNames = [&](std::initializer_list<std::string> names) {
    r.setstate.NSETS = 0;
    for (const std::string& n : names) {
      const int k = ++r.setstate.NSETS;
      r.setnames.SETNAME(k) = n + "  ";
      r.setnames.SETNAMELEN(k) = static_cast<int>(n.size());
    }
  };
  setNames({"neon.spe ", "argon.spe ", "krypton.spe"});
  ZORHIS();
  save("legend_whole");
  EXPECT_EQ(textRow(0, 1).find("neon.spe argon.spe krypton.spe"), 77u);  // column 78
  setNames({std::string(30, 'a'), std::string(30, 'b'), std::string(30, 'c'), std::string(30, 'd'),
            std::string(30, 'e')});
  ZORHIS();
  save("legend_cut");
  EXPECT_EQ(textRow(0, 1).substr(145, 4), " ...");
}

TEST_F(PanelTest, PublicationPicture) {
  Records& r = records();
  PUBLAYOUT& pl = r.publayout;
  pl.IPUBSCREEN = 1;
  PLOTFRAME& f = r.plotframe;
  f.IX0 = 160;
  f.IY0 = 120;
  f.IPLOTW = 1000;
  f.IPLOTH = 700;
  r.plotscale.XSCALE = 1000.0 / 40.0;
  pl.NAXES = 4;
  pl.NXTICKS = 8;
  pl.NXNUMEVERY = 2;
  pl.NYTICKS = 4;
  pl.NYNUMEVERY = 1;
  pl.XLABEL = "<G>l</G> / nm";
  pl.NXLABEL = static_cast<int>(pl.XLABEL.size());
  pl.YLABEL = "I<D>rel</D>";
  pl.NYLABEL = static_cast<int>(pl.YLABEL.size());
  PLOTTEXTS& t = r.plottexts;
  auto add = [&](double x, double y, int just, const std::string& s, int colour) {
    ++t.NTXT;
    t.TXTX(t.NTXT) = x;
    t.TXTY(t.NTXT) = y;
    t.TXTSIZE(t.NTXT) = 12;
    t.TXTSTR(t.NTXT) = s;
    t.TXTJUST(t.NTXT) = just;
    t.TXTCOL(t.NTXT) = colour;
  };
  add(410.0, 280.0, -1, "Ne I 3s<U>2</U>", COLORTAB(4));
  add(424.0, 260.0, 0, "centred", COLORTAB(5));
  add(432.0, 200.0, 2, "turned", COLORTAB(6));
  add(439.0, 200.0, -1, "crosses the edge", COLORTAB(3));
  ZORHIS();
  save("publication");
  EXPECT_FALSE(r.boxtable.SCBARSHOWN);
  EXPECT_EQ(textRow(0, 1).substr(0, 22), std::string(22, ' '));
}

TEST_F(PanelTest, EditorButtonPicture) {
  EditorWords& e = records().editorwords;
  e.BTNSHOWN = true;
  e.IEDACTIVE = 1;
  e.IBTNRECT(1) = 600;
  e.IBTNRECT(2) = 20;
  e.IBTNRECT(3) = 720;
  e.IBTNRECT(4) = 50;
  ZORHIS();
  save("editor_button");
  EXPECT_EQ(window().getPixel(605, 45), 0x800000u);
  EXPECT_EQ(window().getPixel(600, 35), 0xC0C0C0u);
}

}  // namespace
}  // namespace vexa::test
