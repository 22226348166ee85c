#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/script.h"
#include "fixtures.h"
#include "qt_dialog_test.h"

// Texts stored in older bytes (a name an older version wrote in Latin-1) in the lists of real
// widgets, which show them as letters and give back UTF-8: the entry chosen and left as shown
// comes back as stored, in a sorted list too, and of two entries shown alike, the one chosen.

namespace vexa {
namespace {

using test::kFixtureModule;

const std::string kLatin1 = "/data/sp\xE9.dat";
const std::string kTwin = "/data/sp\xC3\xA9.dat";
const std::string kOther = "/data/alpha.dat";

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
    {"combo text left as written", 9001, 1009, [](DlgAnswer&) {}, kLatin1, kWritten},
    {"combo, the Latin-1 item", 9001, 1009, [](DlgAnswer& a) { a.select(1009, 3).select(1009, 1); }, kLatin1,
     kWritten},
    {"combo, the twin", 9001, 1009, [](DlgAnswer& a) { a.select(1009, 3); }, kTwin, kWritten},
    {"combo, a name typed", 9001, 1009, [](DlgAnswer& a) { a.setText(1009, "/data/sp\xC3\xA4.dat"); },
     "/data/sp\xC3\xA4.dat", kWritten},
    {"drop-down list, the Latin-1 item", 9001, 1010, [](DlgAnswer& a) { a.select(1010, 1); }, kLatin1, kWritten},
};

class StoredTextsOnWidgets : public test::QtDialogTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    test::registerFixtures();
    QtDialogTest::SetUp();
  }
  DLGREC dlg;
};

TEST_P(StoredTextsOnWidgets, AnEntryChosenAsShownIsTheEntryStored) {
  const Case& c = GetParam();
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(c.templateId, kFixtureModule, dlg));
  for (const std::string& item : kWritten) DLGSETCHAR(dlg, c.id, item, DX_ADDSTRING);
  if (c.id == 1009) DLGSETCHAR(dlg, c.id, kLatin1);
  DlgAnswer& answer = dlgScript().dialog(c.templateId);
  c.steps(answer);
  answer.click(1);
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
