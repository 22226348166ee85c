#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/script.h"
#include "fixtures.h"
#include "qt_dialog_test.h"
#include "tests/user_input.h"

// Texts stored in older bytes (a name an older version wrote in Latin-1) in the lists and boxes of
// real widgets, which show them as letters and give back UTF-8: the entry chosen and left as shown
// comes back as stored, in a sorted list too, and of two entries shown alike, the one chosen. A
// name the user types, pastes or edits with the keyboard comes back in UTF-8, even when it looks
// like the entry stored.

namespace vexa {
namespace {

using test::kFixtureModule;

const std::string kLatin1 = "/data/sp\xE9.dat";
const std::string kTwin = "/data/sp\xC3\xA9.dat";
const std::string kOther = "/data/alpha.dat";

// Of the gallery, 9001.
constexpr int kCombo = 1009;
constexpr int kEdit = 1006;

using test::press;

// The user's steps on the open dialog: a click into the box first, then the keys.
void clickInto(DlgAnswer& a, int id) {
  a.steps.push_back([id](DlgWindow& d) { test::clickOn(d.control(id)); });
}

void typeOver(DlgAnswer& a, int id, std::string text) {
  clickInto(a, id);
  a.steps.push_back([text](DlgWindow&) { test::typeOverAll(text); });
}

void pasteOver(DlgAnswer& a, int id, std::string text) {
  clickInto(a, id);
  a.steps.push_back([text](DlgWindow&) { test::pasteOverAll(text); });
}

void editBack(DlgAnswer& a, int id) {
  clickInto(a, id);
  a.steps.push_back([](DlgWindow&) { test::retypeLastLetter("t"); });
}

// Down in the closed combo box moves to the next entry; from none, the first.
void arrowDown(DlgAnswer& a, int id, int times) {
  clickInto(a, id);
  a.steps.push_back([times](DlgWindow&) {
    for (int k = 0; k < times; ++k) press(Qt::Key_Down);
  });
}

// The list opened with Alt+Down, its first entry taken with Home and Enter.
void firstFromList(DlgAnswer& a, int id) {
  a.steps.push_back([id](DlgWindow& d) {
    auto* c = qobject_cast<QComboBox*>(d.control(id));
    ASSERT_NE(c, nullptr);
    press(Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(c->view()->isVisible()) << "the list is open";
    QTest::keyClick(c->view(), Qt::Key_Home);
    QTest::keyClick(c->view(), Qt::Key_Return);
  });
}

struct Case {
  const char* name;
  int templateId;
  int id;
  std::function<void(DlgAnswer&)> steps;
  std::string expected;
  std::vector<std::string> itemsAfter;  // as the window orders them
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// Written in this order, the sorted list shows alpha, then the Latin-1 name, then its twin.
const std::vector<std::string> kWritten = {kLatin1, kOther, kTwin};
const std::vector<std::string> kSorted = {kOther, kLatin1, kTwin};

const Case kCases[] = {
    {"sorted list, the Latin-1 name", 9040, 1301, [](DlgAnswer& a) { a.select(1301, 2); }, kLatin1, kSorted},
    {"sorted list, its UTF-8 twin", 9040, 1301, [](DlgAnswer& a) { a.select(1301, 3); }, kTwin, kSorted},
    {"combo text left as written", 9001, kCombo, [](DlgAnswer&) {}, kLatin1, kWritten},
    {"combo, the Latin-1 item", 9001, kCombo, [](DlgAnswer& a) { a.select(kCombo, 3).select(kCombo, 1); }, kLatin1,
     kWritten},
    {"combo, the twin", 9001, kCombo, [](DlgAnswer& a) { a.select(kCombo, 3); }, kTwin, kWritten},
    {"combo, a name typed", 9001, kCombo, [](DlgAnswer& a) { a.setText(kCombo, "/data/sp\xC3\xA4.dat"); },
     "/data/sp\xC3\xA4.dat", kWritten},
    {"combo, its look typed by the test mode's script", 9001, kCombo,
     [](DlgAnswer& a) { a.setText(kCombo, "/data/sp\xC3\xA9.dat"); }, kTwin, kWritten},
    {"edit, its look typed by the test mode's script", 9001, kEdit,
     [](DlgAnswer& a) { a.setText(kEdit, "/data/sp\xC3\xA9.dat"); }, kTwin, {}},
    {"drop-down list, the Latin-1 item", 9001, 1010, [](DlgAnswer& a) { a.select(1010, 1); }, kLatin1, kWritten},
    // The user at the keyboard: the Latin-1 entry beside a UTF-8 name of the same look.
    {"combo, the Latin-1 entry chosen with the arrow key", 9001, kCombo,
     [](DlgAnswer& a) { arrowDown(a, kCombo, 1); }, kLatin1, kWritten},
    {"combo, its look typed in full", 9001, kCombo,
     [](DlgAnswer& a) { typeOver(a, kCombo, "/data/sp\xC3\xA9.dat"); }, kTwin, kWritten},
    {"combo, its look pasted", 9001, kCombo, [](DlgAnswer& a) { pasteOver(a, kCombo, "/data/sp\xC3\xA9.dat"); },
     kTwin, kWritten},
    {"combo, the entry edited back to its look", 9001, kCombo, [](DlgAnswer& a) { editBack(a, kCombo); }, kTwin,
     kWritten},
    {"combo, its look typed while another entry is current", 9001, kCombo,
     [](DlgAnswer& a) {
       arrowDown(a, kCombo, 2);
       typeOver(a, kCombo, "/data/sp\xC3\xA9.dat");
     },
     kTwin, kWritten},
    {"combo, its look typed, then the Latin-1 entry chosen with the arrow key", 9001, kCombo,
     [](DlgAnswer& a) {
       typeOver(a, kCombo, "/data/sp\xC3\xA9.dat");
       arrowDown(a, kCombo, 1);
     },
     kLatin1, kWritten},
    {"combo, its look typed, then the Latin-1 entry taken from the list", 9001, kCombo,
     [](DlgAnswer& a) {
       typeOver(a, kCombo, "/data/sp\xC3\xA9.dat");
       firstFromList(a, kCombo);
     },
     kLatin1, kWritten},
    {"edit text left as written", 9001, kEdit, [](DlgAnswer&) {}, kLatin1, {}},
    {"edit, its look typed in full", 9001, kEdit, [](DlgAnswer& a) { typeOver(a, kEdit, "/data/sp\xC3\xA9.dat"); },
     kTwin, {}},
    {"edit, its look pasted", 9001, kEdit, [](DlgAnswer& a) { pasteOver(a, kEdit, "/data/sp\xC3\xA9.dat"); }, kTwin,
     {}},
    {"edit, the text edited back to its look", 9001, kEdit, [](DlgAnswer& a) { editBack(a, kEdit); }, kTwin, {}},
    {"edit, its look typed, then the stored text written by the program", 9001, kEdit,
     [](DlgAnswer& a) {
       typeOver(a, kEdit, "/data/sp\xC3\xA9.dat");
       a.look([](DLGREC& d) { DLGSETCHAR(d, kEdit, kLatin1); });
     },
     kLatin1, {}},
};

class StoredTextsOnWidgets : public test::QtDialogTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    test::registerFixtures();
    QtDialogTest::SetUp();
  }
  DLGREC dlg;
};

TEST_P(StoredTextsOnWidgets, AnEntryChosenIsItsBytesATextTypedIsUtf8) {
  const Case& c = GetParam();
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(c.templateId, kFixtureModule, dlg));
  if (c.id != kEdit) {
    for (const std::string& item : kWritten) DLGSETCHAR(dlg, c.id, item, DX_ADDSTRING);
  }
  if (c.id == kCombo || c.id == kEdit) DLGSETCHAR(dlg, c.id, kLatin1);
  if (c.id == kEdit) DLGSETLOG(dlg, kEdit, true, DX_VISIBLE);
  DlgAnswer& answer = dlgScript().dialog(c.templateId);
  answer.steps.push_back([](DlgWindow& d) { ASSERT_TRUE(test::activeWindow(&d)); });
  c.steps(answer);
  // OK clicked with the mouse: the focus leaves the box first, as it does for a user.
  answer.steps.push_back([](DlgWindow& d) {
    ASSERT_TRUE(test::activeWindow(&d));
    test::clickOn(d.control(1));
  });
  EXPECT_EQ(DLGMODAL(dlg), 1);

  std::string got;
  ASSERT_TRUE(DLGGETCHAR(dlg, c.id, got));
  EXPECT_EQ(got, dlgPad(c.expected));
  for (std::size_t k = 0; k < c.itemsAfter.size(); ++k) {
    std::string item;
    DLGGETCHAR(dlg, c.id, item, static_cast<int>(k) + 1);
    EXPECT_EQ(item, dlgPad(c.itemsAfter[k])) << "item " << k + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredTextsOnWidgets, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace vexa
