#include <gtest/gtest.h>

#include "fixtures.h"

namespace vexa {
namespace {

using test::kFixtureModule;

class DlgInitTest : public ::testing::Test {
 protected:
  void SetUp() override { test::registerFixtures(); }
  DLGREC dlg;
};

struct TypeCounts {
  int id;
  int type;
  std::size_t ints, logs, texts, callbacks;
};

TEST_F(DlgInitTest, GalleryGivesEveryTypeWithItsSlots) {
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9001, kFixtureModule, dlg));
  const TypeCounts expected[] = {
      {1001, CT_STATIC, 3, 2, 1, 1},       {1002, CT_GROUPBOX, 2, 2, 1, 0},
      {1, CT_PUSHBUTTON, 3, 2, 1, 1},      {1004, CT_CHECKBOX, 3, 3, 1, 1},
      {1005, CT_RADIOBUTTON, 5, 3, 1, 1},  {1006, CT_EDIT, 2, 2, 1, 4},
      {1007, CT_SCROLLBAR, 5, 2, 0, 1},    {1008, CT_LISTBOX, 2, 2, 1, 2},
      {1009, CT_COMBOBOX, 1, 2, 1, 4},     {1010, CT_DROPDOWNLIST, 2, 3, 1, 2},
      {1011, CT_SPINNER, 3, 2, 0, 1},      {1012, CT_SLIDER, 6, 2, 0, 1},
      {1013, CT_PROGRESSBAR, 3, 2, 0, 0},  {1014, CT_TAB, 2, 3, 1, 2},
      {2, CT_PUSHBUTTON, 3, 2, 1, 1},
  };
  ASSERT_EQ(dlg.ncontrols, 15);
  EXPECT_EQ(dlg.templateId, 9001);
  EXPECT_EQ(dlg.module, kFixtureModule);
  EXPECT_EQ(dlg.window, 0u);
  EXPECT_EQ(dlg.returnValue, 1);
  EXPECT_TRUE(dlg.changed);
  EXPECT_FALSE(dlg.flushing);
  EXPECT_TRUE(dlg.comboTextCurrent);
  EXPECT_TRUE(dlg.dialogCallback);
  EXPECT_FALSE(dlg.help);
  for (int k = 1; k <= 15; ++k) {
    const auto& e = expected[k - 1];
    SCOPED_TRACE(e.id);
    EXPECT_EQ(ID2INDEX(dlg, e.id), k);
    const DLGCTRL& c = dlg.control(k);
    EXPECT_EQ(c.type, e.type);
    EXPECT_EQ(c.id, e.id);
    EXPECT_TRUE(c.dirty);
    EXPECT_FALSE(c.duplicate);
    EXPECT_EQ(c.ints.size(), e.ints);
    EXPECT_EQ(c.logs.size(), e.logs);
    EXPECT_EQ(c.texts.size(), e.texts);
    EXPECT_EQ(c.callbacks.size(), e.callbacks);
    for (const auto& t : c.texts) EXPECT_EQ(t.size(), 256u);
  }
  EXPECT_EQ(ID2INDEX(dlg, 4242), 0);
}

TEST_F(DlgInitTest, GalleryInitialValues) {
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9001, kFixtureModule, dlg));
  auto at = [&](int id) -> DLGCTRL& { return dlg.control(ID2INDEX(dlg, id)); };
  EXPECT_EQ(at(1001).ints, (std::vector<int>{-1, -1, 0}));
  EXPECT_EQ(at(1001).C(1), dlgPad("Static text"));
  EXPECT_FALSE(dlgHasRoutine(at(1001).CB(1)));
  EXPECT_EQ(at(1002).ints, (std::vector<int>{-1, -1}));
  EXPECT_EQ(at(1).ints, (std::vector<int>{0, -1, -1}));
  EXPECT_EQ(at(1).C(1), dlgPad("OK"));
  EXPECT_TRUE(dlgHasRoutine(at(1).CB(1)));
  EXPECT_TRUE(at(1004).L(2)) << "a check box nobody sets starts checked";
  EXPECT_EQ(at(1005).ints, (std::vector<int>{5, 5, 0, -1, -1}));
  EXPECT_TRUE(at(1005).L(2));
  EXPECT_FALSE(at(1006).L(2)) << "the edit has no WS_VISIBLE";
  EXPECT_EQ(at(1006).C(1), dlgPad(""));
  EXPECT_EQ(at(1007).ints, (std::vector<int>{0, 100, 1, 10, 1}));
  EXPECT_EQ(at(1008).ints, (std::vector<int>{0, 0}));
  EXPECT_EQ(at(1009).ints, (std::vector<int>{0}));
  EXPECT_EQ(at(1010).ints, (std::vector<int>{0, 0}));
  EXPECT_EQ(at(1010).logs, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(at(1011).ints, (std::vector<int>{0, 100, 0}));
  EXPECT_EQ(at(1012).ints, (std::vector<int>{0, 100, 1, 10, 0, 1}));
  EXPECT_EQ(at(1013).ints, (std::vector<int>{0, 100, 0}));
  EXPECT_EQ(at(1014).ints, (std::vector<int>{0, 0}));
  for (int k = 1; k <= dlg.ncontrols; ++k) {
    if (dlg.control(k).id == 1006) continue;
    EXPECT_TRUE(dlg.control(k).L(1)) << "enabled " << dlg.control(k).id;
  }
}

TEST_F(DlgInitTest, DefaultPushButtonSetsReturnValue) {
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9001, kFixtureModule, dlg));
  auto& cb = std::get<DlgCallback>(dlg.control(ID2INDEX(dlg, 2)).CB(1));
  cb(dlg, 2, DX_CLICKED);
  EXPECT_EQ(dlg.returnValue, 2);
}

struct RadioCase {
  const char* name;
  int id;
  std::vector<int> first, last;
  std::vector<bool> checked;  // per control position, radio buttons only
};

TEST_F(DlgInitTest, RadioGroups) {
  const RadioCase cases[] = {
      {"five auto radios, one group", 9010, {1, 1, 1, 1, 1}, {5, 5, 5, 5, 5},
       {true, false, false, false, false}},
      {"two groups", 9011, {1, 1, 3, 3}, {2, 2, 4, 4}, {true, false, true, false}},
      // positions: Alone 1, Text 2, Lead 3, F1 4, F2 5
      {"plain radio alone, then one leading autos", 9012, {1, 0, 3, 3, 3}, {1, 0, 5, 5, 5},
       {true, false, true, false, false}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(c.id, kFixtureModule, dlg));
    for (std::size_t p = 0; p < c.first.size(); ++p) {
      const DLGCTRL& r = dlg.control(static_cast<int>(p) + 1);
      if (r.type != CT_RADIOBUTTON) continue;
      EXPECT_EQ(r.I(1), c.first[p]) << "position " << p + 1;
      EXPECT_EQ(r.I(2), c.last[p]) << "position " << p + 1;
      EXPECT_EQ(r.L(2), c.checked[p]) << "position " << p + 1;
    }
  }
}

TEST_F(DlgInitTest, ThreeControlsWithOneIdAreAllDuplicates) {
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9013, kFixtureModule, dlg));
  ASSERT_EQ(dlg.ncontrols, 4);
  EXPECT_TRUE(dlg.control(1).duplicate);
  EXPECT_TRUE(dlg.control(2).duplicate);
  EXPECT_TRUE(dlg.control(3).duplicate);
  EXPECT_FALSE(dlg.control(4).duplicate);
  EXPECT_EQ(ID2INDEX(dlg, 1200), 1);
}

TEST_F(DlgInitTest, MissingTemplateGivesFalseAndNoControls) {
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9001, kFixtureModule, dlg));
  EXPECT_FALSE(DLGINITWITHRESOURCEHANDLE(8999, kFixtureModule, dlg));
  EXPECT_EQ(dlg.ncontrols, 0);
  EXPECT_TRUE(dlg.controls.empty());
  EXPECT_EQ(ID2INDEX(dlg, 1), 0);
  EXPECT_FALSE(DLGINITWITHRESOURCEHANDLE(9001, 4711, dlg)) << "unknown module";
  EXPECT_FALSE(DLGINIT(9001, dlg)) << "fixtures are not in the program's module";
}

TEST_F(DlgInitTest, SecondInitReplacesAndUninitReleases) {
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9001, kFixtureModule, dlg));
  dlg.returnValue = 7;
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9010, kFixtureModule, dlg));
  EXPECT_EQ(dlg.ncontrols, 6);
  EXPECT_EQ(dlg.returnValue, 1);
  dlg.returnValue = 9;
  DLGUNINIT(dlg);
  EXPECT_EQ(dlg.ncontrols, 0);
  EXPECT_TRUE(dlg.controls.empty());
  EXPECT_EQ(dlg.returnValue, 9) << "release leaves the other fields";
  EXPECT_EQ(dlg.templateId, 9010);
  EXPECT_TRUE(DLGINITWITHRESOURCEHANDLE(9010, kFixtureModule, dlg));
}

TEST_F(DlgInitTest, InitDataEntries) {
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9002, kFixtureModule, dlg));
  const auto entries = dlgInitEntries(dlg);
  ASSERT_EQ(entries.size(), 4u);
  EXPECT_EQ(entries[0].id, 1001);
  EXPECT_EQ(entries[0].message, 0x403);
  EXPECT_EQ(entries[0].text, "First");
  EXPECT_EQ(entries[1].text, "Second");
  EXPECT_EQ(entries[2].message, 0x180);
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9001, kFixtureModule, dlg));
  EXPECT_TRUE(dlgInitEntries(dlg).empty());
}

TEST(ProgramTemplates, EveryTemplateOfTheProgramInitialises) {
  // Every template in data/dialogs/, whoever added it.
  DlgCompiler c;
  for (const auto& e : std::filesystem::directory_iterator(VEXA_DLG_PROGRAM)) {
    if (e.path().extension() == ".dlg") c.addSource(test::readFile(e.path()), e.path().string());
  }
  ASSERT_TRUE(c.ok()) << c.errors().front();
  int dialogs = 0;
  for (const auto& r : c.resources()) {
    if (r.type != kResourceDialog) continue;
    ++dialogs;
    SCOPED_TRACE(r.id);
    DLGREC dlg;
    ASSERT_TRUE(DLGINIT(r.id, dlg));
    EXPECT_EQ(static_cast<std::size_t>(dlg.ncontrols), parseDlgTemplate(r.bytes)->items.size());
    EXPECT_EQ(*findDlgResource(0, kResourceDialog, r.id), r.bytes) << "the build's table is current";
  }
  EXPECT_GE(dialogs, 1);
}

TEST(ProgramTemplates, FixedParametersNotice) {
  DLGREC dlg;
  ASSERT_TRUE(DLGINIT(164, dlg));
  const char* lines[] = {
      "You have used some fixed parameter values. However, the",
      "fit has resulted in a reordering of the peaks. To avoid",
      "confusion about fixed parameter numbers in subsequent fits,",
      "all parameters are set free.",
      "Please note that this does not affect the current results !",
  };
  ASSERT_EQ(dlg.ncontrols, 6);
  for (int k = 1; k <= 5; ++k) {
    EXPECT_EQ(dlg.control(k).type, CT_STATIC);
    EXPECT_EQ(dlg.control(k).C(1), dlgPad(lines[k - 1]));
  }
  EXPECT_EQ(dlg.control(6).type, CT_PUSHBUTTON);
  EXPECT_EQ(dlg.control(6).id, 1);
  EXPECT_EQ(dlg.control(6).C(1), dlgPad("OK"));
  auto t = parseDlgTemplate(*findDlgResource(0, kResourceDialog, 164));
  ASSERT_TRUE(t);
  EXPECT_EQ(t->caption, "Set fixed parameters free");
  EXPECT_EQ(t->fontName, "MS Sans Serif");
  EXPECT_EQ(t->pointSize, 8);
}

}  // namespace
}  // namespace vexa
