#pragma once

// The program as the run command starts it on the example spectrum, in test mode, with a
// program directory of its own; dialogs are answered on the real widgets by script.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "common/paths.h"
#include "common/records.h"
#include "dialogs/qt/qt_dialogs.h"
#include "dialogs/qt/script.h"
#include "input/zornik.h"
#include "platform/executor.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/test_mode.h"
#include "shell/initialsettings.h"
#include "shell/program_thread.h"
#include "shell/program_wiring.h"
#include "shell/zormain.h"

namespace vexa::test {

class StartedProgram : public ::testing::Test {
 protected:
  static std::filesystem::path example() {
    return std::filesystem::path(VEXA_SOURCE_DIR) / "data/examples/three-peaks.dat";
  }
  // The data file the program starts on.
  virtual std::string dataFile() { return example().string(); }

  void SetUp() override {
    namespace fs = std::filesystem;
    // The start-up makes the data file's directory current; pictures go where the test started.
    start_ = fs::current_path();
    // One folder per test and process: ctest runs the tests side by side.
    dir_ = fs::temp_directory_path() /
           ("vexa-fit-func-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
            "-" + std::to_string(::getpid()));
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
    wireProgram();
    installQtDialogs();
    dlgScript().reset();
    setStartupHooks({.zornik = &ZORNIK, .popupDispatch = {}});
    ProgramThread program({"vexa", dataFile()});
    program.start();
    ASSERT_TRUE(waitOnGui([&] { return program.finished(); }, 60000));
    ASSERT_EQ(records().dataset.NDATA, 401);
  }
  void TearDown() override {
    EXPECT_TRUE(waitExecutorIdle(10000));
    EXPECT_EQ(testmode::unanswered(), 0);
    EXPECT_TRUE(dlgScript().failures().empty());
    setStartupHooks({});
    setProgramDir("");
    std::filesystem::current_path(start_);
    std::filesystem::remove_all(dir_);
  }

  std::filesystem::path start_, dir_;
};

}  // namespace vexa::test
