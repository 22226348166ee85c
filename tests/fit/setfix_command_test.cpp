// 'N': when the Set/Fix editor starts and when it says why not.
#include "fit/fit_session.h"
#include "fit/setfix_command.h"
#include "fit/setfix_lines.h"
#include "session_fixture.h"

namespace vexa::test {
namespace {

class SetFixCommand : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    editorStartHooks().setFix = [this] { ++started_; };
  }
  void TearDown() override {
    resetEditorStartHooks();
    SessionTest::TearDown();
  }
  int started_ = 0;
};

TEST_F(SetFixCommand, StartsAfterAFitOrWhenTheFitAsks) {
  const struct {
    const char* what;
    int model;
    bool results;
    int fromStep;
    int starts;
    bool box;
  } cases[] = {
      {"after a fit", 1, true, 1, 1, false},
      {"no results", 1, false, 1, 0, true},
      {"no model", 0, true, 1, 0, true},
      {"All Start Values of the fit", 1, false, 5, 1, false},
      {"centre of gravity", 20, true, 1, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    testmode::reset();
    started_ = 0;
    records().fitstate.IMODEL = c.model;
    records().peaktab.PKRESULTS = c.results;
    records().cmdword.ICMD = 'N';
    dispatchFitCommand(c.fromStep);
    EXPECT_EQ(started_, c.starts);
    const auto b = testmode::records(testmode::kBox);
    ASSERT_EQ(b.size(), c.box ? 1u : 0u);
    if (c.box) {
      EXPECT_EQ(b[0].caption, kSetFixCaption);
      EXPECT_EQ(b[0].text, "You must select a function by performing a fit before using this option!");
    }
  }
}

}  // namespace
}  // namespace vexa::test
