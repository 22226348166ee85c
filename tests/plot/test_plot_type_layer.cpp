// "Pl&ot Type and Colors" through the dialog layer, its templates and a user on the
// in-memory window side.

#include "dialogs/dialog_layer.h"
#include "plot/dlgrec_ops.h"
#include "plot/plot_type_dialog.h"
#include "plot_fixture.h"
#include "tests/fake_backend.h"

namespace vexa::test {
namespace {

class PlotTypeLayer : public PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    setDlgBackend(&fake);
    plotHooks().CLEAR02 = [this](int) { ++redraws; };
  }
  void TearDown() override {
    setDlgBackend(nullptr);
    EXPECT_TRUE(fake.unanswered.empty());
    PlotTest::TearDown();
  }
  FakeDlgBackend fake;
  int redraws = 0;
};

TEST_F(PlotTypeLayer, OneSetDialogSetsTypeSizeAndScheme) {
  fake.answer(112, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Select Plot Type / Colors");
    EXPECT_EQ(f.control(d, 1411).items.size(), 15u);
    EXPECT_EQ(f.control(d, 1411).items[6].substr(0, 25), "Errorbars with top/botton");
    EXPECT_FALSE(f.control(d, 1446).enabled) << "histogram greys the symbol size";
    EXPECT_TRUE(f.control(d, 1407).check);
    f.chooseItem(d, 1411, 8);
    EXPECT_TRUE(f.control(d, 1446).enabled);
    f.typeText(d, 1446, "6");
    f.click(d, 1449);
    f.click(d, 1408);
    f.click(d, 1);
  });
  bool checked = false;
  SUBPT(checked);
  EXPECT_EQ(records().plottypes.IPLOTTYPE(1), 8);
  EXPECT_EQ(records().plottypes.ISYMSIZE, 6);
  EXPECT_FALSE(records().plottypes.EXCLOUT);
  EXPECT_EQ(records().colscheme.ISCHEME, 2);
  EXPECT_EQ(redraws, 1);
}

TEST_F(PlotTypeLayer, SeveralSetsStoreTypesAtOnce) {
  records().setstate.NSETS = 3;
  records().setstate.MULTISET = true;
  fake.answer(229, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).text, "Select Plot Type / Colors - Multiple Sets");
    EXPECT_EQ(f.control(d, 1452).items, (std::vector<std::string>{"  1", "  2", "  3"}));
    f.chooseItem(d, 1411, 3);
    f.click(d, 1450);
    f.chooseItem(d, 1452, 1);
    f.chooseItem(d, 1411, 12);
    f.click(d, 1451);
    f.click(d, 2);
  });
  bool checked = false;
  SUBPT(checked);
  EXPECT_EQ(records().plottypes.IPLOTTYPE(1), 3);
  EXPECT_EQ(records().plottypes.IPLOTTYPE(2), 12);
  EXPECT_EQ(records().plottypes.IPLOTTYPE(3), 3);
  EXPECT_EQ(redraws, 0) << "Cancel draws nothing";
}

// Each kept choice comes back checked alone in both of its groups.
TEST_F(PlotTypeLayer, KeptChoicesAreCheckedAlone) {
  struct Case {
    bool multi, EXCLOUT, PLOTBW;
    int ISCHEME, points, scheme;
  };
  const Case cases[] = {
      {false, true, false, 1, 1448, 1407}, {false, false, false, 2, 1449, 1408},
      {false, true, true, 2, 1448, 1409},  {true, false, false, 1, 1449, 1407},
      {true, true, false, 2, 1448, 1408},  {true, false, true, 1, 1449, 1409},
  };
  for (const Case& c : cases) {
    Records& r = records();
    r.setstate.NSETS = 2;
    r.setstate.MULTISET = c.multi;
    r.plottypes.EXCLOUT = c.EXCLOUT;
    r.colscheme.PLOTBW = c.PLOTBW;
    r.colscheme.ISCHEME = c.ISCHEME;
    fake.answer(c.multi ? 229 : 112, [c](FakeDlgBackend& f, DLGREC& d) {
      for (int radio : {1448, 1449, 1407, 1408, 1409})
        EXPECT_EQ(f.control(d, radio).check, radio == c.points || radio == c.scheme ? 1 : 0)
            << "multi " << c.multi << ", EXCLOUT " << c.EXCLOUT << ", PLOTBW " << c.PLOTBW << ", ISCHEME "
            << c.ISCHEME << ", button " << radio;
      f.click(d, 2);
    });
    bool checked = false;
    SUBPT(checked);
  }
}

}  // namespace
}  // namespace vexa::test
