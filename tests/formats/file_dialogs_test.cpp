#include "formats/file_dialogs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "fake_ui.h"
#include "tests/common/temp_dir.h"

namespace vexa {
namespace {

using namespace std::string_literals;
using test::FakeUi;

std::string blanks(std::string s) {
  s.resize(256, ' ');
  return s;
}

TEST(QtFileFilter, PairsBecomeQtFilters) {
  struct Case {
    std::string filter;
    std::string expected;
  } const cases[] = {
      {"FITS Files\0*.fits;*.fts\0All Files\0*.*\0\0"s, "FITS Files (*.fits *.fts);;All Files (*)"},
      {"Peak Files\0*.peak\0\0"s, "Peak Files (*.peak)"},
      {blanks("All Files\0*.*\0\0"s), "All Files (*)"},
      {"Data\0*.csv; *.vxcol\0\0"s, "Data (*.csv *.vxcol)"},
      {blanks(""), ""},
      {"Lonely description\0\0"s, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(qtFileFilter(c.filter), c.expected) << c.expected;
}

void fillRequest(std::string name, std::string dir, std::string title, std::string filter) {
  FILEDLG& f = records().filedlg;
  f.FDNAME = blanks(std::move(name));
  f.FDDIR = blanks(std::move(dir));
  f.FDTITLE = blanks(std::move(title));
  f.FDFILTER = blanks(std::move(filter));
}

TEST(FileOpen, RequestFromTheRecordAndTheChosenPath) {
  FakeUi ui;
  fillRequest(".peak", "", "Open Peak List File\0"s, "Peak Files\0*.peak\0All Files\0*.*\0\0"s);
  const FILEDLG before = records().filedlg;
  ui.fileAnswer = "/home/lab/run 7.peak";
  const FileChoice c = FILEOPEN();
  EXPECT_EQ(c.ISTAT, 0);
  EXPECT_EQ(c.NAME, "/home/lab/run 7.peak");
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  const FileDialogRequest& r = ui.fileRequests[0];
  EXPECT_FALSE(r.save);
  EXPECT_EQ(r.name, ".peak");
  EXPECT_EQ(r.dir, "");
  EXPECT_EQ(r.title, "Open Peak List File");
  EXPECT_EQ(r.filter, "Peak Files (*.peak);;All Files (*)");
  EXPECT_EQ(records().filedlg.FDNAME, before.FDNAME);  // the request is left as it was
  EXPECT_EQ(records().filedlg.FDFILTER, before.FDFILTER);
  EXPECT_TRUE(ui.messages.empty());
}

TEST(FileSave, AsksTheSaveDialogWithDirectoryAndName) {
  FakeUi ui;
  fillRequest("/data/run.dat", "/data", "Save to ascii file\0"s, "All Files\0*.*\0\0"s);
  ui.fileAnswer = "/data/run.dat";
  const FileChoice c = FILESAVE();
  EXPECT_EQ(c.ISTAT, 0);
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_TRUE(ui.fileRequests[0].save);
  EXPECT_EQ(ui.fileRequests[0].dir, "/data");
  EXPECT_EQ(ui.fileRequests[0].name, "/data/run.dat");
}

TEST(FileOpen, BlankFieldsGiveEmptyTexts) {
  FakeUi ui;
  fillRequest("", "", "", "");
  ui.fileAnswer = "/x";
  FILEOPEN();
  ASSERT_EQ(ui.fileRequests.size(), 1u);
  EXPECT_EQ(ui.fileRequests[0].name, "");
  EXPECT_EQ(ui.fileRequests[0].dir, "");
  EXPECT_EQ(ui.fileRequests[0].title, "");
  EXPECT_EQ(ui.fileRequests[0].filter, "");
}

TEST(FileOpen, CancelGivesMinusOneAndABlankName) {
  FakeUi ui;
  fillRequest("old.fits", "", "Open\0"s, "FITS Files\0*.fits;*.fts\0\0"s);
  ui.fileAnswer = std::nullopt;
  const FileChoice c = FILEOPEN();
  EXPECT_EQ(c.ISTAT, -1);
  EXPECT_EQ(c.NAME, "");
  EXPECT_TRUE(ui.messages.empty());
}

TEST(FileOpen, PathsOver255BytesAreRefusedWithAMessage) {
  const struct {
    std::size_t length;
    int istat;
  } cases[] = {{255, 0}, {256, -1}, {300, -1}};
  for (const auto& c : cases) {
    FakeUi ui;
    fillRequest("", "", "Open\0"s, "All Files\0*.*\0\0"s);
    ui.fileAnswer = "/" + std::string(c.length - 1, 'a');
    const FileChoice choice = FILESAVE();
    EXPECT_EQ(choice.ISTAT, c.istat) << c.length;
    if (c.istat == 0) {
      EXPECT_EQ(choice.NAME.size(), c.length);
      EXPECT_TRUE(ui.messages.empty());
    } else {
      EXPECT_EQ(choice.NAME, "");
      ASSERT_EQ(ui.messages.size(), 1u);
      EXPECT_EQ(ui.messages[0].caption, "Open Error");
      EXPECT_EQ(ui.messages[0].text, "Sorry, the file name is longer than 255 characters!");
    }
  }
}

// A name on disk that is not UTF-8 reaches the program with U+FFFD for its bytes: such a
// text names no file, or another one, and is refused; a file truly named so is taken.
TEST(FileOpen, ANameThatIsNoTextIsRefusedWithAMessage) {
  test::TempDir dir;
  const std::string replaced = dir.path() + "/sp\xEF\xBF\xBD.dat";
  const struct {
    const char* what;
    std::string name;
    bool exists;
    int istat;
  } cases[] = {{"U+FFFD for bytes that are no UTF-8", replaced, false, -1},
               {"a file named with U+FFFD itself", replaced, true, 0},
               {"a new name in UTF-8", dir.path() + "/spé.dat", false, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.exists) std::ofstream(c.name) << "x";
    for (bool save : {false, true}) {
      FakeUi ui;
      fillRequest("", "", "Open\0"s, "All Files\0*.*\0\0"s);
      ui.fileAnswer = c.name;
      const FileChoice choice = save ? FILESAVE() : FILEOPEN();
      EXPECT_EQ(choice.ISTAT, c.istat) << (save ? "save" : "open");
      if (c.istat == 0) {
        EXPECT_EQ(choice.NAME, c.name);
        EXPECT_TRUE(ui.messages.empty());
      } else {
        EXPECT_EQ(choice.NAME, "");
        ASSERT_EQ(ui.messages.size(), 1u);
        EXPECT_EQ(ui.messages[0].caption, "Open Error");
        EXPECT_EQ(ui.messages[0].text,
                  "Sorry, the file name holds characters that are not text; please rename the file!");
      }
    }
    std::filesystem::remove(c.name);
  }
}

TEST(FileOpen, UnwiredDialogCancels) {
  resetRecords();
  formatsUi() = FormatsUi{};
  const FileChoice c = FILEOPEN();
  EXPECT_EQ(c.ISTAT, -1);
}

}  // namespace
}  // namespace vexa
