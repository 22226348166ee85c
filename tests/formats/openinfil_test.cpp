// Opening the input file: the Open dialog for a blank name, named after the format,
// and "Select New File" after a failed open.

#include "formats/openinfil.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fake_ui.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using test::FakeUi;

const std::string kData = std::string(VEXA_TEST_DATA) + "/trailing_comma.csv";
const std::string kMissing = std::string(VEXA_TEST_DATA) + "/no_such_file.dat";

class OpenInFil : public ::testing::Test {
 protected:
  void SetUp() override {
    start_ = fs::current_path();
    // The input layer's table puts format 11 at position 7.
    formatsUi().formatPosition = [](int IFORM) { return IFORM == 11 ? 7 : 1; };
    records().inputchoice.IFORM = 11;
  }
  void TearDown() override { fs::current_path(start_); }

  FakeUi ui;
  InputUnit unit;
  int IUNIT = kDataUnit;

 private:
  fs::path start_;
};

TEST_F(OpenInFil, ABlankNameAsksTheOpenDialogNamedAfterTheFormat) {
  records().inputchoice.DATAFILE = std::string(256, ' ');
  ui.fileAnswer = kData;
  OPENINFIL(IUNIT, unit);
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].title, "Open Astronomical File Format (.fits)");
  EXPECT_EQ(ui.fileRequests[0].filter, "FITS Files (*.fits *.fts);;All Files (*)");
  EXPECT_EQ(IUNIT, kDataUnit);
  EXPECT_TRUE(unit.isOpen());
  EXPECT_EQ(records().inputchoice.DATAFILE, kData);
  EXPECT_EQ(fs::current_path(), fs::path(VEXA_TEST_DATA));
}

TEST_F(OpenInFil, AFailedOpenAsksForANewFileUntilCancel) {
  const struct {
    std::deque<std::string> newFiles;
    bool opened;
    std::size_t asked;
  } cases[] = {
      {{}, false, 1},
      {{kData}, true, 1},
      {{kMissing, kData}, true, 2},
  };
  for (const auto& c : cases) {
    ui.newFileLines.clear();
    ui.newFileAnswers = c.newFiles;
    records().inputchoice.DATAFILE = kMissing;
    IUNIT = kDataUnit;
    unit.close();
    OPENINFIL(IUNIT, unit);
    EXPECT_EQ(unit.isOpen(), c.opened);
    EXPECT_EQ(IUNIT, c.opened ? kDataUnit : -1);
    ASSERT_EQ(ui.newFileLines.size(), c.asked);
    EXPECT_EQ(ui.newFileLines[0], "Open Error - Please Select a New File");
  }
}

TEST_F(OpenInFil, UnwiredNewFileDialogGivesUp) {
  formatsUi().newFileDialog = nullptr;
  records().inputchoice.DATAFILE = kMissing;
  OPENINFIL(IUNIT, unit);
  EXPECT_EQ(IUNIT, -1);
  EXPECT_FALSE(unit.isOpen());
}

}  // namespace
}  // namespace vexa
