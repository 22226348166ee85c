#pragma once

// A session on fresh records: the dialog layer on the in-memory window side, the
// platform in test mode, a menu bar shaped like the program's with the shell's series
// and set menus, and a program directory of its own.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/paths.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "formats/formats_ui.h"
#include "input/input_hooks.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/menus.h"
#include "platform/test_mode.h"
#include "plot/hooks.h"
#include "shell/series_menus.h"
#include "tests/fake_backend.h"

namespace vexa::test {

namespace fs = std::filesystem;

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetZornikState();
    resetInputHooks();
    installSeriesMenuHooks();
    resetPlotHooks();
    formatsUi() = FormatsUi{};
    testmode::enable();
    setDlgBackend(&fake);
    resetMenus();
    for (int m = 1; m <= 13; ++m) {
      insertMenuItem(m, 0, MenuState::Enabled, "Menu" + std::to_string(m), nullptr);
      for (int i = 1; i <= 14; ++i) appendMenuItem(m, MenuState::Enabled, "Item" + std::to_string(i), nullptr);
    }
    insertMenuItem(14, 0, MenuState::Enabled, "Help", nullptr);
    dir = fs::temp_directory_path() / ("vexa_session_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    setProgramDir(dir.string());
    records().inputchoice.PROGDIR = dir.string() + "/";
    startDir = fs::current_path();
    WINMETRICS& m = records().winmetrics;
    m.IWINWPX = 800;
    m.IWINHPX = 592;
    m.ICHARW = 8;
    m.IROWH = 16;
  }
  void TearDown() override {
    fs::current_path(startDir);
    setDlgBackend(nullptr);
    formatsUi() = FormatsUi{};
    resetInputHooks();
    setProgramDir("");
    fs::remove_all(dir);
    testmode::enable();
  }

  std::string write(const std::string& name, const std::string& text) {
    const fs::path p = dir / name;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << text;
    return p.string();
  }

  std::vector<testmode::Record> boxes() { return testmode::records(testmode::kBox); }

  FakeDlgBackend fake;
  fs::path dir;
  fs::path startDir;
};

inline std::string shippedIni() {
  std::ifstream in(std::string(VEXA_SOURCE_DIR) + "/data/VEXA.INI", std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace vexa::test
