// Choosing the peak file and the log file: the recent names offered, the system's open dialog
// on request, appending or overwriting, and a log that cannot be opened.

#include "formats/openutfil.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#include "common/file_open.h"
#include "fake_ui.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;
using test::FakeUi;
using test::okOutput;

class OpenUtFil : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vexa_openutfil_" + std::to_string(::getpid()));
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (log.file) std::fclose(log.file);
    fs::remove_all(dir);
  }
  std::string path(const std::string& name) const { return (dir / name).string(); }

  FakeUi ui;
  fs::path dir;
  OpenedLog log;
};

TEST_F(OpenUtFil, PeakListOffersTheRecentPeakFilesOrTheName) {
  std::string NAME = "/d/spec1.peak   ";
  int KIND = kPeakListKind;
  ui.outputAnswers = {okOutput("/d/other.peak  ")};
  OPENUTFIL(kPeakUnit, NAME, KIND);
  ASSERT_EQ(ui.outputRequests.size(), 1u);
  EXPECT_FALSE(ui.outputRequests[0].log);
  EXPECT_EQ(ui.outputRequests[0].name, "/d/spec1.peak");
  EXPECT_EQ(ui.outputRequests[0].recent, std::vector<std::string>{"/d/spec1.peak"});
  EXPECT_EQ(NAME, "/d/other.peak");
  EXPECT_EQ(KIND, kPeakListKind);
  EXPECT_FALSE(fs::exists("/d/other.peak")) << "nothing opened";

  HistoryLists& h = records().history;
  h.HISTPEAK(1) = "/p/a.peak";
  h.HISTPEAK(2) = "/p/b.peak";
  h.NHISTPEAK = 2;
  OPENUTFIL(kPeakUnit, NAME, KIND);
  EXPECT_EQ(ui.outputRequests[1].recent, (std::vector<std::string>{"/p/a.peak", "/p/b.peak"}));
  EXPECT_EQ(KIND, -1) << "Cancel";
}

TEST_F(OpenUtFil, TheBoxAsksTheSystemsOpenDialog) {
  const struct {
    int KIND;
    const char* title;
    const char* name;
    const char* filter;
  } cases[] = {
      {kPeakListKind, "Open Peak List File", ".peak", "Peak Files (*.peak);;All Files (*)"},
      {2, "Open Log File", ".log", "Log Files (*.log);;All Files (*)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.title);
    ui.fileRequests.clear();
    ui.fileAnswer = std::nullopt;
    std::string NAME = "typed.name";
    int KIND = c.KIND;
    ui.outputAnswers = {okOutput("typed.name", false, false, true)};
    OPENUTFIL(c.KIND == 1 ? kPeakUnit : kLogUnit, NAME, KIND, &log);
    ASSERT_EQ(ui.fileRequests.size(), 1u);
    EXPECT_EQ(ui.fileRequests[0].title, c.title);
    EXPECT_EQ(ui.fileRequests[0].name, c.name);
    EXPECT_EQ(ui.fileRequests[0].filter, c.filter);
    EXPECT_EQ(KIND, -1) << "the open dialog cancelled";
  }
  ui.fileAnswer = path("chosen.peak");
  std::string NAME;
  int KIND = kPeakListKind;
  ui.outputAnswers = {okOutput("", false, false, true)};
  OPENUTFIL(kPeakUnit, NAME, KIND);
  EXPECT_EQ(NAME, path("chosen.peak"));
  EXPECT_EQ(KIND, kPeakListKind);
}

TEST_F(OpenUtFil, LogIsAppendedUnlessOverwriteIsConfirmed) {
  const struct {
    const char* name;
    bool overwrite, confirm, APPEND;
  } cases[] = {
      {"append", false, false, true},
      {"overwrite without its confirmation", true, false, true},
      {"overwrite confirmed", true, true, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string NAME = path("run.log");
    int KIND = 2;
    ui.outputAnswers = {okOutput(NAME, c.overwrite, c.confirm)};
    OPENUTFIL(kLogUnit, NAME, KIND, &log);
    ASSERT_NE(log.file, nullptr);
    EXPECT_EQ(log.APPEND, c.APPEND);
    EXPECT_TRUE(ui.outputRequests.back().log);
    std::fclose(log.file);
    log.file = nullptr;
  }
  EXPECT_TRUE(ui.messages.empty());
}

TEST_F(OpenUtFil, LogThatCannotBeOpenedSaysWhyAndAsksAgain) {
  OpenResult held = openFile(path("held.log"), OpenMode::Append, Share::DenyWrite);
  ASSERT_NE(held.file, nullptr);
  fs::create_directory(path("a_directory.log"));
  const struct {
    std::string name;
    const char* text;
  } cases[] = {
      {path("missing/run.log"), "Requested File does not Exist"},
      {path("held.log"), "File Locked by Another Program Please Select a Different Name"},
      {path("a_directory.log"), "Could not Open Requested File"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ui.messages.clear();
    std::string NAME = c.name;
    int KIND = 2;
    ui.outputAnswers = {okOutput(c.name), okOutput(path("good.log"))};
    OPENUTFIL(kLogUnit, NAME, KIND, &log);
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].caption, "Open Error");
    EXPECT_EQ(ui.messages[0].text, c.text);
    EXPECT_EQ(NAME, path("good.log"));
    ASSERT_NE(log.file, nullptr);
    std::fclose(log.file);
    log.file = nullptr;
  }
  std::fclose(held.file);
}

TEST_F(OpenUtFil, OverwriteButtonsSetTheConfirmation) {
  EXPECT_TRUE(OVERWRITE(kOverwriteButton).enabled);
  EXPECT_FALSE(OVERWRITE(kOverwriteButton).checked);
  EXPECT_FALSE(OVERWRITE(kAppendButton).enabled);
  EXPECT_FALSE(OVERWRITE(kAppendButton).checked);
}

}  // namespace
}  // namespace vexa
