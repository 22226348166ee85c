#include "formats/setdefdir.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>
#include <unistd.h>

namespace vexa {
namespace {

namespace fs = std::filesystem;

class SetDefDir : public ::testing::Test {
 protected:
  void SetUp() override {
    start = fs::current_path();
    dir = fs::temp_directory_path() / ("vexa_setdefdir_" + std::to_string(::getpid()));
    fs::create_directories(dir / "a.b");
  }
  void TearDown() override {
    fs::current_path(start);
    fs::remove_all(dir);
  }
  fs::path start, dir;
};

TEST_F(SetDefDir, DirectoryOfTheFileBecomesCurrent) {
  SETDEFDIR((dir / "a.b" / "spec-1.dat").string() + "   ");
  EXPECT_EQ(fs::current_path(), dir / "a.b");
}

TEST_F(SetDefDir, BareNamesShortNamesAndMissingDirectoriesChangeNothing) {
  fs::current_path(dir);
  const std::vector<std::string> paths = {"spec.dat", "ab", "/a", (dir / "none" / "x.dat").string(), "   "};
  for (const std::string& path : paths) {
    SETDEFDIR(path);
    EXPECT_EQ(fs::current_path(), dir) << path;
  }
}

}  // namespace
}  // namespace vexa
