#include "common/paths.h"
#include "common/records.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "input/zornik.h"
#include "platform/executor.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/test_mode.h"
#include "shell/initialsettings.h"
#include "shell/program_thread.h"
#include "shell/program_wiring.h"
#include "shell/zormain.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vexa {
namespace {

namespace fs = std::filesystem;

const std::string kExample = std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat";

// The program as the run command starts it, with the initialisation file beside it.
class StartUp : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("vexa-start-test-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    fs::copy_file(fs::path(VEXA_SOURCE_DIR) / "data/VEXA.INI", dir_ / "VEXA.INI",
                  fs::copy_options::overwrite_existing);
    setProgramDir(dir_.string());
    createFrame();
    showFrame();
    testmode::enable();
    resetRecords();
    resetMenus();
    INITIALSETTINGS();
    installQtDialogs();
    dlgScript().reset();
    wireProgram();
    setStartupHooks({.zornik = &ZORNIK, .popupDispatch = {}});
  }
  void TearDown() override {
    setStartupHooks({});
    setDlgBackend(nullptr);
    setProgramDir("");
    fs::remove_all(dir_);
  }

  void start(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "vexa");
    ProgramThread program(arguments);
    program.start();
    ASSERT_TRUE(waitOnGui([&] { return program.finished(); }, 60000));
    ASSERT_TRUE(waitExecutorIdle(10000));
  }

  // What the user sees once the example is in.
  static void expectExampleShown() {
    EXPECT_EQ(testmode::unanswered(), 0);
    EXPECT_EQ(records().dataset.NDATA, 401);
    EXPECT_NE(unitTitle(kGraphicsUnit).find("three-peaks.dat"), std::string::npos);
    for (int m = 1; m <= 13; ++m)
      EXPECT_EQ(menuState(m, 0), m == 10 ? MenuState::Grayed : MenuState::Enabled) << m;
    EXPECT_EQ(menuState(14, 0), MenuState::Enabled);
    EXPECT_FALSE(records().menustate.MENUSBUSY.load());
  }

  fs::path dir_;
};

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
