// Set colours, the colour routines and the plot type dialog.

#include <functional>
#include <map>

#include "common/colscheme.h"
#include "plot/colors.h"
#include "plot/plot_type_dialog.h"
#include "plot_fixture.h"

namespace vexa::test {
namespace {

enum C { White = 1, Black, Blue, Red, Green, Yellow, Purple, Turquoise, Gray, DarkRed,
         DarkGreen, DarkYellow, DarkPurple, DarkTurquoise };

TEST(SetColours, BothSchemes) {
  const int s1[] = {Yellow, Green, Turquoise, Purple, Red, Gray, DarkYellow, DarkGreen,
                    DarkTurquoise, DarkPurple, DarkRed, White, White};
  const int s2[] = {Blue, Red, DarkPurple, DarkGreen, DarkRed, Gray, DarkYellow, Green,
                    DarkTurquoise, Purple, Turquoise, Black, Black};
  for (int k = 1; k <= 13; ++k) {
    EXPECT_EQ(setColourIndex(k, 1), s1[k - 1]) << k;
    EXPECT_EQ(setColourIndex(k, 2), s2[k - 1]) << k;
  }
  EXPECT_FALSE(setColourIndex(0, 1));
  EXPECT_FALSE(setColourIndex(1, 3));
}

TEST(SetColours, PostScriptFractions) {
  const auto dy = psSetColour(7, 1);  // dark yellow
  ASSERT_TRUE(dy);
  EXPECT_EQ(dy->r, 0.6875f);
  EXPECT_EQ(dy->g, 0.6875f);
  EXPECT_EQ(dy->b, 0.0f);
  EXPECT_EQ(psSetColour(6, 2)->r, 0.5f);
  for (int s : {1, 2}) {
    const auto fg = psSetColour(12, s);
    EXPECT_EQ(fg->r + fg->g + fg->b, 0.0f) << "black on PostScript";
  }
}

class Colours : public PlotTest {};

TEST_F(Colours, RoutinesFollowSchemeAndSets) {
  std::vector<float> ps;
  plotHooks().SETCOLR = [&](float r, float g, float b) { ps = {r, g, b}; };
  QSETCOLOR(2, 3);
  EXPECT_EQ(ps, (std::vector<float>{0, 1, 0}));
  EXPECT_EQ(QSETCOLOR2(), COLORTAB(White));
  EXPECT_EQ(QSETCOLOR1(), COLORTAB(Yellow));
  records().colscheme.ISCHEME = 2;
  EXPECT_EQ(QSETCOLOR2(), COLORTAB(Black));
  EXPECT_EQ(QSETCOLOR1(), COLORTAB(Blue));
  records().setstate.MULTISET = true;
  records().setstate.NSETS = 3;
  records().setstate.IACTSET = 3;
  EXPECT_EQ(QSETCOLOR2(), COLORTAB(DarkPurple));
  EXPECT_EQ(QSETCOLOR1(), COLORTAB(DarkPurple));
  records().colscheme.PLOTBW = true;
  EXPECT_EQ(QSETCOLOR1(), COLORTAB(Black));
}

// A dialog whose user is a script: it runs between the set-up and the result.
class ScriptedDialog : public DialogOps {
 public:
  bool init(int id) override {
    templ = id;
    return true;
  }
  void setInt(int id, int value, int index) override { ints[{id, index}] = value; }
  void setLog(int id, bool value, int index) override { logs[{id, index}] = value; }
  void setChar(int id, std::string_view text, int index) override {
    chars[{id, index}] = std::string(text);
  }
  void setSub(int id, Callback r) override { subs[id] = std::move(r); }
  int modal() override { return user ? user(*this) : 2; }
  bool getLog(int id) override { return logs[{id, kDxDefault}]; }
  std::string getChar(int id, int index) override { return chars[{id, index}]; }
  void uninit() override { released = true; }

  // The user's actions.
  void choose(int id, std::string_view text) {
    chars[{id, kDxSelected}] = std::string(text);
    if (subs.count(id)) subs[id](*this, id, 0);
  }
  void press(int id) {
    if (subs.count(id)) subs[id](*this, id, 0);
  }
  void radio(int id) {
    for (int r : {1407, 1408, 1409}) logs[{r, kDxDefault}] = r == id;
  }
  bool enabled(int id) { return logs[{id, kDxEnabled}]; }

  int templ = 0;
  bool released = false;
  std::function<int(ScriptedDialog&)> user;
  std::map<std::pair<int, int>, int> ints;
  std::map<std::pair<int, int>, bool> logs;
  std::map<std::pair<int, int>, std::string> chars;
  std::map<int, Callback> subs;
};

const std::string& name(int code) { return plotTypeNames()[static_cast<std::size_t>(code)]; }

class PlotTypeDialog : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    plotHooks().CLEAR02 = [this](int) { ++redraws; };
  }
  void sets(int n) {
    records().setstate.NSETS = n;
    records().setstate.MULTISET = true;
  }
  void panel(std::vector<int> colours) {
    TextPanel& p = records().textpanel;
    p.TBCOUNT = static_cast<int>(colours.size());
    for (int i = 1; i <= p.TBCOUNT; ++i) p.TBCOLOR(i) = COLORTAB(colours[static_cast<std::size_t>(i - 1)]);
  }
  std::vector<int> panelColours() {
    std::vector<int> r;
    for (int i = 1; i <= records().textpanel.TBCOUNT; ++i)
      for (int k = 1; k <= 14; ++k)
        if (records().textpanel.TBCOLOR(i) == COLORTAB(k)) r.push_back(k);
    return r;
  }
  int redraws = 0;
};

TEST_F(PlotTypeDialog, NamesArePaddedAndSpelledAsShown) {
  EXPECT_EQ(name(6), std::string("Errorbars with top/botton") + std::string(10, ' '));
  EXPECT_EQ(plotTypeCode("Filled square"), 12);
  EXPECT_EQ(plotTypeCode("no such type"), 0);
}

TEST_F(PlotTypeDialog, OneSetTypeAndSymbolSettings) {
  struct Case {
    const char* name;
    int type;
    const char* size;
    int wantSize;
    bool exclude;
  } cases[] = {
      {"symbol type reads the size", 8, "   5", 5, false},
      {"size 0 is ignored", 8, "0", 3, false},
      {"unreadable size is ignored", 8, "abc", 3, false},
      {"line type reads no size", 1, "   9", 3, true},
  };
  for (const Case& c : cases) {
    resetRecords();
    ScriptedDialog d;
    d.user = [&](ScriptedDialog& dlg) {
      EXPECT_EQ(dlg.templ, 112);
      EXPECT_FALSE(dlg.enabled(1446)) << "histogram: symbol settings greyed";
      dlg.choose(1411, name(c.type));
      EXPECT_EQ(dlg.enabled(1446), c.type >= 4);
      dlg.chars[{1446, kDxDefault}] = c.size;
      dlg.logs[{1448, kDxDefault}] = false;
      return 1;
    };
    SUBPT(d);
    EXPECT_EQ(records().plottypes.IPLOTTYPE(1), c.type) << c.name;
    EXPECT_EQ(records().plottypes.ISYMSIZE, c.wantSize) << c.name;
    EXPECT_EQ(records().plottypes.EXCLOUT, c.exclude) << c.name;
    EXPECT_TRUE(d.released);
  }
  EXPECT_EQ(redraws, 4);
}

TEST_F(PlotTypeDialog, UseForAllThenCancelKeepsTheTypes) {
  sets(4);
  ScriptedDialog d;
  d.user = [](ScriptedDialog& dlg) {
    EXPECT_EQ(dlg.templ, 229);
    EXPECT_EQ(dlg.getChar(1452, 4), "  4");
    dlg.choose(1411, name(9));
    dlg.press(1450);
    EXPECT_TRUE(dlg.enabled(1446));
    dlg.choose(1452, "  2");
    dlg.choose(1411, name(2));
    dlg.press(1451);
    return 2;
  };
  SUBPT(d);
  EXPECT_EQ(records().plottypes.IPLOTTYPE(1), 9);
  EXPECT_EQ(records().plottypes.IPLOTTYPE(2), 2);
  EXPECT_EQ(records().plottypes.IPLOTTYPE(4), 9);
  EXPECT_EQ(redraws, 0);
}

TEST_F(PlotTypeDialog, SetNumberOutsideTheSetsIsSetOne) {
  sets(3);
  records().plottypes.IPLOTTYPE(1) = 11;
  ScriptedDialog d;
  d.user = [](ScriptedDialog& dlg) {
    dlg.choose(1452, " 99");
    EXPECT_EQ(dlg.getChar(1411, kDxSelected), name(11));
    return 2;
  };
  SUBPT(d);
}

TEST_F(PlotTypeDialog, SchemeChangeTranslatesThePanel) {
  struct Case {
    const char* name;
    int nsets, from, to;
    std::vector<int> before, after;
  } cases[] = {
      {"white to black, 5 sets", 5, 2, 1407,
       {Blue, Red, DarkPurple, DarkGreen, DarkRed, Black, Gray},
       {Yellow, Green, Turquoise, Purple, Red, White, Gray}},
      {"white to black, 6 sets", 6, 2, 1407, {Blue, Red, Gray}, {White, White, White}},
      {"black to white, 3 sets", 3, 1, 1408,
       {Yellow, Red, Green, Purple, Turquoise, White},
       {Blue, DarkRed, Red, DarkGreen, DarkPurple, Black}},
      {"same scheme leaves the panel", 5, 1, 1407, {Yellow, Black}, {Yellow, Black}},
      {"one set swaps only white and black", 1, 1, 1408, {Yellow, White}, {Yellow, Black}},
      {"black and white keeps the panel", 3, 1, 1409, {Yellow, White}, {Yellow, White}},
  };
  for (const Case& c : cases) {
    resetRecords();
    records().setstate.NSETS = c.nsets;
    records().setstate.MULTISET = c.nsets > 1;
    records().colscheme.ISCHEME = c.from;
    panel(c.before);
    ScriptedDialog d;
    d.user = [&](ScriptedDialog& dlg) {
      dlg.radio(c.to);
      return 1;
    };
    SUBPT(d);
    EXPECT_EQ(panelColours(), c.after) << c.name;
  }
  EXPECT_TRUE(records().colscheme.PLOTBW);
  EXPECT_EQ(records().colscheme.ISCHEME, 1);
}

TEST_F(PlotTypeDialog, WhiteSchemeColours) {
  ScriptedDialog d;
  d.user = [](ScriptedDialog& dlg) {
    EXPECT_TRUE(dlg.getLog(1407));
    dlg.radio(1408);
    return 1;
  };
  SUBPT(d);
  const COLSCHEME& cs = records().colscheme;
  EXPECT_EQ(cs.ISCHEME, 2);
  EXPECT_EQ(cs.IBKCOL, COLORTAB(White));
  EXPECT_EQ(cs.IFGCOL, COLORTAB(Black));
  EXPECT_EQ(cs.IHICOL, COLORTAB(Blue));
  EXPECT_FALSE(cs.PLOTBW);
}

}  // namespace
}  // namespace vexa::test
