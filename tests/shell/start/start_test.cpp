#include "tests/program_fixture.h"

namespace vexa {
namespace {

using test::StartUp;
using test::kExample;
namespace fs = std::filesystem;

TEST_F(StartUp, ReadsTheExampleWithoutAnyDialog) {
  start({kExample});
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_TRUE(dlgScript().runs().empty());
  expectExampleShown();
}

// The start-up makes the file's directory current; a name relative to where the
// program was started still reads.
TEST_F(StartUp, ANameRelativeToTheStartDirectoryReads) {
  const fs::path before = fs::current_path();
  fs::current_path(VEXA_SOURCE_DIR);
  start({"data/examples/three-peaks.dat"});
  fs::current_path(before);
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_EQ(records().inputchoice.DATAFILE.substr(0, 1), "/");
  expectExampleShown();
}

// Without a file the format choice comes first; until the first data are in, only
// "Help" answers and a double click on the plot starts nothing.
TEST_F(StartUp, WithoutAFileTheBarStaysInertUntilTheFirstInput) {
  std::vector<MenuState> whileAsking;
  dlgScript()
      .dialog(122)
      .look([&](DLGREC&) {
        for (int m = 1; m <= 14; ++m) whileAsking.push_back(menuState(m, 0));
        deliverMouseEvent(kGraphicsUnit, kLeftDouble, 0, 600, 300);
      })
      .click(1);
  testmode::pushAnswer(testmode::kOpenFile, std::optional<std::string>(kExample));
  start({});

  ASSERT_EQ(dlgScript().runs().size(), 1u);
  EXPECT_EQ(dlgScript().runs()[0].caption, "Input Format Selection");
  ASSERT_EQ(whileAsking.size(), 14u);
  for (int m = 1; m <= 13; ++m) EXPECT_NE(whileAsking[m - 1], MenuState::Enabled) << m;
  EXPECT_EQ(whileAsking[13], MenuState::Enabled);
  // The quick fit of the double click would have run once the start-up released the
  // command guard.
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_TRUE(dlgScript().failures().empty());
  expectExampleShown();
}

}  // namespace
}  // namespace vexa
