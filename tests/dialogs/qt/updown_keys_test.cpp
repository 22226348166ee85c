#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <string>
#include <vector>

#include "dialogs/dialog_layer.h"
#include "dialogs/qt/dlg_window.h"
#include "dialogs/qt/script.h"
#include "fixtures.h"
#include "qt_dialog_test.h"
#include "tests/user_input.h"

// Up and Down pressed in an up-down control's buddy box, on real widgets: with UDS_ARROWKEYS they
// step the number as the control's arrows do, within its range and wrapping only with UDS_WRAP,
// and tell the owner's callback; without it they leave the number alone.

namespace vexa {
namespace {

using test::kFixtureModule;

// Spinner and buddy pairs of 9042, all ranging over 1 ... 5.
struct Pair {
  int spinner, buddy;
};
constexpr Pair kArrowKeys{1802, 1801};
constexpr Pair kArrowKeysWrap{1804, 1803};
constexpr Pair kNeither{1806, 1805};

struct Case {
  const char* name;
  Pair pair;
  Qt::Key key;
  int start;
  const char* shown;                   // the buddy's text after the key
  std::vector<std::string> callbacks;  // "type position buddy-text" per call of the owner's routine
  bool enabled = true;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"arrow keys, Up at the top stays", kArrowKeys, Qt::Key_Up, 5, "5", {}},
    {"arrow keys, Down at the bottom stays", kArrowKeys, Qt::Key_Down, 1, "1", {}},
    {"arrow keys, Up inside", kArrowKeys, Qt::Key_Up, 3, "4", {"-6 4 4"}},
    {"arrow keys, Down inside", kArrowKeys, Qt::Key_Down, 3, "2", {"-6 2 2"}},
    {"arrow keys and wrap, Up at the top wraps to the bottom", kArrowKeysWrap, Qt::Key_Up, 5, "1", {"-6 1 1"}},
    {"arrow keys and wrap, Down at the bottom wraps to the top", kArrowKeysWrap, Qt::Key_Down, 1, "5", {"-6 5 5"}},
    {"arrow keys and wrap, Up inside", kArrowKeysWrap, Qt::Key_Up, 3, "4", {"-6 4 4"}},
    {"arrow keys and wrap, Down inside", kArrowKeysWrap, Qt::Key_Down, 3, "2", {"-6 2 2"}},
    {"neither, Up at the top", kNeither, Qt::Key_Up, 5, "5", {}},
    {"neither, Down at the bottom", kNeither, Qt::Key_Down, 1, "1", {}},
    {"neither, Up inside", kNeither, Qt::Key_Up, 3, "3", {}},
    {"neither, Down inside", kNeither, Qt::Key_Down, 3, "3", {}},
    {"arrow keys on a disabled spinner", kArrowKeys, Qt::Key_Up, 3, "3", {}, false},
};

std::string trimmed(std::string s) { return s.erase(s.find_last_not_of(' ') + 1); }

class UpDownKeys : public test::QtDialogTest, public ::testing::WithParamInterface<Case> {
 protected:
  void SetUp() override {
    test::registerFixtures();
    QtDialogTest::SetUp();
  }
  DLGREC dlg;
};

TEST_P(UpDownKeys, UpAndDownInTheBuddyStepAsTheArrowsDo) {
  const Case& c = GetParam();
  const Pair p = c.pair;
  ASSERT_TRUE(DLGINITWITHRESOURCEHANDLE(9042, kFixtureModule, dlg));
  DLGSETINT(dlg, p.spinner, 5, DX_RANGEMAX);
  DLGSETINT(dlg, p.spinner, 1, DX_RANGEMIN);
  DLGSETINT(dlg, p.spinner, c.start);
  DLGSETLOG(dlg, p.spinner, c.enabled, DX_ENABLED);
  std::vector<std::string> seen;
  DLGSETSUB(dlg, p.spinner, DlgCallback([&](DLGREC& d, int, int type) {
              int pos = 0;
              std::string text;
              DLGGETINT(d, p.spinner, pos);
              DLGGETCHAR(d, p.buddy, text);
              seen.push_back(std::to_string(type) + " " + std::to_string(pos) + " " + trimmed(text));
            }));
  DlgAnswer& answer = dlgScript().dialog(9042);
  answer.steps.push_back([&](DlgWindow& d) {
    ASSERT_TRUE(test::activeWindow(&d));
    auto* buddy = qobject_cast<QLineEdit*>(d.control(p.buddy));
    ASSERT_NE(buddy, nullptr);
    EXPECT_EQ(buddy->text().toStdString(), std::to_string(c.start));
    test::clickOn(buddy);
    ASSERT_EQ(QApplication::focusWidget(), buddy);
    test::press(c.key);
    EXPECT_EQ(buddy->text().toStdString(), c.shown);
    test::clickOn(d.control(1));
  });
  EXPECT_EQ(DLGMODAL(dlg), 1);
  EXPECT_EQ(seen, c.callbacks);
  int pos = 0;
  ASSERT_TRUE(DLGGETINT(dlg, p.spinner, pos));
  EXPECT_EQ(std::to_string(pos), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpDownKeys, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace vexa
