// The command "Add Text to Plot": the dialog, the placement with the mouse and the redraw.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_layer.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/test_mode.h"
#include "plot/mouse_callback.h"
#include "plot/pen.h"
#include "plot/plot_texts.h"
#include "plot/pub_frame.h"
#include "plot/pub_session.h"
#include "plot_fixture.h"
#include "tests/fake_backend.h"

namespace vexa {
namespace {

using test::Op;

class PlotTexts : public test::PlotTest {
 protected:
  void SetUp() override {
    PlotTest::SetUp();
    resetPubSession();
    testmode::enable();
    setDlgBackend(&fake);
    test::loadData({400.0, 420.0, 440.0}, {10.0, 20.0, 30.0});
    records().plotscale.YMAXREQ = 100.0;
    show(1, 3);
    records().publayout.IPUBSCREEN = 1;
    plotHooks().CLEAR02 = [this](int mode) {
      clears.push_back(mode);
      canvas->ops.clear();
      drawPlotTexts();
    };
    registerMOUSECB1();
  }
  void TearDown() override {
    EXPECT_TRUE(fake.unanswered.empty());
    unregisterMouseEvent(0, kLeftDown | kLeftDouble);
    setDlgBackend(nullptr);
    PlotTest::TearDown();
  }
  // One "Add" of text with justification radio `just` (0 none chosen) and size item.
  void add(const std::string& text, int just = 0, int sizeItem = -1) {
    fake.answer(109, [=](FakeDlgBackend& f, DLGREC& d) {
      f.typeText(d, 1404, text);
      if (just != 0) f.click(d, just);
      if (sizeItem >= 0) f.chooseItem(d, 1387, sizeItem);
      f.click(d, 1);
    });
  }
  void done() {
    fake.answer(109, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1025); });
  }
  // A press at plot pixel (x, y), y upward, then moves with the left button, then a release.
  void drag(int x, int y, const std::vector<std::pair<int, int>>& moves = {}) {
    const int H = records().plotframe.IWINH;
    testmode::pushMouse({0, kLeftDown, kKeyLeft, x, H - y});
    for (const auto& [mx, my] : moves) testmode::pushMouse({0, kMove, kKeyLeft, mx, H - my});
    testmode::pushMouse({0, kLeftUp, 0, x, H - y});
  }
  std::vector<Op> texts(const std::string& start) {
    std::vector<Op> out;
    for (const Op& o : canvas->of("text"))
      if (o.text.rfind(start, 0) == 0) out.push_back(o);
    return out;
  }
  std::vector<std::string> boxCaptions() {
    std::vector<std::string> out;
    for (const auto& b : testmode::records(testmode::kBox)) out.push_back(b.caption);
    return out;
  }

  FakeDlgBackend fake;
  std::vector<int> clears;
};

TEST(RecentTexts, ARepeatIsKeptOnceAndThe21stDropsTheOldest) {
  std::vector<std::string> recent;
  addRecentText(recent, "a");
  addRecentText(recent, "b");
  addRecentText(recent, "a");
  EXPECT_EQ(recent, (std::vector<std::string>{"a", "b"}));
  for (int k = 3; k <= 21; ++k) addRecentText(recent, "t" + std::to_string(k));
  ASSERT_EQ(recent.size(), 20u);
  EXPECT_EQ(recent.front(), "b");
  EXPECT_EQ(recent.back(), "t21");
}

TEST(SizeLadder, StepsUpAndDownTheTenSizes) {
  EXPECT_EQ(stepSize(12, 1), 14);
  EXPECT_EQ(stepSize(20, 1), 24);
  EXPECT_EQ(stepSize(7, -1), 6);
  EXPECT_EQ(stepSize(9, 1), 9);
}

// The last text's justification is offered checked alone; centred when there is none.
TEST_F(PlotTexts, TheLastJustificationIsCheckedAlone) {
  struct Case {
    int NTXT, TXTJUST, checked;
  };
  const Case cases[] = {{0, 0, 1378}, {1, -1, 1376}, {1, 0, 1378}, {1, 1, 1377}, {1, 2, 1183}};
  for (const Case& c : cases) {
    PLOTTEXTS& t = records().plottexts;
    t.NTXT = c.NTXT;
    t.TXTSTR(1) = "Peak";
    t.TXTSIZE(1) = 14;
    t.TXTJUST(1) = c.TXTJUST;
    t.TXTX(1) = 420.0;
    t.TXTY(1) = 50.0;
    fake.answer(109, [c](FakeDlgBackend& f, DLGREC& d) {
      for (int radio : {1376, 1378, 1377, 1183})
        EXPECT_EQ(f.control(d, radio).check, radio == c.checked ? 1 : 0)
            << "NTXT " << c.NTXT << ", TXTJUST " << c.TXTJUST << ", button " << radio;
      f.click(d, 1025);
    });
    plotTextCommand();
  }
}

TEST_F(PlotTexts, OnTheWorkingPlotTheCommandDoesNothing) {
  records().publayout.IPUBSCREEN = 0;
  plotTextCommand();
  EXPECT_TRUE(fake.log.empty());
}

TEST_F(PlotTexts, UnbalancedMarkupIsRefusedAndOfferedAgain) {
  add("a<U>b<G>c");
  std::string offered;
  fake.answer(109, [&](FakeDlgBackend& f, DLGREC& d) {
    DLGGETCHAR(d, 1404, offered);
    f.click(d, 1025);
  });
  plotTextCommand();
  EXPECT_EQ(boxCaptions(), (std::vector<std::string>{"Unbalanced Postscript Code", "Unbalanced Postscript Code"}));
  const auto boxes = testmode::records(testmode::kBox);
  EXPECT_EQ(boxes[0].text, "Number of <U> does not match </U>");
  EXPECT_EQ(boxes[1].text, "Number of <G> does not match </G>");
  EXPECT_EQ(offered.substr(0, 9), "a<U>b<G>c");
  EXPECT_EQ(records().plottexts.NTXT, 0);
}

TEST_F(PlotTexts, AnEmptyTextIsRefusedWithAMessage) {
  add("   ");
  done();
  plotTextCommand();
  EXPECT_EQ(boxCaptions(), std::vector<std::string>{"Add Text to Plot"});
}

TEST_F(PlotTexts, ADroppedTextIsRedrawnOnTheVeryPixelsItHad) {
  const PLOTFRAME& f = records().plotframe;
  const int x = f.IX0 + f.IPLOTW / 2, y = f.IY0 + f.IPLOTH / 2;
  add("Peak", 1376);
  drag(x, y, {{x + 1, y}, {x + 3, y + 1}, {x + 6, y - 4}});
  done();
  plotTextCommand();
  ASSERT_EQ(records().plottexts.NTXT, 1);
  EXPECT_EQ(clears, std::vector<int>{-3});
  const auto redrawn = texts("Peak@");
  ASSERT_EQ(redrawn.size(), 1u);
  // Where the drag left it: left-justified, the anchor's pixel at the last move.
  const int A = canvas->fontInfo().ascent;
  EXPECT_EQ(redrawn[0].pts[0].x, x + 6);
  EXPECT_EQ(redrawn[0].pts[0].y, windowY(y - 4 + A));
}

// A text is kept to its 80 bytes between whole letters: an "é" that would end at byte 81
// is left out whole, not cut into a stray byte.
TEST_F(PlotTexts, ALongTextIsCutBetweenWholeLetters) {
  const PLOTFRAME& f = records().plotframe;
  const int x = f.IX0 + 10, y = f.IY0 + f.IPLOTH / 2;
  add(std::string(79, 'i') + "é", 1376, 0);
  drag(x, y);
  done();
  plotTextCommand();
  ASSERT_EQ(records().plottexts.NTXT, 1);
  EXPECT_EQ(records().plottexts.TXTSTR(1), std::string(79, 'i'));
}

TEST_F(PlotTexts, APressOutsideThePlotPutsTheAnchorInsideIt) {
  const PLOTFRAME& f = records().plotframe;
  const PLOTSCALE& ps = records().plotscale;
  add("Edge", 1376);
  drag(f.IX0 - 50, f.IY0 - 40);
  done();
  plotTextCommand();
  ASSERT_EQ(records().plottexts.NTXT, 1);
  EXPECT_DOUBLE_EQ(records().plottexts.TXTX(1), ps.XLOW);
  EXPECT_DOUBLE_EQ(records().plottexts.TXTY(1), ps.YLOW);
}

TEST_F(PlotTexts, TooWideATextLeavesThePlotsMouseWorking) {
  add(std::string(70, 'W'));
  const PLOTFRAME& f = records().plotframe;
  records().plotframe.IPLOTW = 100;
  testmode::pushMouse({0, kLeftDown, kKeyLeft, f.IX0 + 10, f.IWINH - f.IY0 - 10});
  done();
  plotTextCommand();
  EXPECT_EQ(boxCaptions(), std::vector<std::string>{"Too Wide"});
  EXPECT_EQ(records().plottexts.NTXT, 0);
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDouble));
  EXPECT_TRUE(mouseEventRegistered(0, kLeftDown));
}

TEST_F(PlotTexts, The41stTextReplacesThe40th) {
  PLOTTEXTS& t = records().plottexts;
  t.NTXT = 40;
  for (int k = 1; k <= 40; ++k) {
    t.TXTSTR(k) = "old";
    t.TXTSIZE(k) = 12;
  }
  const PLOTFRAME& f = records().plotframe;
  add("new");
  drag(f.IX0 + f.IPLOTW / 2, f.IY0 + f.IPLOTH / 2);
  done();
  plotTextCommand();
  EXPECT_EQ(t.NTXT, 40);
  EXPECT_EQ(t.TXTSTR(40), "new");
  EXPECT_EQ(t.TXTSTR(39), "old");
}

TEST_F(PlotTexts, UpStepsEverySizeOrOnlySaysItCannot) {
  PLOTTEXTS& t = records().plottexts;
  t.NTXT = 2;
  t.TXTSIZE(1) = 12;
  t.TXTSIZE(2) = 20;
  fake.answer(109, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1475);
    f.click(d, 1475);
    f.click(d, 1025);
  });
  plotTextCommand();
  EXPECT_EQ(t.TXTSIZE(1), 14);
  EXPECT_EQ(t.TXTSIZE(2), 24);
  EXPECT_EQ(boxCaptions(), std::vector<std::string>{"Increase Size Error"});
}

TEST_F(PlotTexts, ClearLastAndClearAllAskOnlyWhenThereAreTexts) {
  fake.answer(109, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1024);
    f.click(d, 1026);
    f.click(d, 1025);
  });
  plotTextCommand();
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  records().plottexts.NTXT = 3;
  testmode::pushAnswer(testmode::kMessageBox, Button::Yes);
  fake.answer(109, [](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1026);
    f.click(d, 1024);
    f.click(d, 1025);
  });
  plotTextCommand();
  EXPECT_EQ(records().plottexts.NTXT, 0);
  EXPECT_EQ(boxCaptions(), std::vector<std::string>{"Delete All"});
}

}  // namespace
}  // namespace vexa
