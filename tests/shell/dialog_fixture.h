#pragma once

#include "command_fixture.h"

#include "dialogs/dialog_layer.h"
#include "tests/fake_backend.h"

#include <string>
#include <vector>

namespace vexa::test {

// The command bar with the dialogs answered by a script: each answer types into boxes and
// presses a button, as a user would; curves drawn are recorded as "DRAWF2 k".
class DialogCommandTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    setDlgBackend(&fake);
    menuHooks().DRAWF2 = [this](int k) { note("DRAWF2 " + std::to_string(k)); };
  }
  void TearDown() override {
    CommandTest::TearDown();
    EXPECT_TRUE(fake.unanswered.empty()) << "a dialog opened without an answer";
    setDlgBackend(nullptr);
  }

  // An answer that types texts into boxes (id, text) and presses a button.
  using Typed = std::vector<std::pair<int, std::string>>;
  void answer(int dialog, Typed typed, int button) {
    fake.answer(dialog, [typed, button](FakeDlgBackend& f, DLGREC& d) {
      for (const auto& [id, text] : typed) f.typeText(d, id, text);
      f.click(d, button);
    });
  }
  // An answer that only notes what a box shows and presses a button.
  void answerNoting(int dialog, int box, std::string& shown, int button) {
    fake.answer(dialog, [box, &shown, button](FakeDlgBackend& f, DLGREC& d) {
      shown = f.control(d, box).text;
      f.click(d, button);
    });
  }
  std::vector<testmode::Record> boxes() { return testmode::records(testmode::kBox); }

  FakeDlgBackend fake;
};

}  // namespace vexa::test
