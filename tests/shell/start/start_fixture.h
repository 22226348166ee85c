#pragma once

// The program as the run command starts it, with the initialisation file beside it, the
// real dialogs answered by the test mode's script.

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

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vexa::test {

inline const std::string kExample = std::string(VEXA_SOURCE_DIR) + "/data/examples/three-peaks.dat";

class ProgramStart : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() / ("vexa-start-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir_);
    std::filesystem::copy_file(std::filesystem::path(VEXA_SOURCE_DIR) / "data/VEXA.INI", dir_ / "VEXA.INI",
                               std::filesystem::copy_options::overwrite_existing);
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
    std::filesystem::remove_all(dir_);
  }

  void start(std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), "vexa");
    ProgramThread program(arguments);
    program.start();
    ASSERT_TRUE(waitOnGui([&] { return program.finished(); }, 60000));
    ASSERT_TRUE(waitExecutorIdle(10000));
  }

  std::filesystem::path dir_;
};

}  // namespace vexa::test
