#pragma once

// Shared set-up of the PostScript tests: a fresh writer state, a private
// directory, a fixed clock, and the lines a drawing adds to the page.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "common/records.h"
#include "output/ps_file.h"
#include "output/ps_pen.h"
#include "output/ps_text.h"

namespace vexa::test {

inline std::tm fixedTime() {
  std::tm t{};
  t.tm_year = 2024 - 1900;
  t.tm_mon = 2;
  t.tm_mday = 7;
  t.tm_hour = 9;
  t.tm_min = 5;
  t.tm_sec = 3;
  return t;
}

inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  return lines;
}

class PsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetRecords();
    setPsClock(fixedTime);
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    dir_ = std::filesystem::temp_directory_path() /
           (std::string("vexa_ps_") + info->test_suite_name() + "_" + info->name() + "_" +
            std::to_string(::getpid()));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    YRPLOT(0, 0, 999);  // closes a file a failed test left open
    setPsClock({});
    std::error_code ec;
    std::filesystem::permissions(dir_, std::filesystem::perms::owner_all, ec);
    std::filesystem::remove_all(dir_, ec);
  }

  std::filesystem::path path(const std::string& name) const { return dir_ / name; }

  // Writes a whole file (with the text procedures) around `draw`.
  std::string writeFile(const std::string& name, const std::function<void()>& draw,
                        bool portrait = true) {
    NEWDEV(path(name).string());
    EXPECT_TRUE(P_PSINIT(portrait).ok());
    draw();
    EXPECT_TRUE(YRPLOT(0, 0, 999).ok());
    return readFile(path(name));
  }

  // The lines `draw` adds between the page set-up and the trailer.
  std::vector<std::string> drawn(const std::function<void()>& draw) {
    const auto empty = splitLines(writeFile("empty.ps", [] {}));
    const auto lines = splitLines(writeFile("drawn.ps", draw));
    return {lines.begin() + static_cast<std::ptrdiff_t>(empty.size() - 4), lines.end() - 4};
  }

  std::filesystem::path dir_;
};

inline bool contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

}  // namespace vexa::test
