// Names typed into the input dialogs relative to the folder the program was started in: the
// file reads although the program moves its working directory, and the recent-file list keeps
// a name that finds it again from any folder.

#include "tests/program_fixture.h"

#include "formats/history.h"
#include "tests/wait_bound.h"

#include <fstream>

namespace vexa {
namespace {

using test::kExample;
namespace fs = std::filesystem;

class RecentNames : public test::StartUp {
 protected:
  void SetUp() override {
    StartUp::SetUp();
    fs::create_directories(dir_ / "work/spectra");
    fs::current_path(dir_ / "work");
    work_ = fs::current_path();  // as the system names it
  }
  void tearDownChecks() {
    EXPECT_EQ(testmode::unanswered(), 0);
    EXPECT_TRUE(dlgScript().failures().empty());
  }
  fs::path work_;
};

TEST_F(RecentNames, ANameTypedIntoInputFileIsKeptWhole) {
  fs::copy_file(kExample, work_ / "spectra/three-peaks.dat");
  // "Use Windows Open File Dialog" starts checked without a file: the user clears it.
  dlgScript().dialog(122).setText(1502, "spectra/three-peaks.dat").click(1142).click(1);
  start({});

  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  ASSERT_EQ(dlgScript().runs().size(), 1u);
  EXPECT_EQ(records().dataset.NDATA, 401);
  const std::string whole = (work_ / "spectra/three-peaks.dat").string();
  EXPECT_EQ(fs::current_path(), work_ / "spectra");
  ASSERT_EQ(records().history.NHISTDATA, 1);
  EXPECT_EQ(records().history.HISTDATA(1), whole);
  EXPECT_EQ(writtenDataFiles(), std::vector<std::string>{whole});
  tearDownChecks();
}

// A series named by a relative corename: its first file goes into the list whole, and the
// next file is found after the working directory moved to the series' folder.
TEST_F(RecentNames, ASeriesNamedRelativeStepsOnAndIsKeptWhole) {
  fs::copy_file(kExample, work_ / "spectra/run-1.dat");
  fs::copy_file(kExample, work_ / "spectra/run-2.dat");
  dlgScript().dialog(122).click(1130).click(1);
  dlgScript().dialog(130).setText(1506, "spectra/run").setText(1158, "dat").click(1);
  start({});

  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_EQ(records().dataset.NDATA, 401);
  const std::string first = (work_ / "spectra/run-1.dat").string();
  ASSERT_EQ(records().history.NHISTDATA, 1);
  EXPECT_EQ(records().history.HISTDATA(1), first);

  // "Get Next Input File".
  bool chosen = false;
  for (int i = 1; i <= menuItemCount(1) && !chosen; ++i)
    if (menuText(1, i) == "Get &Next Input File") chosen = chooseMenuItem(1, i);
  ASSERT_TRUE(chosen);
  ASSERT_TRUE(waitExecutorIdle(kMustHappenMs));
  EXPECT_TRUE(testmode::records(testmode::kBox).empty());
  EXPECT_EQ(records().inputchoice.DATAFILE, (work_ / "spectra/run-2.dat").string());
  EXPECT_EQ(records().fileseries.FILENUM, 2);
  tearDownChecks();
}

}  // namespace
}  // namespace vexa
