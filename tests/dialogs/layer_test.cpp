#include <gtest/gtest.h>

#include <algorithm>

#include "fixtures.h"
#include "tests/fake_backend.h"

// The layer's logic on the in-memory window side: opening, closing, messages,
// transfer and accessors.

namespace vexa {
namespace {

using test::kFixtureModule;

class Layer : public ::testing::Test {
 protected:
  void SetUp() override {
    test::registerFixtures();
    setDlgBackend(&fake);
  }
  void TearDown() override {
    setDlgBackend(nullptr);
    EXPECT_TRUE(fake.unanswered.empty()) << "dialog " << fake.unanswered.front() << " left open";
  }
  void init(DLGREC& d, int id) { ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(id, kFixtureModule, d)); }
  std::size_t count(const std::string& entry) { return std::count(fake.log.begin(), fake.log.end(), entry); }

  FakeDlgBackend fake;
  DLGREC dlg;
};

TEST_F(Layer, OpeningWritesAllThenOnlyWhatTheInitCallbackChanged) {
  init(dlg, 9003);
  std::vector<std::string> atInit;
  DLGSETSUB(dlg, 9003, DlgCallback([&](DLGREC& d, int id, int type) {
              EXPECT_EQ(id, 9003);
              EXPECT_EQ(type, DX_INIT);
              atInit = fake.log;
              DLGSETCHAR(d, 1001, "from init");
              fake.moveWindow(d.window, 5, 5);
            }));
  fake.frameWindow();
  WindowHandle owner = fake.addWindow(0, 0);
  fake.window(owner).geometry = {100, 100, 400, 300};
  fake.answer(9003, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).geometry.x, 200) << "centred despite the move in DX_INIT";
    EXPECT_EQ(f.window(d.window).geometry.y, 200);
    EXPECT_EQ(f.window(d.window).focusId, 1001) << "the first tab stop has the focus";
    EXPECT_EQ(f.control(d, 1001).text, "from init");
    f.click(d, 1);
  });
  EXPECT_EQ(DLGMODAL(dlg, owner), 1);
  EXPECT_EQ(count("text 1001"), 2u);
  for (int id : {1002, 1, 2}) {
    EXPECT_EQ(std::count(atInit.begin(), atInit.end(), "text " + std::to_string(id)), 1) << id;
  }
  EXPECT_EQ(std::count(atInit.begin(), atInit.end(), "text 1001"), 1);
  EXPECT_EQ(dlg.window, 0u);
  EXPECT_EQ(dlgWords().openModal, nullptr);
}

TEST_F(Layer, InitDataAddsItemsInDataOrder) {
  init(dlg, 9002);
  fake.answer(9002, [](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1001).items, (std::vector<std::string>{"First", "Second"}));
    EXPECT_EQ(f.control(d, 1002).items, (std::vector<std::string>{"Only"}));
    DLGEXIT(d);
  });
  EXPECT_EQ(DLGMODAL(dlg), 1);
  int n = 0;
  EXPECT_TRUE(DLGGETINT(dlg, 1001, n));
  EXPECT_EQ(n, 2);
}

struct Closing {
  const char* name;
  int templateId;
  std::function<void(FakeDlgBackend&, DLGREC&)> act;
  int result;
};

TEST_F(Layer, ClosingTable) {
  const Closing cases[] = {
      {"default button", 9003, [](FakeDlgBackend& f, DLGREC& d) { f.pressEnter(d); }, 1},
      {"a button's default routine", 9004, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1101); }, 1101},
      {"DLGEXIT alone", 9004, [](FakeDlgBackend&, DLGREC& d) { DLGEXIT(d); }, 1},
      {"Esc with a control 2", 9003, [](FakeDlgBackend& f, DLGREC& d) { f.pressEsc(d); }, 2},
      {"Esc without one, then DLGEXIT", 9004,
       [](FakeDlgBackend& f, DLGREC& d) {
         f.pressEsc(d);
         EXPECT_NE(d.window, 0u) << "still open";
         DLGSETRETURN(d, 33);
         DLGEXIT(d);
       },
       33},
      {"frame closed", 9004, [](FakeDlgBackend& f, DLGREC&) { f.closeFrame(); }, 2},
      {"close box with a control 2", 9003, [](FakeDlgBackend& f, DLGREC& d) { f.clickCloseBox(d); }, 2},
      {"close box without one", 9004, [](FakeDlgBackend& f, DLGREC& d) { f.clickCloseBox(d); }, -1},
      {"Esc where the only push button ends the dialog", 9013,
       [](FakeDlgBackend& f, DLGREC& d) { f.pressEsc(d); }, -1},
      {"close box of a window that has none", 9041,
       [](FakeDlgBackend& f, DLGREC& d) {
         f.clickCloseBox(d);
         EXPECT_NE(d.window, 0u) << "still open";
         DLGSETRETURN(d, 33);
         DLGEXIT(d);
       },
       33},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DLGREC d;
    init(d, c.templateId);
    fake.answer(c.templateId, c.act);
    EXPECT_EQ(DLGMODAL(d), c.result);
    EXPECT_EQ(d.window, 0u);
  }
}

TEST_F(Layer, EscIgnoredWhereTheOnlyButtonDoesNotEndTheDialog) {
  for (const bool disabled : {false, true}) {
    DLGREC d;
    init(d, 9013);
    int clicks = 0;
    if (disabled) {
      DLGSETLOG(d, 1, false, DX_ENABLED);
    } else {
      DLGSETSUB(d, 1, DlgCallback([&](DLGREC&, int, int) { ++clicks; }));
    }
    fake.answer(9013, [&](FakeDlgBackend& f, DLGREC& dd) {
      f.pressEsc(dd);
      EXPECT_NE(dd.window, 0u) << "still open";
      EXPECT_EQ(clicks, 0) << "Esc is no click";
      f.clickCloseBox(dd);
    });
    EXPECT_EQ(DLGMODAL(d), -1);
  }
}

TEST_F(Layer, MissingTemplateOrFailedInitReturnsMinusOne) {
  EXPECT_EQ(DLGMODAL(dlg), -1) << "never initialised";
  EXPECT_FALSE(DLGINITWITHRESOURCEHANDLE(8999, kFixtureModule, dlg));
  EXPECT_EQ(DLGMODAL(dlg), -1);
  EXPECT_EQ(dlgWords().openModal, nullptr);
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9004, kFixtureModule, dlg));
  DLGUNINIT(dlg);
  EXPECT_EQ(DLGMODAL(dlg), -1) << "a released record is not shown";
  EXPECT_FALSE(DLGMODELESS(dlg));
}

TEST_F(Layer, ClosingReadBackReplacesAnUnwrittenValue) {
  init(dlg, 9003);
  DLGSETCHAR(dlg, 1001, "old");
  DLGSETSUB(dlg, 1002, DlgCallback([](DLGREC& d, int, int) {
              DLGSETCHAR(d, 1001, "new");
              std::string inside;
              DLGGETCHAR(d, 1001, inside);
              EXPECT_EQ(inside, dlgPad("new")) << "a dirty control is not read back";
              DLGEXIT(d);
            }));
  fake.answer(9003, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1002); });
  EXPECT_EQ(DLGMODAL(dlg), 1);
  std::string text;
  ASSERT_TRUE(DLGGETCHAR(dlg, 1001, text));
  EXPECT_EQ(text, dlgPad("old"));
}

TEST_F(Layer, NestedDialogsOwnAndRestore) {
  DLGREC a, b;
  init(a, 9004);
  init(b, 9003);
  WindowHandle aWindow = 0;
  DLGSETSUB(a, 1100, DlgCallback([&](DLGREC& d, int, int) {
              aWindow = d.window;
              EXPECT_EQ(DLGMODAL(b), 2);
              EXPECT_EQ(dlgWords().openModal, &a);
              DLGSETCHAR(d, 1101, "Done");
            }));
  fake.answer(9004, [&](FakeDlgBackend& f, DLGREC& d) {
    f.click(d, 1100);
    EXPECT_EQ(f.control(d, 1101).text, "Done") << "A's values are written as before";
    f.click(d, 1101);
  });
  fake.answer(9003, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.window(d.window).owner, aWindow);
    EXPECT_EQ(dlgWords().openModal, &b);
    f.pressEsc(d);
  });
  EXPECT_EQ(DLGMODAL(a), 1101);
}

TEST_F(Layer, UnansweredDialogIsRecorded) {
  init(dlg, 9004);
  EXPECT_EQ(DLGMODAL(dlg), 1);
  ASSERT_EQ(fake.unanswered, std::vector<int>{9004});
  fake.unanswered.clear();
}

struct ScrollCase {
  const char* name;
  int min, pos, request, expect;
};

TEST_F(Layer, ScrollTable) {
  const ScrollCase cases[] = {
      {"page down near the end", 0, 95, 3, 100},
      {"page up", 0, 50, 2, 40},
      {"line up at the minimum", 0, 0, 0, 0},
      {"top is 1, not the minimum", 0, 50, 6, 1},
      {"top below the minimum", 5, 50, 6, 5},
      {"bottom", 0, 5, 7, 100},
      {"thumb", 0, 5, 5, 63},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    DLGREC d;
    init(d, 9001);
    DLGSETINT(d, 1007, c.min, DX_RANGEMIN);
    DLGSETINT(d, 1007, c.pos);
    int calls = 0;
    int recorded = -99;
    DLGSETSUB(d, 1007, DlgCallback([&](DLGREC& dd, int, int type) {
                EXPECT_EQ(type, DX_CHANGE);
                recorded = dd.control(ID2INDEX(dd, 1007)).I(1);
                ++calls;
              }));
    fake.answer(9001, [&](FakeDlgBackend& f, DLGREC& dd) {
      f.scroll(dd, 1007, c.request, 63);
      f.scroll(dd, 1007, 8);
      EXPECT_EQ(recorded, c.expect);
      // The bar's thumb stops at max - page + 1, and the read-back takes its position.
      EXPECT_EQ(f.control(dd, 1007).scroll.pos, std::min(c.expect, 91));
      int pos = 0;
      DLGGETINT(dd, 1007, pos);
      EXPECT_EQ(pos, std::min(c.expect, 91));
      DLGEXIT(dd);
    });
    DLGMODAL(d);
    EXPECT_EQ(calls, 1) << "end-scroll runs nothing";
  }
}

TEST_F(Layer, LineStepAndDisabledBar) {
  init(dlg, 9001);
  DLGSETINT(dlg, 1007, 10);
  DLGSETINT(dlg, 1007, 7, DX_LINESTEP);
  int steps = 0;
  EXPECT_TRUE(DLGGETINT(dlg, 1007, steps, DX_LINESTEP));
  EXPECT_EQ(steps, 7);
  int calls = 0;
  DLGSETSUB(dlg, 1007, DlgCallback([&](DLGREC&, int, int) { ++calls; }));
  fake.answer(9001, [&](FakeDlgBackend& f, DLGREC& d) {
    f.scroll(d, 1007, 1);
    EXPECT_EQ(d.control(ID2INDEX(d, 1007)).I(1), 17);
    DLGSETLOG(d, 1007, false);
    f.scroll(d, 1007, 1);
    EXPECT_EQ(d.control(ID2INDEX(d, 1007)).I(1), 17) << "a disabled bar does not move";
    DLGEXIT(d);
  });
  DLGMODAL(dlg);
  EXPECT_EQ(calls, 1);
}

TEST_F(Layer, TransferTable) {
  init(dlg, 9001);
  const std::string full = std::string(255, 'a') + "Z";
  DLGSETCHAR(dlg, 1001, full);
  DLGSETINT(dlg, 1, 7, DX_IMAGE);
  DLGSETINT(dlg, 1008, 6);
  for (int k = 1; k <= 6; ++k) DLGSETCHAR(dlg, 1008, "item " + std::to_string(k), k);
  DLGSETINT(dlg, 1010, 2);
  DLGSETCHAR(dlg, 1010, "Abc", 1);
  DLGSETCHAR(dlg, 1010, "ab", 2);
  EXPECT_TRUE(DLGSETCHAR(dlg, 1010, "ab"));
  fake.answer(9001, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(f.control(d, 1001).text, std::string(255, 'a')) << "256 characters show 255";
    EXPECT_EQ(d.control(1).C(1), full) << "the record is unchanged by the write";
    EXPECT_EQ(f.control(d, 1).image, 7);
    int image = -5;
    EXPECT_TRUE(DLGGETINT(d, 1, image, DX_IMAGE));
    EXPECT_EQ(image, 0) << "a button's image is sent once";
    EXPECT_EQ(f.control(d, 1010).current, 0) << "\"ab\" selects \"Abc\", the first beginning with it";
    std::string chosen;
    DLGGETCHAR(d, 1010, chosen);
    EXPECT_EQ(chosen, dlgPad("Abc"));

    f.typeText(d, 1006, std::string(300, 'x'));
    std::string typed;
    DLGGETCHAR(d, 1006, typed);
    EXPECT_EQ(typed, dlgPad(std::string(255, 'x')));

    const WindowHandle list = f.controlWindow(d.window, 1008);
    f.setItemSelected(list, 1, true);
    f.setItemSelected(list, 4, true);
    f.window(list).style |= 0x8;
    int sel[7] = {};
    for (int k = 1; k <= 6; ++k) DLGGETINT(d, 1008, sel[k], k);
    EXPECT_EQ(std::vector<int>(sel + 1, sel + 7), (std::vector<int>{2, 5, 0, 0, 0, 0}));
    std::string first;
    DLGGETCHAR(d, 1008, first);
    EXPECT_EQ(first, dlgPad("item 2"));

    f.control(d, 1004).check = 2;
    bool checked = false;
    DLGGETLOG(d, 1004, checked);
    EXPECT_TRUE(checked) << "indeterminate reads as checked";

    f.window(d.window).visible = false;
    f.control(d, 1002).visible = false;
    bool vis = false;
    DLGGETLOG(d, 1002, vis, DX_VISIBLE);
    EXPECT_TRUE(vis) << "a hidden dialog keeps the visibility flags";
    f.window(d.window).visible = true;
    DLGEXIT(d);
  });
  DLGMODAL(dlg);
}

TEST_F(Layer, AccessorEdgeCases) {
  init(dlg, 9001);
  int v = 0;
  std::string s;
  bool l = false;
  dlg.changed = false;
  EXPECT_FALSE(DLGSETINT(dlg, 4242, 1)) << "unknown id";
  EXPECT_FALSE(dlg.changed) << "marks nothing";
  EXPECT_FALSE(DLGSETINT(dlg, 1, 3, DX_NITEMS));
  EXPECT_TRUE(dlg.changed && dlg.control(ID2INDEX(dlg, 1)).dirty) << "a refused set still marks";
  EXPECT_TRUE(DLGGETINT(dlg, 1001, v, DX_BACKCOLOR));
  EXPECT_EQ(v, -1);
  EXPECT_TRUE(DLGSETINT(dlg, 1001, 0x0000FF, DX_BACKCOLOR));
  EXPECT_TRUE(DLGSETINT(dlg, 1001, 0x00FF00, DX_BACKCOLOR));
  EXPECT_TRUE(DLGGETINT(dlg, 1001, v, DX_BACKCOLOR));
  EXPECT_EQ(v, 0x00FF00);
  EXPECT_FALSE(DLGGETINT(dlg, 1001, v, DX_IMAGE)) << "a static's image is set only";
  EXPECT_TRUE(DLGSETCHAR(dlg, 1002, "Frame", DX_TITLE));
  EXPECT_TRUE(DLGGETCHAR(dlg, 1002, s));
  EXPECT_EQ(s, dlgPad("Frame"));
  EXPECT_FALSE(DLGSETCHAR(dlg, 1002, "x", DX_SELECTED));
  EXPECT_FALSE(DLGGETCHAR(dlg, 1002, s, DX_SELECTED));
  EXPECT_TRUE(DLGSETCHAR(dlg, 1006, std::string(300, 'q')));
  EXPECT_TRUE(DLGGETCHAR(dlg, 1006, s));
  EXPECT_EQ(s, std::string(256, 'q'));

  DLGSETINT(dlg, 1010, 3);
  for (int k = 1; k <= 3; ++k) DLGSETCHAR(dlg, 1010, "opt" + std::to_string(k), k);
  DLGSETINT(dlg, 1010, 1, DX_SELECTED);
  EXPECT_FALSE(DLGSETCHAR(dlg, 1010, "nope"));
  EXPECT_TRUE(DLGGETINT(dlg, 1010, v, DX_SELECTED));
  EXPECT_EQ(v, 1) << "the selection is kept";
  EXPECT_TRUE(DLGSETCHAR(dlg, 1010, "opt3"));
  EXPECT_TRUE(DLGGETINT(dlg, 1010, v, DX_SELECTED));
  EXPECT_EQ(v, 3);

  DLGSETINT(dlg, 1008, 5);
  v = 9;
  EXPECT_TRUE(DLGGETINT(dlg, 1008, v, 7));
  EXPECT_EQ(v, 0);
  EXPECT_FALSE(DLGGETCHAR(dlg, 1008, s, 7));
  EXPECT_FALSE(DLGSETCHAR(dlg, 1008, "x", 0)) << "item 0";
  EXPECT_FALSE(DLGSETINT(dlg, 1008, -3)) << "a negative count is refused";
  EXPECT_TRUE(DLGGETINT(dlg, 1008, v));
  EXPECT_EQ(v, 5);

  EXPECT_TRUE(DLGGETLOG(dlg, 1004, l));
  EXPECT_TRUE(l);
  EXPECT_FALSE(DLGSETSUB(dlg, 1002, DlgCallback(DEFAULTCALLBACK))) << "a group box has no routine";
  EXPECT_FALSE(DLGSETSUB(dlg, 1006, DlgDrawRoutine([](DLGREC&, int, DlgPaintContext&) {})));
  EXPECT_TRUE(DLGSETSUB(dlg, 1001, DlgDrawRoutine([](DLGREC&, int, DlgPaintContext&) {})));
  EXPECT_EQ(DLGSENDCTRLMESSAGE(dlg, 1001, 0x30, 0, 0), 0);
}

// Control messages by their platform numbers.
constexpr int kWmEnable = 0x000A, kWmShowWindow = 0x0018, kEmGetSel = 0x00B0, kEmSetSel = 0x00B1,
              kEmLimitText = 0x00C5, kEmGetLimitText = 0x00D5, kBmGetCheck = 0x00F0, kBmSetCheck = 0x00F1,
              kCbGetCount = 0x0146, kCbGetCurSel = 0x0147, kCbSetCurSel = 0x014E, kLbSetCurSel = 0x0186,
              kLbGetCurSel = 0x0188, kLbGetCount = 0x018B;

struct Sent {
  const char* name;
  int id, message, wparam, lparam;
  int answer;
  std::function<void(FakeWindow&)> after;  // what the control's window shows then
};

TEST_F(Layer, ControlMessagesReachTheShownDialogsWindowAndNotTheRecord) {
  init(dlg, 9001);
  DLGSETCHAR(dlg, 1006, "abcdef");
  DLGSETINT(dlg, 1008, 3);
  DLGSETINT(dlg, 1010, 4);
  for (int k = 1; k <= 4; ++k) DLGSETCHAR(dlg, 1010, "item" + std::to_string(k), k);
  DLGSETINT(dlg, 1010, 2, DX_SELECTED);
  DLGSETLOG(dlg, 1004, true);
  int cbtypes = 0;
  for (int id : {1004, 1006, 1008, 1010}) DLGSETSUB(dlg, id, DlgCallback([&](DLGREC&, int, int) { ++cbtypes; }));
  const Sent cases[] = {
      {"text limit", 1006, kEmLimitText, 10, 0, 0, [](FakeWindow& w) { EXPECT_EQ(w.limit, 10); }},
      {"text limit read", 1006, kEmGetLimitText, 0, 0, 10, {}},
      {"limit 0 is the most", 1006, kEmLimitText, 0, 0, 0, [](FakeWindow& w) { EXPECT_EQ(w.limit, kFakeTextLimit); }},
      {"select 1 to 3", 1006, kEmSetSel, 1, 3, 0, [](FakeWindow& w) { EXPECT_EQ(w.selEnd, 3); }},
      {"selection read", 1006, kEmGetSel, 0, 0, 1 + 65536 * 3, {}},
      {"select all", 1006, kEmSetSel, 0, -1, 0, {}},
      {"all read", 1006, kEmGetSel, 0, 0, 65536 * 6, {}},
      {"deselect keeps the caret", 1006, kEmSetSel, -1, 0, 0, {}},
      {"caret read", 1006, kEmGetSel, 0, 0, 6 + 65536 * 6, {}},
      {"check read", 1004, kBmGetCheck, 0, 0, 1, {}},
      {"uncheck", 1004, kBmSetCheck, 0, 0, 0, [](FakeWindow& w) { EXPECT_EQ(w.check, 0); }},
      {"radio checked", 1005, kBmSetCheck, 1, 0, 0, [](FakeWindow& w) { EXPECT_EQ(w.check, 1); }},
      {"list count", 1008, kLbGetCount, 0, 0, 3, {}},
      {"list current none", 1008, kLbGetCurSel, 0, 0, -1, {}},
      {"list current set", 1008, kLbSetCurSel, 2, 0, 2, [](FakeWindow& w) { EXPECT_EQ(w.current, 2); }},
      {"list current read", 1008, kLbGetCurSel, 0, 0, 2, {}},
      {"list current out of range", 1008, kLbSetCurSel, 3, 0, -1, [](FakeWindow& w) { EXPECT_EQ(w.current, 2); }},
      {"list cleared", 1008, kLbSetCurSel, -1, 0, -1, [](FakeWindow& w) { EXPECT_EQ(w.current, -1); }},
      {"combo count", 1010, kCbGetCount, 0, 0, 4, {}},
      {"combo current", 1010, kCbGetCurSel, 0, 0, 1, {}},
      {"combo current set", 1010, kCbSetCurSel, 3, 0, 3, [](FakeWindow& w) { EXPECT_EQ(w.current, 3); }},
      {"combo out of range clears", 1010, kCbSetCurSel, 9, 0, -1, [](FakeWindow& w) { EXPECT_EQ(w.current, -1); }},
      {"disable", 1, kWmEnable, 0, 0, 0, [](FakeWindow& w) { EXPECT_FALSE(w.enabled); }},
      {"enable", 1, kWmEnable, 1, 0, 0, [](FakeWindow& w) { EXPECT_TRUE(w.enabled); }},
      {"show the hidden edit", 1006, kWmShowWindow, 1, 0, 0, [](FakeWindow& w) { EXPECT_TRUE(w.visible); }},
      {"hide", 1004, kWmShowWindow, 0, 0, 0, [](FakeWindow& w) { EXPECT_FALSE(w.visible); }},
      {"a list message to a combo box", 1010, kLbGetCount, 0, 0, 0, {}},
      {"a check message to an edit box", 1006, kBmGetCheck, 0, 0, 0, {}},
      {"a message not translated", 1006, 0x000C, 0, 0, 0, [](FakeWindow& w) { EXPECT_EQ(w.text, "abcdef"); }},
      {"no control with that id", 4242, kWmEnable, 0, 0, 0, {}},
  };
  fake.answer(9001, [&](FakeDlgBackend& f, DLGREC& d) {
    const std::vector<DLGCTRL> before = d.controls;
    const std::size_t logged = f.log.size();
    for (const Sent& c : cases) {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(DLGSENDCTRLMESSAGE(d, c.id, c.message, c.wparam, c.lparam), c.answer);
      if (c.after) c.after(f.control(d, c.id));
    }
    EXPECT_GT(f.log.size(), logged) << "the messages reached the windows";
    EXPECT_EQ(cbtypes, 0) << "a sent message runs no callback";
    for (int k = 1; k <= d.ncontrols; ++k) {
      EXPECT_EQ(d.control(k).dirty, before[static_cast<std::size_t>(k - 1)].dirty) << k;
      EXPECT_EQ(d.control(k).ints, before[static_cast<std::size_t>(k - 1)].ints) << k;
      EXPECT_EQ(d.control(k).logs, before[static_cast<std::size_t>(k - 1)].logs) << k;
    }
    f.click(d, 1);
  });
  EXPECT_EQ(DLGMODAL(dlg), 1);
  const std::size_t logged = fake.log.size();
  EXPECT_EQ(DLGSENDCTRLMESSAGE(dlg, 1010, kCbGetCount, 0, 0), 0) << "the dialog is not shown";
  EXPECT_EQ(DLGSENDCTRLMESSAGE(dlg, 1004, kWmEnable, 0, 0), 0);
  EXPECT_EQ(fake.log.size(), logged) << "nothing sent";
}

TEST_F(Layer, ListCurrentItemOfAMultipleSelectionListAndThreeStates) {
  init(dlg, 9041);
  DLGSETINT(dlg, 1701, 3);
  fake.answer(9041, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1701, kLbSetCurSel, 1, 0), -1) << "a multiple-selection list has none";
    EXPECT_EQ(f.control(d, 1701).current, -1);
    EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1701, kLbGetCount, 0, 0), 3);
    EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1702, kBmSetCheck, 2, 0), 0);
    EXPECT_EQ(DLGSENDCTRLMESSAGE(d, 1702, kBmGetCheck, 0, 0), 2) << "indeterminate";
    f.click(d, 1);
  });
  EXPECT_EQ(DLGMODAL(dlg), 1);
}

TEST_F(Layer, RadioGroupRule) {
  init(dlg, 9010);
  auto checked = [&] {
    std::vector<bool> v;
    for (int id = 1101; id <= 1105; ++id) {
      bool c = false;
      DLGGETLOG(dlg, id, c);
      v.push_back(c);
    }
    return v;
  };
  EXPECT_TRUE(DLGSETLOG(dlg, 1101, false));
  EXPECT_EQ(checked(), (std::vector<bool>{true, false, false, false, false}));
  EXPECT_TRUE(DLGSETLOG(dlg, 1103, true));
  EXPECT_EQ(checked(), (std::vector<bool>{false, false, true, false, false}));
  EXPECT_TRUE(DLGSETLOG(dlg, 1103, false));
  EXPECT_EQ(checked(), (std::vector<bool>{true, false, false, false, false}));
}

TEST_F(Layer, DuplicatesAreRefused) {
  init(dlg, 9013);
  std::string s;
  EXPECT_FALSE(DLGSETCHAR(dlg, 1200, "x"));
  EXPECT_FALSE(DLGGETCHAR(dlg, 1200, s));
  EXPECT_FALSE(DLGSETSUB(dlg, 1200, DlgCallback(DEFAULTCALLBACK)));
}

TEST_F(Layer, CallbacksWhileShown) {
  init(dlg, 9001);
  std::vector<std::string> seen;
  DLGSETSUB(dlg, 1009, DlgCallback([&](DLGREC& d, int, int type) {
              std::string t;
              DLGGETCHAR(d, 1009, t);
              seen.push_back(std::to_string(type) + ":" + t.substr(0, t.find_last_not_of(' ') + 1));
            }));
  DLGSETSUB(dlg, 1009, DlgCallback([&](DLGREC& d, int, int type) {
              std::string t;
              DLGGETCHAR(d, 1009, t);
              seen.push_back(std::to_string(type) + ":" + t.substr(0, t.find_last_not_of(' ') + 1));
            }),
            DX_CHANGE);
  DLGSETINT(dlg, 1009, 2);
  DLGSETCHAR(dlg, 1009, "red", 1);
  DLGSETCHAR(dlg, 1009, "green", 2);
  int helpId = 0;
  DLGSETHELP(dlg, [&](DLGREC&, int id, int, int) { helpId = id; });
  fake.answer(9001, [&](FakeDlgBackend& f, DLGREC& d) {
    EXPECT_FALSE(DLGSETSUB(d, 1009, DlgCallback(DEFAULTCALLBACK))) << "fixed while shown";
    EXPECT_TRUE(DLGSETSUB(d, 9001, DlgCallback(DEFAULTCALLBACK))) << "the dialog callback is not";
    f.control(d, 1009).text = "typed";
    f.chooseItem(d, 1009, 1);
    f.typeText(d, 1009, "blue");
    DLGHELP(d, 1006, 3, 4);
    DLGEXIT(d);
  });
  DLGMODAL(dlg);
  EXPECT_EQ(seen, (std::vector<std::string>{"-10:green", "-6:blue"}));
  EXPECT_EQ(helpId, 1006);
}

TEST_F(Layer, TabChangeOrder) {
  init(dlg, 9020);
  DLGREC kids[2];
  std::vector<std::string> events;
  DLGSETINT(dlg, 1300, 2);
  DLGSETCHAR(dlg, 1300, "One", 1);
  DLGSETCHAR(dlg, 1300, "Two", 2);
  DLGSETINT(dlg, 1300, 9031, 1);
  DLGSETINT(dlg, 1300, 9032, 2);
  DLGSETINT(dlg, 1300, 1, DX_SELECTED);
  auto note = [&](DLGREC& d, int, int type) {
    int cur = 0;
    DLGGETINT(d, 1300, cur, DX_SELECTED);
    events.push_back(std::to_string(type) + " tab " + std::to_string(cur));
    fake.log.push_back("callback " + std::to_string(type));
  };
  DLGSETSUB(dlg, 1300, DlgCallback(note), DX_SELCHANGING);
  DLGSETSUB(dlg, 1300, DlgCallback(note), DX_SELCHANGE);
  fake.answer(9020, [&](FakeDlgBackend& f, DLGREC& d) {
    const WindowHandle tab = f.controlWindow(d.window, 1300);
    for (int k = 0; k < 2; ++k) {
      kids[k].templateId = 9031 + k;
      kids[k].window = f.addWindow(tab, 0);
      f.window(kids[k].window).record = &kids[k];
      f.window(kids[k].window).visible = k == 0;
    }
    f.log.clear();
    f.chooseTab(d, 1300, 1);
    std::vector<std::string> order;
    for (const auto& e : f.log) {
      if (e == "hide 0" || e == "show 0" || e.starts_with("callback")) order.push_back(e);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"callback -20", "hide 0", "show 0", "callback -10"}))
        << "the old tab's child goes after the about-to-change callback, the new one's comes before the change callback";
    EXPECT_FALSE(f.window(kids[0].window).visible);
    EXPECT_TRUE(f.window(kids[1].window).visible);
    DLGEXIT(d);
  });
  DLGMODAL(dlg);
  EXPECT_EQ(events, (std::vector<std::string>{"-20 tab 1", "-10 tab 2"}));
}

TEST_F(Layer, ModelessDialogReadsBackAndReportsItsEnd) {
  init(dlg, 9004);
  std::vector<int> calls;
  DLGSETSUB(dlg, 9004, DlgCallback([&](DLGREC&, int, int type) { calls.push_back(type); }));
  ASSERT_TRUE(DLGMODELESS(dlg));
  EXPECT_NE(dlg.window, 0u);
  fake.control(dlg, 1101).text = "changed";
  DLGEXIT(dlg);
  EXPECT_EQ(dlg.window, 0u);
  EXPECT_EQ(calls, (std::vector<int>{DX_INIT, DX_DESTROY}));
  std::string s;
  DLGGETCHAR(dlg, 1101, s);
  EXPECT_EQ(s, dlgPad("changed"));
}

TEST_F(Layer, ClosingAfterAListWasShortenedInACallback) {
  init(dlg, 9001);
  DLGSETINT(dlg, 1010, 4);
  for (int k = 1; k <= 4; ++k) DLGSETCHAR(dlg, 1010, "opt" + std::to_string(k), k);
  DLGSETSUB(dlg, 1010, DlgCallback([](DLGREC& d, int id, int) {
              DLGSETINT(d, id, 2);
              DLGEXIT(d);
            }));
  fake.answer(9001, [](FakeDlgBackend& f, DLGREC& d) { f.chooseItem(d, 1010, 3); });
  EXPECT_EQ(DLGMODAL(dlg), 1);
  int n = 0;
  DLGGETINT(dlg, 1010, n);
  EXPECT_EQ(n, 2) << "the window's fourth item is not read into a list of two";
}

TEST_F(Layer, ModelessParents) {
  DLGREC a, b;
  init(a, 9004);
  init(b, 9003);
  DLGSETSUB(a, 1100, DlgCallback([&](DLGREC&, int, int) { EXPECT_TRUE(DLGMODELESS(b)); }));
  ASSERT_TRUE(DLGMODELESS(a));
  EXPECT_EQ(fake.window(a.window).owner, fake.frameWindow()) << "from plain code: the frame";
  fake.click(a, 1100);
  ASSERT_NE(b.window, 0u);
  EXPECT_EQ(fake.window(b.window).owner, a.window) << "from a modeless dialog's callback: that dialog";
  DLGEXIT(b);
  DLGEXIT(a);
}

TEST_F(Layer, AfterClosingSetsReachNoWindow) {
  init(dlg, 9003);
  fake.answer(9003, [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); });
  EXPECT_EQ(DLGMODAL(dlg), 1);
  const std::size_t writes = fake.log.size();
  EXPECT_TRUE(DLGSETCHAR(dlg, 1001, "later"));
  EXPECT_EQ(fake.log.size(), writes);
  std::string s;
  DLGGETCHAR(dlg, 1001, s);
  EXPECT_EQ(s, dlgPad("later"));
}

TEST_F(Layer, UninitOrAnotherInitOnAShownDialogClosesItFirst) {
  init(dlg, 9004);
  ASSERT_TRUE(DLGMODELESS(dlg));
  const WindowHandle w = dlg.window;
  DLGUNINIT(dlg);
  EXPECT_EQ(dlg.window, 0u);
  EXPECT_TRUE(fake.window(w).destroyed);
  EXPECT_EQ(dlg.ncontrols, 0);

  // A second DLGINIT on a shown record closes it before its controls go.
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9004, kFixtureModule, dlg));
  ASSERT_TRUE(DLGMODELESS(dlg));
  const WindowHandle again = dlg.window;
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9003, kFixtureModule, dlg));
  EXPECT_TRUE(fake.window(again).destroyed);
  EXPECT_EQ(dlg.window, 0u);
  EXPECT_EQ(dlg.templateId, 9003);
}

}  // namespace
}  // namespace vexa

#include "dialogs/owner_values.h"

namespace vexa {
namespace {

TEST(OwnerValues, NumbersInEditFields) {
  test::registerFixtures();
  DLGREC dlg;
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9003, test::kFixtureModule, dlg));
  ASSERT_TRUE(dlgSetNumber(dlg, 1001, 1.5, "F7.3"));
  std::string s;
  DLGGETCHAR(dlg, 1001, s);
  EXPECT_EQ(s, dlgPad("  1.500"));
  double r = 0;
  EXPECT_TRUE(dlgGetReal(dlg, 1001, r));
  EXPECT_EQ(r, 1.5);
  ASSERT_TRUE(dlgSetNumber(dlg, 1001, 42, "I5"));
  int i = 0;
  EXPECT_TRUE(dlgGetInt(dlg, 1001, i));
  EXPECT_EQ(i, 42);
  for (const char* text : {"", "   ", "abc", "1.5.5x"}) {
    SCOPED_TRACE(text);
    DLGSETCHAR(dlg, 1001, text);
    r = -7;
    EXPECT_FALSE(dlgGetReal(dlg, 1001, r));
    EXPECT_EQ(r, -7);
  }
  DLGSETCHAR(dlg, 1001, "12.5 7");
  EXPECT_TRUE(dlgGetReal(dlg, 1001, r));
  EXPECT_EQ(r, 12.5) << "the first value";
}

}  // namespace
}  // namespace vexa
