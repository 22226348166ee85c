// The clickable boxes and the text panel's scroll bar.

#include <string>

#include "common/colscheme.h"
#include "plot/boxes.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

using Box = std::array<int, 4>;

Box box(const Array1<int, 4>& b) { return {b(1), b(2), b(3), b(4)}; }

struct Geometry {
  const char* name;
  int w, h, charw, rowh;
  Box up, down, e;
  int trackBot;
};

class BoxGeometry : public PlotTest, public ::testing::WithParamInterface<Geometry> {};

TEST_P(BoxGeometry, RectanglesFollowTheWindow) {
  const Geometry& g = GetParam();
  setWindow(g.w, g.h, g.charw, g.rowh);
  DEFINEBOXES();
  const BOXTABLE& bt = records().boxtable;
  EXPECT_EQ(box(bt.IBOXUP), g.up);
  EXPECT_EQ(box(bt.IBOXDOWN), g.down);
  EXPECT_EQ(box(bt.IBOXE), g.e);
  EXPECT_EQ(bt.ITRACKTOP, 16);
  EXPECT_EQ(bt.ITRACKBOT, g.trackBot);
  EXPECT_EQ(box(bt.IBOXTHUMB), (Box{g.up[0], g.trackBot, g.up[0] + 12, g.trackBot + 16}));
  EXPECT_FALSE(bt.SCBARSHOWN);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, BoxGeometry,
    ::testing::Values(
        Geometry{"Screen1264x912", 1264, 912, 8, 16, {183, 2, 195, 14}, {183, 882, 195, 894},
                 {725, 832, 737, 844}, 864},
        Geometry{"Window700High", 1264, 700, 8, 16, {183, 2, 195, 14}, {183, 670, 195, 682},
                 {725, 620, 737, 632}, 652},
        // IPLOTW 781: a single-precision tenth of it times 5 is 390.49999, not 390.5.
        Geometry{"Screen1008x644", 1008, 644, 7, 14, {161, 2, 173, 14}, {161, 614, 173, 626},
                 {583, 572, 595, 584}, 596}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, BoxesAToDInTheCornersOfTheFrameBand) {
  DEFINEBOXES();
  const BOXTABLE& bt = records().boxtable;
  EXPECT_EQ(box(bt.IBOXA), (Box{220, 6, 232, 18}));
  EXPECT_EQ(box(bt.IBOXB), (Box{220, 22, 232, 34}));
  EXPECT_EQ(box(bt.IBOXC), (Box{220, 832, 232, 844}));
  EXPECT_EQ(box(bt.IBOXD), (Box{1246, 832, 1258, 844}));
}

TEST_F(PlotTest, BoxEEndsTwoPixelsLeftOfTheMiddleNotOfTheTick) {
  canvas = std::make_unique<FakeCanvas>(1008, 644);
  setPlotCanvas(canvas.get());
  setWindow(1008, 644, 7, 14);
  DEFINEBOXES();
  std::vector<double> x(10), y(10, 10.0);
  for (int i = 0; i < 10; ++i) x[static_cast<std::size_t>(i)] = i + 1;
  loadData(x, y);
  records().xundostack.NXUNDO = 1;
  show(1, 10);
  EXPECT_EQ(records().boxtable.IBOXE(3) + 2, 597);
  bool tick598 = false;
  for (const Op& o : canvas->of("line"))
    if (o.pts[0].x == 598 && o.pts[1].x == 598 && o.pts[0].y == 586) tick598 = true;
  EXPECT_TRUE(tick598);
}

struct SchemeColours {
  const char* name;
  int scheme;
  bool bw;
  int track, boxes;
};

class ScrollBarColours : public PlotTest, public ::testing::WithParamInterface<SchemeColours> {};

TEST_P(ScrollBarColours, TrackBoxesAndBlackArrows) {
  const SchemeColours& s = GetParam();
  records().colscheme.ISCHEME = s.scheme;
  records().colscheme.PLOTBW = s.bw;
  DEFINEBOXES();
  DRAWSCBOXES();
  const auto polys = canvas->of("polygon");
  ASSERT_EQ(polys.size(), 6u);
  // The column of the bar, one pixel larger than the boxes.
  EXPECT_EQ(polys[0].colour, s.track);
  EXPECT_EQ(polys[0].pts.front().x, 182);
  EXPECT_EQ(polys[0].pts.front().y, 1);
  EXPECT_EQ(polys[0].pts[2].x, 196);
  EXPECT_EQ(polys[0].pts[2].y, 895);
  for (int k = 1; k <= 3; ++k) EXPECT_EQ(polys[static_cast<std::size_t>(k)].colour, s.boxes) << k;
  // Down box inset by one pixel.
  EXPECT_EQ(polys[1].pts.front().x, 184);
  EXPECT_EQ(polys[1].pts.front().y, 883);
  EXPECT_EQ(polys[4].colour, 0);
  EXPECT_EQ(polys[4].pts[1].x, 189);
  EXPECT_EQ(polys[4].pts[1].y, 5);
  EXPECT_EQ(polys[5].colour, 0);
  EXPECT_EQ(polys[5].pts[1].y, 891);
}

INSTANTIATE_TEST_SUITE_P(
    Schemes, ScrollBarColours,
    ::testing::Values(SchemeColours{"BlackBackground", 1, false, 0x404040, 0xC2C2C2},
                      SchemeColours{"WhiteBackground", 2, false, 0xD2D2D2, 0xA0A0A0},
                      SchemeColours{"BlackAndWhite", 1, true, 0xD2D2D2, 0xA0A0A0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlotTest, RaisedBoxIsWhiteAboveAndLeftBlackBelowAndRight) {
  DEFINEBOXES();
  BOX3D(1, 1);
  auto lines = canvas->of("line");
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].colour, 0xFFFFFF);  // left edge, up
  EXPECT_EQ(lines[0].pts[0].x, 183);
  EXPECT_EQ(lines[0].pts[0].y, 14);
  EXPECT_EQ(lines[0].pts[1].y, 2);
  EXPECT_EQ(lines[1].colour, 0xFFFFFF);  // top edge
  EXPECT_EQ(lines[2].colour, 0);         // bottom edge
  EXPECT_EQ(lines[3].colour, 0);         // right edge
  canvas->ops.clear();
  BOX3D(0, 1);
  for (const Op& o : canvas->of("line")) EXPECT_EQ(o.colour, 0xC2C2C2);
}

TEST_F(PlotTest, ThumbStopsAtTheTrackBottom) {
  DEFINEBOXES();
  BOXTABLE& bt = records().boxtable;
  MOVESC(100);
  EXPECT_EQ(bt.IBOXTHUMB(2), 100);
  EXPECT_EQ(bt.IBOXTHUMB(4), 116);
  const auto polys = canvas->of("polygon");
  ASSERT_EQ(polys.size(), 2u);
  EXPECT_EQ(polys[0].colour, 0x404040);  // the old place erased
  EXPECT_EQ(polys[0].pts.front().y, 864);
  EXPECT_EQ(polys[1].pts.front().y, 101);
  MOVESC(5000);
  EXPECT_EQ(bt.IBOXTHUMB(2), 864);
  canvas->ops.clear();
  MOVESC(864);
  EXPECT_TRUE(canvas->ops.empty());
}

TEST_F(PlotTest, PublicationLayoutRecordsTheThumbWithoutDrawing) {
  DEFINEBOXES();
  records().publayout.IPUBSCREEN = 1;
  MOVESC(300);
  DRAWSCBOXES();
  EXPECT_TRUE(canvas->ops.empty());
  EXPECT_EQ(records().boxtable.IBOXTHUMB(2), 300);
  EXPECT_EQ(records().boxtable.IBOXTHUMB(4), 316);
}

}  // namespace
}  // namespace vexa::test
