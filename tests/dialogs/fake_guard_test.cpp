#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <string>

#include "fixtures.h"
#include "tests/fake_backend.h"

// The fake backend's own guard: an answer given for a dialog that never took it fails the test
// that gave it (its checks never ran), unless it was given as one that may stay unused.

namespace vexa {
namespace {

using test::kFixtureModule;

constexpr int kGallery = 9001;

struct Case {
  const char* name;
  int answers;        // given with answer()
  int answersIfOpen;  // given with answerIfOpened()
  int opened;         // times the dialog opens
  bool fails;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case kCases[] = {
    {"an answer, the dialog never opened", 1, 0, 0, true},
    {"two answers, the dialog opened once", 2, 0, 1, true},
    {"an answer, the dialog opened", 1, 0, 1, false},
    {"an answer if opened, the dialog never opened", 0, 1, 0, false},
    {"an answer if opened, the dialog opened", 0, 1, 1, false},
};

class FakeGuard : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override { test::registerFixtures(); }
};

TEST_P(FakeGuard, AnAnswerNeverUsedFailsTheTestThatGaveIt) {
  const Case& c = GetParam();
  ::testing::TestPartResultArray reported;
  {
    ::testing::ScopedFakeTestPartResultReporter intercept(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &reported);
    FakeDlgBackend fake;
    setDlgBackend(&fake);
    const auto ok = [](FakeDlgBackend& f, DLGREC& d) { f.click(d, 1); };
    for (int k = 0; k < c.answers; ++k) fake.answer(kGallery, ok);
    for (int k = 0; k < c.answersIfOpen; ++k) fake.answerIfOpened(kGallery, ok);
    for (int k = 0; k < c.opened; ++k) {
      DLGREC dlg;
      if (DLGINITWITHRESOURCEHANDLE(kGallery, kFixtureModule, dlg)) DLGMODAL(dlg);
    }
    setDlgBackend(nullptr);
  }  // the fake ends here, and with it the guard's look at what is left

  if (!c.fails) {
    EXPECT_EQ(reported.size(), 0) << (reported.size() > 0 ? reported.GetTestPartResult(0).message() : "");
    return;
  }
  ASSERT_EQ(reported.size(), 1);
  const ::testing::TestPartResult& r = reported.GetTestPartResult(0);
  EXPECT_TRUE(r.nonfatally_failed());
  EXPECT_NE(std::string(r.message()).find("an answer for dialog 9001 was given and never used"), std::string::npos)
      << r.message();
}

INSTANTIATE_TEST_SUITE_P(Cases, FakeGuard, ::testing::ValuesIn(kCases));

}  // namespace
}  // namespace vexa
