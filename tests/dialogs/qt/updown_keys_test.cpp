#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QToolButton>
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
// and tell the owner's callback; without it they leave the number alone. A number typed into the
// box (UDS_SETBUDDYINT) is where the keys and the arrows step from.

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
  const char* typed = nullptr;  // typed over the box's number before the key
  bool arrow = false;           // the control's arrow for the key clicked instead
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name << (c.arrow ? ", by the arrow" : ", by the key"); }

// A number typed into the box, then Up or Down: the step starts from it, both by the key and by
// the arrow. A number beyond the range 1 ... 5 steps to its nearest end, or past that end as from
// it, however long; a text that is no whole number steps from the position.
const Case kTyped[] = {
    {"1 typed at 3, Up", kArrowKeys, Qt::Key_Up, 3, "2", {"-6 2 2"}, true, "1"},
    {"2 typed at 5, Up", kArrowKeys, Qt::Key_Up, 5, "3", {"-6 3 3"}, true, "2"},
    {"5 typed at 2 with wrap, Up wraps to the bottom", kArrowKeysWrap, Qt::Key_Up, 2, "1", {"-6 1 1"}, true, "5"},
    {"1 typed at 3 with wrap, Down wraps to the top", kArrowKeysWrap, Qt::Key_Down, 3, "5", {"-6 5 5"}, true, "1"},
    {"x typed at 3, Up steps from the position", kArrowKeys, Qt::Key_Up, 3, "4", {"-6 4 4"}, true, "x"},
    {"5 typed at 3, Up stays there, the new position", kArrowKeys, Qt::Key_Up, 3, "5", {"-6 5 5"}, true, "5"},
    {"9 typed at 3, Down comes to the top", kArrowKeys, Qt::Key_Down, 3, "5", {"-6 5 5"}, true, "9"},
    {"9 typed at 3, Up stays at the top", kArrowKeys, Qt::Key_Up, 3, "5", {"-6 5 5"}, true, "9"},
    {"9 typed at 3 with wrap, Up wraps to the bottom", kArrowKeysWrap, Qt::Key_Up, 3, "1", {"-6 1 1"}, true, "9"},
    {"0 typed at 3, Up comes to the bottom", kArrowKeys, Qt::Key_Up, 3, "1", {"-6 1 1"}, true, "0"},
    // Wrapping only past the end that the step leaves: beyond the range, it comes to the range.
    {"9 typed at 3 with wrap, Down comes to the top", kArrowKeysWrap, Qt::Key_Down, 3, "5", {"-6 5 5"}, true, "9"},
    {"-3 typed at 3 with wrap, Up comes to the bottom", kArrowKeysWrap, Qt::Key_Up, 3, "1", {"-6 1 1"}, true, "-3"},
    // Numbers as long as a box takes: the largest a 64-bit integer holds, and longer.
    {"2^63 - 1 typed at 3, Up stays at the top", kArrowKeys, Qt::Key_Up, 3, "5", {"-6 5 5"}, true,
     "9223372036854775807"},
    {"-2^63 typed at 3, Down stays at the bottom", kArrowKeys, Qt::Key_Down, 3, "1", {"-6 1 1"}, true,
     "-9223372036854775808"},
    {"2^63 - 1 typed at 3 with wrap, Up wraps to the bottom", kArrowKeysWrap, Qt::Key_Up, 3, "1", {"-6 1 1"}, true,
     "9223372036854775807"},
    {"30 digits typed at 3, Up stays at the top", kArrowKeys, Qt::Key_Up, 3, "5", {"-6 5 5"}, true,
     "123456789012345678901234567890"},
    {"30 digits typed at 3 with wrap, Down comes to the top", kArrowKeysWrap, Qt::Key_Down, 3, "5", {"-6 5 5"},
     true, "123456789012345678901234567890"},
    {"minus 30 digits typed at 3 with wrap, Up comes to the bottom", kArrowKeysWrap, Qt::Key_Up, 3, "1", {"-6 1 1"},
     true, "-123456789012345678901234567890"},
};

std::vector<Case> cases() {
  std::vector<Case> all = {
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
      // The arrows step from the typed number without UDS_ARROWKEYS too.
      {"1 typed at 3 beside the arrows alone, Up", kNeither, Qt::Key_Up, 3, "2", {"-6 2 2"}, true, "1", true},
  };
  for (const Case& c : kTyped) {
    all.push_back(c);
    all.back().arrow = true;
    all.push_back(c);
  }
  return all;
}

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
    if (c.typed) test::typeOverAll(c.typed);
    if (c.arrow) {
      const Qt::ArrowType wanted = c.key == Qt::Key_Up ? Qt::UpArrow : Qt::DownArrow;
      QToolButton* arrow = nullptr;
      for (auto* b : d.control(p.spinner)->findChildren<QToolButton*>())
        if (b->arrowType() == wanted) arrow = b;
      ASSERT_NE(arrow, nullptr);
      test::clickOn(arrow);
    } else {
      test::press(c.key);
    }
    EXPECT_EQ(buddy->text().toStdString(), c.shown);
    test::clickOn(d.control(1));
  });
  EXPECT_EQ(DLGMODAL(dlg), 1);
  EXPECT_EQ(seen, c.callbacks);
  int pos = 0;
  ASSERT_TRUE(DLGGETINT(dlg, p.spinner, pos));
  EXPECT_EQ(std::to_string(pos), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, UpDownKeys, ::testing::ValuesIn(cases()));

}  // namespace
}  // namespace vexa
