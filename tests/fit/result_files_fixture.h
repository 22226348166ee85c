#pragma once

// Fresh records, the platform in test mode, the dialog layer on its in-memory side, a
// menu bar of the program's shape and a directory of its own for the result files; the
// peak and log file dialogs and the save dialog answered by script (FakeUi).

#include <gtest/gtest.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/records.h"
#include "common/write_seam.h"
#include "dialogs/dialog_layer.h"
#include "fit/fit_words.h"
#include "fit/log_file.h"
#include "formats/formats_ui.h"
#include "platform/menus.h"
#include "platform/test_mode.h"
#include "tests/fake_backend.h"
#include "../formats/fake_ui.h"
#include "tests/four_points.h"

namespace vexa::test {

namespace fs = std::filesystem;

class ResultFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    resetFitWords();
    testmode::enable();
    setDlgBackend(&fake);
    resetMenus();
    for (int m = 1; m <= 13; ++m) {
      insertMenuItem(m, 0, MenuState::Enabled, "Menu" + std::to_string(m), nullptr);
      for (int i = 1; i <= 14; ++i) appendMenuItem(m, MenuState::Enabled, "Item" + std::to_string(i), nullptr);
    }
    dir = fs::temp_directory_path() / ("vexa_results_" + std::to_string(::getpid()) + "_" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    closeLogFile();
    writeFault() = nullptr;
    setDlgBackend(nullptr);
    fs::remove_all(dir);
  }

  std::string path(const std::string& name) const { return (dir / name).string(); }
  static std::string read(const std::string& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  static void write(const std::string& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
  }
  static std::vector<testmode::Record> boxes() { return testmode::records(testmode::kBox); }

  FakeDlgBackend fake;
  fs::path dir;
  FakeUi ui;  // the peak and log file dialogs and the save dialog
};

// Lines of a text, without their line ends.
inline std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return lines;
}

}  // namespace vexa::test
