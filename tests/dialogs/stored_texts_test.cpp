#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "tests/fake_backend.h"

// Texts the program stored in older bytes (a name an older version wrote in Latin-1) shown in a
// dialog's lists and boxes: the window shows them as letters and gives back UTF-8, yet an entry
// chosen and left as shown comes back as the bytes it was stored as. What the user types, pastes
// or edits is UTF-8, even when it looks like the entry stored.

namespace vexa {
namespace {

using test::kFixtureModule;

// The gallery's controls.
constexpr int kEdit = 1006;
constexpr int kList = 1008;
constexpr int kCombo = 1009;
constexpr int kDropDown = 1010;
constexpr int kTab = 1014;

const std::string kLatin1 = "/data/sp\xE9.dat";    // as an older version stored it
const std::string kTwin = "/data/sp\xC3\xA9.dat";  // the same letters in UTF-8: another file
const std::string kOther = "/data/alpha.dat";

struct Case {
  const char* name;
  int id;
  std::function<void(FakeDlgBackend&, DLGREC&)> act;
  std::string expected;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"combo text left as written", kCombo, [](FakeDlgBackend&, DLGREC&) {}, kLatin1},
    {"combo item chosen", kCombo, [](FakeDlgBackend& f, DLGREC& d) { f.chooseItem(d, kCombo, 0); }, kLatin1},
    {"combo item's UTF-8 twin chosen", kCombo, [](FakeDlgBackend& f, DLGREC& d) { f.chooseItem(d, kCombo, 1); },
     kTwin},
    {"combo twin chosen, then the first item again", kCombo,
     [](FakeDlgBackend& f, DLGREC& d) {
       f.chooseItem(d, kCombo, 1);
       f.chooseItem(d, kCombo, 0);
     },
     kLatin1},
    {"combo name typed", kCombo, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, kCombo, "/data/sp\xC3\xA4.dat"); },
     "/data/sp\xC3\xA4.dat"},
    {"combo: the stored entry's look typed in full", kCombo,
     [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, kCombo, "/data/sp\xC3\xA9.dat"); }, kTwin},
    {"combo: the stored entry's look pasted", kCombo,
     [](FakeDlgBackend& f, DLGREC& d) { f.paste(d, kCombo, "/data/sp\xC3\xA9.dat"); }, kTwin},
    {"combo: the entry edited back to its look", kCombo,
     [](FakeDlgBackend& f, DLGREC& d) {
       f.backspace(d, kCombo);
       f.typeAtEnd(d, kCombo, "t");
     },
     kTwin},
    {"combo: the stored entry's look typed while another entry is current", kCombo,
     [](FakeDlgBackend& f, DLGREC& d) {
       f.chooseItem(d, kCombo, 2);
       f.typeText(d, kCombo, "/data/sp\xC3\xA9.dat");
     },
     kTwin},
    {"combo: the stored entry chosen, then edited back to its look", kCombo,
     [](FakeDlgBackend& f, DLGREC& d) {
       f.chooseItem(d, kCombo, 0);
       f.backspace(d, kCombo);
       f.typeAtEnd(d, kCombo, "t");
     },
     kTwin},
    {"combo: typed, then the stored entry chosen", kCombo,
     [](FakeDlgBackend& f, DLGREC& d) {
       f.typeText(d, kCombo, "/data/sp\xC3\xA9.dat");
       f.chooseItem(d, kCombo, 0);
     },
     kLatin1},
    {"list item selected", kList, [](FakeDlgBackend& f, DLGREC& d) { f.chooseItem(d, kList, 0); }, kLatin1},
    {"list item's twin selected", kList, [](FakeDlgBackend& f, DLGREC& d) { f.chooseItem(d, kList, 1); }, kTwin},
    {"drop-down item chosen", kDropDown, [](FakeDlgBackend& f, DLGREC& d) { f.chooseItem(d, kDropDown, 0); },
     kLatin1},
    {"drop-down item's twin chosen", kDropDown, [](FakeDlgBackend& f, DLGREC& d) { f.chooseItem(d, kDropDown, 1); },
     kTwin},
    {"tab left as written", kTab, [](FakeDlgBackend&, DLGREC&) {}, kLatin1},
    {"tab of the twin chosen", kTab, [](FakeDlgBackend& f, DLGREC& d) { f.chooseTab(d, kTab, 1); }, kTwin},
    {"edit text left as written", kEdit, [](FakeDlgBackend&, DLGREC&) {}, kLatin1},
    {"edit name typed", kEdit, [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, kEdit, "/data/\xC3\xA9t\xC3\xA9.dat"); },
     "/data/\xC3\xA9t\xC3\xA9.dat"},
    {"edit: the stored text's look typed in full", kEdit,
     [](FakeDlgBackend& f, DLGREC& d) { f.typeText(d, kEdit, "/data/sp\xC3\xA9.dat"); }, kTwin},
    {"edit: the stored text's look pasted", kEdit,
     [](FakeDlgBackend& f, DLGREC& d) { f.paste(d, kEdit, "/data/sp\xC3\xA9.dat"); }, kTwin},
    {"edit: the text edited back to its look", kEdit,
     [](FakeDlgBackend& f, DLGREC& d) {
       f.backspace(d, kEdit);
       f.typeAtEnd(d, kEdit, "t");
     },
     kTwin},
    {"edit: its look typed, then the stored text written by the program", kEdit,
     [](FakeDlgBackend& f, DLGREC& d) {
       f.typeText(d, kEdit, "/data/sp\xC3\xA9.dat");
       DLGSETCHAR(d, kEdit, kLatin1);
     },
     kLatin1},
};

class StoredTexts : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    test::registerFixtures();
    setDlgBackend(&fake);
  }
  void TearDown() override { setDlgBackend(nullptr); }

  FakeDlgBackend fake;
  DLGREC dlg;
};

TEST_P(StoredTexts, AnEntryChosenIsItsBytesATextTypedIsUtf8) {
  const Case& c = GetParam();
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9001, kFixtureModule, dlg));
  for (int id : {kList, kCombo, kDropDown, kTab}) {
    DLGSETINT(dlg, id, 3, DX_NITEMS);
    DLGSETCHAR(dlg, id, kLatin1, 1);
    DLGSETCHAR(dlg, id, kTwin, 2);
    DLGSETCHAR(dlg, id, kOther, 3);
  }
  DLGSETCHAR(dlg, kCombo, kLatin1);
  DLGSETCHAR(dlg, kEdit, kLatin1);
  bool answered = false;
  fake.answer(9001, [&](FakeDlgBackend& f, DLGREC& d) {
    if (c.id == kCombo || c.id == kEdit) {
      EXPECT_EQ(f.control(d, c.id).text, "/data/sp\xC3\xA9.dat") << "shown as its letters";
    }
    c.act(f, d);
    f.click(d, 1);
    answered = true;
  });
  EXPECT_EQ(DLGMODAL(dlg), 1);
  ASSERT_TRUE(answered);
  EXPECT_TRUE(fake.unanswered.empty());

  std::string got;
  ASSERT_TRUE(DLGGETCHAR(dlg, c.id, got));
  EXPECT_EQ(got, dlgPad(c.expected));
  if (c.id != kEdit) {
    std::string first, second;
    DLGGETCHAR(dlg, c.id, first, 1);
    DLGGETCHAR(dlg, c.id, second, 2);
    EXPECT_EQ(first, dlgPad(kLatin1)) << "the items keep their bytes";
    EXPECT_EQ(second, dlgPad(kTwin));
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredTexts, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace vexa
