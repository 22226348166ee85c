#include "dialog_fixture.h"

#include "shell/menu_callbacks.h"

namespace vexa {
namespace {

using V = std::vector<std::string>;

class FitDialogs : public test::DialogCommandTest {};

TEST_F(FitDialogs, BackgroundDegree) {
  const struct {
    const char* name;
    const char* typed;
    int button;
    int NBCG;  // afterwards; 4 unchanged
    bool again;
  } cases[] = {
      {"degree 9", "9", 1, 10, false},
      {"degree 10", "10", 1, 4, true},
      {"negative", "-1", 1, 4, true},
      {"unreadable", "two", 1, 4, true},
      {"degree 1", "1", 1, 2, false},
      {"ended another way takes the degree in the box", "", -1, 4, false},
      {"cancel", "5", 1119, 4, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecords();
    auto& f = records().fitstate;
    f.NBCG = 4;
    for (int i = 1; i <= 10; ++i) f.BCG(i) = i;
    records().fixsep.FIX(7) = 0.0;
    std::string shown;
    fake.answer(143, [&](FakeDlgBackend& fk, DLGREC& d) {
      shown = fk.control(d, 1177).text;
      if (*c.typed) fk.typeText(d, 1177, c.typed);
      if (c.button == -1)
        fk.closeFrame();  // result 2, which is not this dialog's Cancel
      else
        fk.click(d, c.button);
    });
    if (c.again) answer(143, {}, 1119);
    SUBSELBCG(false);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(shown, "  3");
    EXPECT_EQ(f.NBCG, c.NBCG);
    const bool taken = c.button != 1119 && !c.again;
    EXPECT_EQ(records().fixsep.FIX(7), taken ? 1.0 : 0.0);
    if (c.NBCG == 2) {
      EXPECT_EQ(f.BCG(1), 1.0);
      EXPECT_EQ(f.BCG(2), 2.0);
      for (int i = 4; i <= 10; ++i) EXPECT_EQ(f.BCG(i), 0.0) << i;
    }
    if (c.NBCG > 4) {
      for (int i = 5; i <= 10; ++i) EXPECT_EQ(f.BCG(i), 0.0) << i;
    }
  }
}

TEST_F(FitDialogs, BackgroundDegreeCloseBoxTakesTheDegreeAndEscWaits) {
  resetRecords();
  auto& f = records().fitstate;
  f.NBCG = 4;
  bool openAfterEsc = false;
  fake.answer(143, [&](FakeDlgBackend& fk, DLGREC& d) {
    fk.typeText(d, 1177, "6");
    fk.pressEsc(d);  // no Cancel of id 2, and two buttons: Esc is not one of them
    openAfterEsc = d.window != 0;
    fk.clickCloseBox(d);
  });
  SUBSELBCG(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_TRUE(openAfterEsc);
  EXPECT_EQ(f.NBCG, 7);
}

TEST_F(FitDialogs, IterationControl) {
  const struct {
    const char* name;
    const char* factor;
    const char* most;
    double CONVFAC;
    int MAXITER;
  } cases[] = {
      {"factor 0.005", "0.005", "20", 5.0, 20},
      {"factor 2", "2", "50", 2.0, 50},
      {"0 iterations", "3", "0", 3.0, 10},
      {"51 iterations", "3", "51", 3.0, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    resetRecords();
    std::string factor, most;
    fake.answer(167, [&](FakeDlgBackend& f, DLGREC& d) {
      factor = f.control(d, 1258).text;
      most = f.control(d, 1259).text;
      f.typeText(d, 1258, c.factor);
      f.typeText(d, 1259, c.most);
      f.click(d, 1);
    });
    SUBITERCON(false);
    EXPECT_TRUE(ran().empty());
    EXPECT_EQ(factor, "  5.00");
    EXPECT_EQ(most, " 10");
    EXPECT_EQ(records().fitcontrol.CONVFAC, c.CONVFAC);
    EXPECT_EQ(records().fitcontrol.MAXITER, c.MAXITER);
  }
}

TEST_F(FitDialogs, IterationControlKeepsAFactorReadBeforeAnUnreadableLimit) {
  answer(167, {{1258, "2.5"}, {1259, "many"}}, 1);
  answer(167, {}, 2);
  SUBITERCON(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(records().fitcontrol.CONVFAC, 2.5);
  EXPECT_EQ(records().fitcontrol.MAXITER, 10);
}

class PlotFunc : public FitDialogs {
 protected:
  void SetUp() override {
    FitDialogs::SetUp();
    auto& r = records();
    r.peaktab.PKRESULTS = true;
    r.fitstate.IMODEL = 1;
    r.fitstate.NPEAK = 3;
    r.plotscale.IPLOT1 = 100;
    r.plotscale.IPLOT2 = 800;
  }
};

TEST_F(PlotFunc, WithoutResultsThereIsNothingToPlot) {
  for (auto setUp : {+[](Records& r) { r.peaktab.PKRESULTS = false; },
                     +[](Records& r) { r.fitstate.IMODEL = 20; }}) {
    testmode::reset();
    clearCalls();
    setUp(records());
    SUBZORAPP1(false);
    EXPECT_TRUE(ran().empty());
    const auto shown = boxes();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Cannot Perform Miracles !");
    EXPECT_EQ(shown[0].text, "Sorry, No Fit Results Are Available!");
    records().peaktab.PKRESULTS = true;
    records().fitstate.IMODEL = 1;
  }
}

TEST_F(PlotFunc, TemplateAndListByPeaksAndModel) {
  const struct {
    const char* name;
    int IMODEL, NPEAK, SMALLFONT;
    int dialog;
    std::size_t items;
    const char* last;
    bool plotAll;
  } cases[] = {
      {"21 peaks", 1, 21, 0, 145, 23, "Component 21", true},
      {"22 peaks", 1, 22, 0, 107, 24, "Component 22", true},
      {"21 peaks, small font", 1, 21, 1, 197, 23, "Component 21", true},
      {"22 peaks, small font", 1, 22, 1, 196, 24, "Component 22", true},
      {"3 peaks", 5, 3, 0, 145, 5, "Component  3", true},
      {"polynomial", -2, 0, 0, 145, 1, "Polynomial", false},
      {"generic function", -7, 0, 0, 145, 1, "Non-spec. func.", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    auto& r = records();
    r.fitstate.IMODEL = c.IMODEL;
    r.fitstate.NPEAK = c.NPEAK;
    r.winmetrics.SMALLFONT = c.SMALLFONT;
    std::vector<std::string> items;
    bool plotAll = false;
    fake.answer(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) {
      items = f.control(d, 1014).items;
      plotAll = f.control(d, 1016).enabled;
      EXPECT_TRUE(r.menustate.MENUSBUSY.load());
      f.click(d, 2);
    });
    SUBZORAPP1(false);
    EXPECT_TRUE(ran().empty());
    ASSERT_EQ(items.size(), c.items);
    EXPECT_EQ(items.back(), c.last);
    if (c.items > 1) {
      EXPECT_EQ(items[0], "Background");
      EXPECT_EQ(items[1], "Total Function");
    }
    EXPECT_EQ(plotAll, c.plotAll);
    EXPECT_FALSE(r.menustate.MENUSBUSY.load());
  }
}

// Two zooms, each marked with the mouse (code 41), then "Cancel/Exit": the range shown at
// the start comes back (code 40).
TEST_F(PlotFunc, LeavingAfterZoomsRestoresTheEntryRange) {
  auto& p = records().plotscale;
  menuHooks().ZORNIK = [&](int code) {
    note("Z" + std::to_string(code));
    if (code == 41) {
      p.IPLOT1 += 50;
      p.IPLOT2 -= 50;
    }
  };
  answer(145, {}, 1228);
  answer(145, {}, 1228);
  answer(145, {}, 2);
  SUBZORAPP1(false);
  EXPECT_EQ(ran(), (V{"Z41", "Z41", "Z40"}));
  EXPECT_EQ(p.RCH1, 100);
  EXPECT_EQ(p.RCH2, 800);
  EXPECT_EQ(records().fzstack.NFZ, 2);
  EXPECT_EQ(records().fzstack.FZFIRST(2), 150);
}

TEST_F(PlotFunc, WithoutAZoomTheRangeStays) {
  answer(145, {}, 2);
  SUBZORAPP1(false);
  EXPECT_TRUE(ran().empty());
}

TEST_F(PlotFunc, ButtonsActWhileTheDialogStaysOpen) {
  fake.answer(145, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1016);  // "Plot All"
    f.click(d, 1197);  // "Residues"
    f.click(d, 2);
  });
  SUBZORAPP1(false);
  EXPECT_EQ(ran(), (V{"DRAWF2 -1", "DRAWF2 0", "DRAWF2 1", "DRAWF2 2", "DRAWF2 3", "F600"}));
  EXPECT_EQ(records().fzstack.RESIDOPEN, 0) << "leaving closes the residual window";
}

TEST_F(PlotFunc, ItWorksUnderThePeakListEditorBar) {
  records().menustate.IEDITMODE = 1;
  SHOWEDITMENUS();
  fake.answer(145, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(menuState(3, 0), MenuState::Disabled);
    f.click(d, 2);
  });
  SUBZORAPP1(false);
  EXPECT_TRUE(ran().empty());
  EXPECT_EQ(menuState(3, 0), MenuState::Enabled);
}

TEST_F(FitDialogs, ActiveSet) {
  const struct {
    const char* name;
    int NSETS;
    int dialog;
    int choose;  // 0: nothing selected
    bool only;
    double product;  // RCH1 x RCH2
  } cases[] = {
      {"set 2 of 3", 3, 108, 2, false, 2},
      {"nothing selected", 3, 108, 0, true, -3},
      {"12 sets", 12, 173, 12, false, 12},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    clearCalls();
    auto& s = records().setstate;
    s.MULTISET = true;
    s.ONLYACTIVE = false;
    s.NSETS = c.NSETS;
    s.IACTSET = 3;
    std::vector<std::string> items;
    std::string active;
    fake.answer(c.dialog, [&](FakeDlgBackend& f, DLGREC& d) {
      items = f.control(d, 1019).items;
      active = f.control(d, 1127).text;
      if (c.choose) f.chooseItem(d, 1019, c.choose - 1);
      if (c.only) f.click(d, 1020);
      f.click(d, 1);
    });
    SUBACT(false);
    EXPECT_EQ(ran(), (V{"Z25", "Z26", "Z29", "CSPPLOT"}));
    EXPECT_TRUE(busy[0]);
    ASSERT_EQ(items.size(), static_cast<std::size_t>(c.NSETS));
    EXPECT_EQ(items[1], "   2");
    EXPECT_EQ(active, "  3");
    const auto& p = records().plotscale;
    EXPECT_EQ(p.RCH1 * p.RCH2, c.product);
  }
}

TEST_F(FitDialogs, ActiveSetNeedsSeveralSetsAndOk) {
  SUBACT(false);
  EXPECT_TRUE(ran().empty());
  records().setstate.ONLYACTIVE = true;
  records().setstate.NSETS = 3;
  answer(108, {}, 2);
  SUBACT(false);
  EXPECT_TRUE(ran().empty());
}

}  // namespace
}  // namespace vexa
