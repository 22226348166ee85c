// The Open and Save As requests of the formats layer reach the platform's dialog with
// their caption, directory, default name and filter.

#include <gtest/gtest.h>

#include <string>

#include "common/records.h"
#include "formats/file_dialogs.h"
#include "formats/formats_ui.h"
#include "input/input_dialogs.h"
#include "platform/test_mode.h"

namespace vexa {
namespace {

using namespace std::string_literals;

std::string padded(std::string s) {
  s.resize(256, ' ');
  return s;
}

TEST(FileDialogDefaults, DirectoryAndNameReachBothPlatformDialogs) {
  const struct {
    bool save;
    std::string dir, name;
    std::string shown;  // directory, name and filter as the platform dialog gets them
  } cases[] = {
      {false, "", ".peak", "\n.peak\nPeak Files (*.peak);;All Files (*)"},
      {false, "/data/run", "", "/data/run\n\nPeak Files (*.peak);;All Files (*)"},
      {false, "/data/run", "a.peak", "/data/run\na.peak\nPeak Files (*.peak);;All Files (*)"},
      {true, "/data/run", "", "/data/run\n\nPeak Files (*.peak);;All Files (*)"},
      {true, "/data/run", "b.peak", "/data/run\nb.peak\nPeak Files (*.peak);;All Files (*)"},
      {true, "", "", "\n\nPeak Files (*.peak);;All Files (*)"},
  };
  for (const auto& c : cases) {
    resetRecords();
    testmode::enable();
    formatsUi() = FormatsUi{};
    wireFormatsUi();
    FILEDLG& f = records().filedlg;
    f.FDNAME = padded(c.name);
    f.FDDIR = padded(c.dir);
    f.FDTITLE = padded("Open Old Peak List File\0"s);
    f.FDFILTER = padded("Peak Files\0*.peak\0All Files\0*.*\0\0"s);
    const std::string_view kind = c.save ? testmode::kSaveFile : testmode::kOpenFile;
    testmode::pushAnswer(kind, std::optional<std::string>("/data/run/x.peak"));
    const FileChoice choice = c.save ? FILESAVE() : FILEOPEN();
    EXPECT_EQ(choice.NAME, "/data/run/x.peak");
    const auto shown = testmode::records(kind);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].caption, "Open Old Peak List File");
    EXPECT_EQ(shown[0].text, c.shown) << (c.save ? "save " : "open ") << c.dir << " " << c.name;
  }
  formatsUi() = FormatsUi{};
}

}  // namespace
}  // namespace vexa
