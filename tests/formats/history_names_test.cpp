// The names the recent-file lists keep: whole, so that a later run started in another folder
// still finds the file; a name an older history file holds stays as it was.

#include "formats/history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/records.h"
#include "fake_ui.h"
#include "tests/common/temp_dir.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using test::FakeUi;
using test::readAll;
using test::TempDir;

std::string newest(int kind) {
  const HistoryLists& h = records().history;
  switch (kind) {
    case 1: return h.NHISTDATA > 0 ? h.HISTDATA(1) : "";
    case 2: return h.NHISTPEAK > 0 ? h.HISTPEAK(1) : "";
    case 3: return h.NHISTCALC > 0 ? h.HISTCALC(1) : "";
    default: return h.NHISTBIAS > 0 ? h.HISTBIAS(1) : "";
  }
}

// Runs in a working directory of its own, as the program does after reading a file there.
class HistoryNames : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    records().inputchoice.PROGDIR = program.path() + "/";
    start = fs::current_path();
    fs::current_path(work.path());
    here = fs::current_path().string();
  }
  void TearDown() override {
    fs::current_path(start);
    resetRecords();
  }
  FakeUi ui;
  TempDir program, work;
  fs::path start;
  std::string here;  // the working directory as the system names it
};

struct NameCase {
  const char* what;
  std::string given;
  std::string kept;  // after the working directory and a "/"; empty: as given
};

TEST_F(HistoryNames, ARelativeNameIsKeptWithTheWorkingDirectoryInFront) {
  const NameCase cases[] = {
      {"a bare name", "run.dat", "run.dat"},
      {"a name in a subfolder, trailing blanks dropped", "spectra/run.dat   ", "spectra/run.dat"},
      {"a \"./\" step adds nothing", "./spectra/./run.dat", "spectra/run.dat"},
      {"a \"..\" step stays: through a link it leads elsewhere", "link/../run.dat", "link/../run.dat"},
      {"an absolute name stays as given", "/data/run.dat", ""},
  };
  for (int kind = 1; kind <= 4; ++kind) {
    for (const NameCase& c : cases) {
      HISTOUPDATE(kind, c.given);
      const std::string expected =
          c.kept.empty() ? std::string(c.given) : here + "/" + c.kept;
      EXPECT_EQ(newest(kind), expected) << "kind " << kind << ": " << c.what;
    }
  }
}

// The list's lines hold 256 characters: a name whose whole form would not fit keeps the form
// that opened the file.
TEST_F(HistoryNames, ANameTooLongInItsWholeFormStaysAsGiven) {
  const std::size_t room = 256 - (here.size() + 1);
  ASSERT_GT(room, 8u) << "the scratch folder is too long for the case";
  const std::string fits = std::string(room - 4, 'f') + ".dat";
  const std::string over = std::string(room - 3, 'o') + ".dat";
  HISTOUPDATE(1, fits);
  EXPECT_EQ(newest(1), here + "/" + fits);
  HISTOUPDATE(1, over);
  EXPECT_EQ(newest(1), over);
}

// An older history file written with relative names: they are offered and written back as they
// were; only the names opened in this run are whole.
TEST_F(HistoryNames, ANameFromAnOlderHistoryFileStaysAsItIs) {
  program.write("Vexa.hist",
                "DATA FILES (max 10) *****\nold/a.dat\n"
                "PEAK FILES (max 10) *****\nold/a.peak\n"
                "CALCULATED SPECTRUM FILES (max 5) *****\nold/a.cow\n"
                "BIAS FILES (only .mps input, max 5) *****\nold/bias.txt\nEND*\n");
  HISTOREAD();
  for (int kind = 1; kind <= 4; ++kind) EXPECT_EQ(newest(kind).substr(0, 4), "old/") << kind;
  HISTOUPDATE(1, "new.dat");
  HISTOWRITE();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_EQ(readAll(program.file("Vexa.hist")),
            "% Vexa.hist\n"
            "% This file contains the recent file names used by Vexa.\n"
            "% The history is read and written by Vexa, so do NOT edit or change any\n"
            "% lines, except possibly to edit the file names.\n"
            "DATA FILES (max 10) *****\n" +
                here + "/new.dat\n" +
                "old/a.dat\n"
                "PEAK FILES (max 10) *****\nold/a.peak\n"
                "CALCULATED SPECTRUM FILES (max 5) *****\nold/a.cow\n"
                "BIAS FILES (only .mps input, max 5) *****\nold/bias.txt\nEND*\n");
}

}  // namespace
}  // namespace vexa
