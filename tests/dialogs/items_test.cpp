#include <gtest/gtest.h>

#include "fixtures.h"
#include "tests/fake_backend.h"

namespace vexa {
namespace {

DLGCTRL listOf(int type, std::vector<std::string> items) {
  DLGCTRL c;
  c.type = type;
  c.ints = type == CT_COMBOBOX ? std::vector<int>{0} : std::vector<int>{0, 0};
  c.texts = {dlgPad("")};
  for (const auto& s : items) {
    if (type == CT_LISTBOX) {
      LISTADDSTRING(c, s);
    } else {
      CONTROLADDSTRING(c, s);
    }
  }
  return c;
}

std::vector<std::string> padded(std::vector<std::string> v) {
  for (auto& s : v) s = dlgPad(s);
  return v;
}

TEST(ItemLists, ComboCountKeepsOrAddsItems) {
  DLGCTRL c = listOf(CT_COMBOBOX, {"a", "b", "c"});
  EXPECT_EQ(c.I(1), 3);
  CHANGENUMITEMS(c, 5);
  EXPECT_EQ(c.texts, padded({"", "a", "b", "c", "", ""}));
  EXPECT_EQ(c.ints, (std::vector<int>{3})) << "CHANGENUMITEMS leaves the integers";
  c.I(1) = 5;
  CHANGENUMITEMS(c, 2);
  EXPECT_EQ(c.texts, padded({"", "a", "b"}));
}

TEST(ItemLists, ListBoxAppendsAndCountClearsSelection) {
  DLGCTRL c = listOf(CT_LISTBOX, {"one", "two", "three"});
  EXPECT_EQ(c.I(1), 3);
  EXPECT_EQ(c.ints, (std::vector<int>{3, 0, 0, 0, 0}));
  EXPECT_EQ(c.texts, padded({"", "one", "two", "three"}));
  c.I(2) = 2;
  c.I(3) = 3;
  CHANGELISTBOXITEMS(c, 3);
  EXPECT_EQ(c.ints, (std::vector<int>{3, 0, 0, 0, 0}));
  EXPECT_EQ(c.texts, padded({"", "one", "two", "three"}));
  c.I(2) = 1;
  LISTADDSTRING(c, std::string(300, 'z'));
  EXPECT_EQ(c.ints, (std::vector<int>{4, 1, 0, 0, 0, 0})) << "appending keeps the selection";
  EXPECT_EQ(c.C(5), std::string(256, 'z'));
}

class TabItems : public ::testing::Test {
 protected:
  void SetUp() override {
    test::registerFixtures();
    setDlgBackend(&fake);
    ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9020, test::kFixtureModule, dlg));
    fake.open(dlg);
    tabWin = fake.controlWindow(dlg.window, 1300);
    ASSERT_NE(tabWin, 0u);
    for (int k = 0; k < 4; ++k) {
      children[k].templateId = 9031 + k;
      children[k].window = fake.addWindow(tabWin, 0);
      fake.window(children[k].window).record = &children[k];
    }
    tab = &dlg.control(ID2INDEX(dlg, 1300));
    CHANGETABITEMS(dlg, *tab, 4);
    tab->I(1) = 4;
    for (int k = 1; k <= 4; ++k) {
      tab->C(k + 1) = dlgPad("Tab " + std::to_string(k));
      tab->I(k + 2) = 9030 + k;
    }
  }
  void TearDown() override { setDlgBackend(nullptr); }

  bool shown(int k) { return fake.window(children[k - 1].window).visible; }

  FakeDlgBackend fake;
  DLGREC dlg;
  DLGREC children[4];
  WindowHandle tabWin = 0;
  DLGCTRL* tab = nullptr;
};

TEST_F(TabItems, FewerTabsHideTheChildrenOfTabsGone) {
  tab->I(2) = 3;
  CHANGETABITEMS(dlg, *tab, 2);
  EXPECT_EQ(tab->ints, (std::vector<int>{2, 1, 9031, 9032}));
  EXPECT_EQ(tab->C(1), dlgPad("Tab 1"));
  EXPECT_TRUE(shown(1));
  EXPECT_TRUE(shown(2)) << "the child of tab 2 is not touched";
  EXPECT_FALSE(shown(3));
  EXPECT_FALSE(shown(4));
  fake.log.clear();
  tab->I(1) = 2;
  CHANGETABITEMS(dlg, *tab, 2);
  EXPECT_TRUE(fake.log.empty()) << "the same count again hides nothing";
}

TEST_F(TabItems, MoreTabsKeepTheCurrentOne) {
  tab->I(2) = 2;
  CHANGETABITEMS(dlg, *tab, 5);
  EXPECT_EQ(tab->ints, (std::vector<int>{5, 2, 9031, 9032, 9033, 9034, 0}));
  EXPECT_EQ(tab->C(1), dlgPad("Tab 2"));
  EXPECT_EQ(tab->C(6), dlgPad(""));
}

TEST_F(TabItems, NoTabsLeaveNothingCurrent) {
  tab->I(2) = 2;
  CHANGETABITEMS(dlg, *tab, 0);
  EXPECT_EQ(tab->ints, (std::vector<int>{0, 0}));
  EXPECT_EQ(tab->C(1), dlgPad(""));
  for (int k = 1; k <= 4; ++k) EXPECT_FALSE(shown(k));
}

TEST_F(TabItems, ChildLookupAndShow) {
  DLGREC* child = nullptr;
  EXPECT_TRUE(DLGGETTABCHILD(tabWin, 9033, child));
  EXPECT_EQ(child, &children[2]);
  DLGREC* untouched = &dlg;
  EXPECT_FALSE(DLGGETTABCHILD(tabWin, 9999, untouched));
  EXPECT_EQ(untouched, &dlg);

  fake.log.clear();
  DLGTABSHOW(tabWin, 9999, false);
  DLGTABSHOW(tabWin, 9999, true);
  EXPECT_TRUE(fake.log.empty()) << "an id no child carries does nothing";

  DLGTABSHOW(tabWin, 9032, false);
  EXPECT_FALSE(shown(2));
  DLGTABSHOW(tabWin, 9032, true);
  EXPECT_TRUE(shown(2));
  EXPECT_EQ(fake.window(children[1].window).geometry, fake.window(tabWin).tabArea);
  fake.log.clear();
  DLGTABSHOW(tabWin, 9032, true);
  EXPECT_TRUE(fake.log.empty()) << "a visible child is left as it is";
}

TEST(TextConversion, ForwardAndBack) {
  struct Case {
    const char* name;
    std::string text;
    std::string out;
    char saved;
    int position;
  };
  const Case cases[] = {
      {"two letters then blanks", dlgPad("ab"), "ab", ' ', 3},
      {"256 characters", std::string(255, 'q') + "Z", std::string(255, 'q'), 'Z', 256},
      {"all blank", dlgPad(""), "", ' ', 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string text = c.text;
    STRSAVE save;
    STRFOR2C(text, save);
    EXPECT_EQ(std::string(text.c_str()), c.out);
    EXPECT_EQ(save.saved, c.saved);
    EXPECT_EQ(save.position, c.position);
    EXPECT_EQ(save.text, &text);
    STRC2FOR(save);
    EXPECT_EQ(text, c.text);
    EXPECT_EQ(dlgWindowText(text), c.out);
    EXPECT_EQ(text, c.text) << "the value is unchanged by the write";
  }
}

TEST(TextConversion, PaddingAndWindowTexts) {
  std::string t = dlgPad(std::string("abc\0def", 7));
  PADSTRFOR(t);
  EXPECT_EQ(t, dlgPad("abc"));
  std::string same = dlgPad("xyz");
  PADSTRFOR(same);
  EXPECT_EQ(same, dlgPad("xyz"));

  std::string slot;
  dlgTextFromWindow(slot, std::string(300, 'w'));
  EXPECT_EQ(slot, dlgPad(std::string(255, 'w')));
  dlgTextFromWindow(slot, std::string("ab\0cd", 5));
  EXPECT_EQ(slot, dlgPad("ab"));
  EXPECT_EQ(LOG2INT(true), 1);
  EXPECT_EQ(LOG2INT(false), 0);
}

}  // namespace
}  // namespace vexa
