#include "formats/history.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "fake_ui.h"
#include "formats/case_fold.h"
#include "tests/common/temp_dir.h"

namespace vexa {
namespace {

using test::FakeUi;
using test::readAll;
using test::TempDir;

std::vector<std::string> list(int kind) {
  const HistoryLists& h = records().history;
  std::vector<std::string> out;
  switch (kind) {
    case 1: for (int i = 1; i <= h.NHISTDATA; ++i) out.push_back(h.HISTDATA(i)); break;
    case 2: for (int i = 1; i <= h.NHISTPEAK; ++i) out.push_back(h.HISTPEAK(i)); break;
    case 3: for (int i = 1; i <= h.NHISTCALC; ++i) out.push_back(h.HISTCALC(i)); break;
    default: for (int i = 1; i <= h.NHISTBIAS; ++i) out.push_back(h.HISTBIAS(i)); break;
  }
  return out;
}

using Names = std::vector<std::string>;

class History : public ::testing::Test {
 protected:
  void SetUp() override { records().inputchoice.PROGDIR = dir.path() + "/"; }
  std::string histPath() const { return dir.file("Vexa.hist"); }
  void useFixture(const std::string& name) {
    std::filesystem::copy_file(std::string(VEXA_TEST_DATA) + "/" + name, histPath());
  }
  FakeUi ui;
  TempDir dir;
};

TEST_F(History, FirstRunWithoutFileIsEmptyAndSilentAndWritesNothing) {
  HISTOREAD();
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(list(k).empty());
  EXPECT_EQ(records().history.HISTFILE, histPath());
  HISTOWRITE();
  EXPECT_TRUE(ui.messages.empty());
  EXPECT_FALSE(std::filesystem::exists(histPath()));
}

TEST_F(History, WrittenFileHasTheLayoutAndReadsBackTheSameLists) {
  // Leading blanks are part of a name, which is then relative: it is kept whole.
  const std::string bias = std::filesystem::current_path().string() + "/  /b/bias.txt";
  HISTOREAD();
  HISTOUPDATE(1, "/data/old.dat   ");
  HISTOUPDATE(1, "/data/new.dat");
  HISTOUPDATE(2, "/p/run.peak");
  HISTOUPDATE(4, "  /b/bias.txt");
  HISTOWRITE();
  EXPECT_EQ(readAll(histPath()),
            "% Vexa.hist\n"
            "% This file contains the recent file names used by Vexa.\n"
            "% The history is read and written by Vexa, so do NOT edit or change any\n"
            "% lines, except possibly to edit the file names.\n"
            "DATA FILES (max 10) *****\n"
            "/data/new.dat\n"
            "/data/old.dat\n"
            "PEAK FILES (max 10) *****\n"
            "/p/run.peak\n"
            "CALCULATED SPECTRUM FILES (max 5) *****\n"
            "BIAS FILES (only .mps input, max 5) *****\n" +
                bias + "\n" +
                "END*\n");
  resetRecords();
  records().inputchoice.PROGDIR = dir.path() + "/";
  HISTOREAD();
  EXPECT_EQ(list(1), (Names{"/data/new.dat", "/data/old.dat"}));
  EXPECT_EQ(list(2), (Names{"/p/run.peak"}));
  EXPECT_TRUE(list(3).empty());
  EXPECT_EQ(list(4), (Names{bias}));
}

TEST_F(History, ANameEndingInAStrayCarriageReturnReadsBackTheSame) {
  {
    std::FILE* f = std::fopen(histPath().c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fputs("DATA\n\r \n/d/a.dat\r \r\nPEAK\nCALC\nBIAS\nEND*\n", f);
    std::fclose(f);
  }
  HISTOREAD();
  EXPECT_EQ(list(1), (Names{"", "/d/a.dat"}));
  HISTOWRITE();
  resetRecords();
  records().inputchoice.PROGDIR = dir.path() + "/";
  HISTOREAD();
  EXPECT_EQ(list(1), (Names{"", "/d/a.dat"}));
}

struct UpdateCase {
  const char* what;
  int kind;
  Names opened;    // in order
  Names expected;  // the list afterwards, newest first
};

const UpdateCase kUpdates[] = {
    {"same file twice keeps one entry", 1, {"/a.dat", "/a.dat"}, {"/a.dat"}},
    {"other case, not newest: moves up with the new spelling", 1,
     {"/d/Run.dat", "/d/b.dat", "/d/RUN.DAT"}, {"/d/RUN.DAT", "/d/b.dat"}},
    {"other case, newest: the old spelling stays", 1, {"/d/b.dat", "/d/Run.dat", "/d/RUN.DAT"},
     {"/d/Run.dat", "/d/b.dat"}},
    {"a prefix never matches", 1, {"/d/run.dat", "/d/run.dat.bak", "/d/run.dat"},
     {"/d/run.dat", "/d/run.dat.bak"}},
    {"trailing blanks do not count", 2, {"/p/a.peak", "/p/b.peak", "/p/A.PEAK    "},
     {"/p/A.PEAK", "/p/b.peak"}},
    {"letters beyond ASCII fold too", 3, {"/c/Ärger.cow", "/c/x.cow", "/c/äRGER.cow"},
     {"/c/äRGER.cow", "/c/x.cow"}},
    {"a middle entry moves to the top", 4, {"/1", "/2", "/3", "/2"}, {"/2", "/3", "/1"}},
    {"an eleventh data file drops the oldest", 1,
     {"/1", "/2", "/3", "/4", "/5", "/6", "/7", "/8", "/9", "/10", "/11"},
     {"/11", "/10", "/9", "/8", "/7", "/6", "/5", "/4", "/3", "/2"}},
    {"a sixth calculated-spectrum file drops the oldest of five", 3,
     {"/1", "/2", "/3", "/4", "/5", "/6"}, {"/6", "/5", "/4", "/3", "/2"}},
    {"a full list reorders without loss", 3, {"/1", "/2", "/3", "/4", "/5", "/1"},
     {"/1", "/5", "/4", "/3", "/2"}},
};

TEST_F(History, UpdateKeepsNewestFirstWithOneEntryPerName) {
  for (const UpdateCase& c : kUpdates) {
    resetRecords();
    for (const std::string& name : c.opened) HISTOUPDATE(c.kind, name);
    EXPECT_EQ(list(c.kind), c.expected) << c.what;
    for (int k = 1; k <= 4; ++k) {
      if (k != c.kind) {
        EXPECT_TRUE(list(k).empty()) << c.what;
      }
    }
  }
}

TEST_F(History, UnknownKindChangesNothing) {
  HISTOUPDATE(0, "/a");
  HISTOUPDATE(5, "/a");
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(list(k).empty());
}

struct ReadCase {
  const char* fixture;
  Names data, peak, calc, bias;
};

const ReadCase kReads[] = {
    {"twelve_data.hist",
     {"/data/run1.dat", "/data/run2.dat", "/data/run3.dat", "/data/run4.dat", "/data/run5.dat",
      "/data/run6.dat", "/data/run7.dat", "/data/run8.dat", "/data/run9.dat", "/data/run10.dat"},
     {}, {}, {}},
    {"no_peak_marker.hist", {"/data/a.dat", "  /data/leading blanks.dat"}, {}, {}, {}},
    {"marker_word_entry.hist", {"/data/a.dat"}, {"/p/x.peak"}, {"/c/one.cow"}, {"/b/bias1.txt"}},
};

TEST_F(History, DamagedFilesKeepWhatPrecedesTheDamage) {
  for (const ReadCase& c : kReads) {
    std::filesystem::remove(histPath());
    useFixture(c.fixture);
    HISTOREAD();
    EXPECT_EQ(list(1), c.data) << c.fixture;
    EXPECT_EQ(list(2), c.peak) << c.fixture;
    EXPECT_EQ(list(3), c.calc) << c.fixture;
    EXPECT_EQ(list(4), c.bias) << c.fixture;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(History, FileWithoutDataLineGivesEmptyLists) {
  test::TempDir d;
  d.write("Vexa.hist", "% only comments\nPEAK FILES (max 10) *****\n/p/a.peak\nEND*\n");
  records().inputchoice.PROGDIR = d.path() + "/";
  HISTOUPDATE(1, "/stale");
  HISTOREAD();
  for (int k = 1; k <= 4; ++k) EXPECT_TRUE(list(k).empty());
}

const char* const kWriteErrorCaption = "Error writing the Vexa.hist file";

TEST_F(History, UnwritableDirectoryIsReportedAndListsStay) {
  const std::string blocker = dir.write("plain", "x");
  records().inputchoice.PROGDIR = blocker + "/";
  HISTOREAD();
  HISTOUPDATE(1, "/data/a.dat");
  HISTOWRITE();
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, kWriteErrorCaption);
  EXPECT_EQ(ui.messages[0].text,
            "An error occured while trying to save the history file to\n" + blocker +
                "/Vexa.hist\nPerhaps you do not have write access to this directory\n"
                "The file was not created.");
  EXPECT_EQ(ui.messages[0].buttons, FormatsUi::Buttons::Ok);
  EXPECT_EQ(list(1), (Names{"/data/a.dat"}));
}

// A write asked while the failure is being told (by a caller that runs under the box: a window's
// close, Quit on another thread) is made once the box has gone, once, with the lists as they are
// then; never under the box.
TEST_F(History, WritesAskedUnderTheFailureBoxComeAfterItOnce) {
  struct Case {
    const char* what;
    int asksUnderBox;
    bool folderMadeUnderBox;
    int boxes;
  };
  const Case cases[] = {
      {"nothing asked", 0, false, 1},
      {"two asks, the folder still missing", 2, false, 2},
      {"two asks, the folder made meanwhile", 2, true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::filesystem::path folder = std::filesystem::path(dir.path()) / c.what;
    records().inputchoice.PROGDIR = folder.string() + "/";
    HISTOREAD();
    HISTOUPDATE(1, "/data/a.dat");
    int boxes = 0, depth = 0, deepest = 0;
    unsigned writesUnderBox = 0;
    formatsUi().messageBox = [&](std::string_view caption, std::string_view, FormatsUi::Buttons) {
      EXPECT_EQ(caption, kWriteErrorCaption);
      ++boxes;
      deepest = std::max(deepest, ++depth);
      if (boxes == 1 && depth == 1) {
        const unsigned before = historyWrites();
        for (int k = 1; k <= c.asksUnderBox; ++k) {
          HISTOUPDATE(1, "/data/asked" + std::to_string(k) + ".dat");
          HISTOWRITE();
        }
        writesUnderBox = historyWrites() - before;
        if (c.folderMadeUnderBox) std::filesystem::create_directories(folder);
      }
      --depth;
      return FormatsUi::Button::Ok;
    };
    const unsigned before = historyWrites();
    HISTOWRITE();
    EXPECT_EQ(deepest, 1) << "a box opened under the box";
    EXPECT_EQ(writesUnderBox, 0u);
    EXPECT_EQ(boxes, c.boxes);
    EXPECT_EQ(historyWrites() - before, c.asksUnderBox > 0 ? 2u : 1u);
    EXPECT_FALSE(historyFailureShowing());
    if (c.folderMadeUnderBox) {
      HISTOREAD();
      EXPECT_EQ(list(1), (Names{"/data/asked2.dat", "/data/asked1.dat", "/data/a.dat"}));
    } else {
      EXPECT_FALSE(std::filesystem::exists(folder));
    }
  }
}

// The file-size limit makes the write fail part-way even for root, as a full disk would.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_ = ::signal(SIGXFSZ, SIG_IGN);
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    rlimit lim = saved_;
    lim.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &lim);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    ::signal(SIGXFSZ, old_);
  }

 private:
  rlimit saved_{};
  sighandler_t old_;
};

TEST_F(History, FailedWriteKeepsTheOldFileByteForByteAndLeavesNoTemporary) {
  HISTOREAD();
  HISTOUPDATE(1, "/data/first.dat");
  HISTOWRITE();
  const std::string before = readAll(histPath());
  ASSERT_FALSE(before.empty());
  for (int i = 0; i < 10; ++i) HISTOUPDATE(1, "/data/a/much/longer/name/of/a/data/file" + std::to_string(i) + ".dat");
  {
    FileSizeLimit limit(before.size() + 10);
    HISTOWRITE();
  }
  ASSERT_EQ(ui.messages.size(), 1u);
  EXPECT_EQ(ui.messages[0].caption, kWriteErrorCaption);
  EXPECT_EQ(readAll(histPath()), before);
  EXPECT_EQ(dir.entries(), (Names{"Vexa.hist"}));
}

TEST(CaseFold, FoldsLettersOfTheCommonScriptsOnly) {
  EXPECT_TRUE(equalIgnoringCase("ÄÖÜ/ÉÈ/ŁŚŹ/ΣΩ/ЖЯЁ", "äöü/éè/łśź/σω/жяё"));
  EXPECT_TRUE(equalIgnoringCase("Ÿ", "ÿ"));
  EXPECT_FALSE(equalIgnoringCase("×", "÷"));  // signs, not letters
  EXPECT_FALSE(equalIgnoringCase("a", "b"));
  EXPECT_EQ(foldCase("ABC\xff\xC3"), "abc\xff\xC3");  // malformed bytes stay
}

}  // namespace
}  // namespace vexa
