#include "common/paths.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "temp_dir.h"

namespace vexa {
namespace {

TEST(Paths, SplitsDirectoryNameAndExtensionAtTheLastDot) {
  struct Case {
    const char* path;
    const char* dir;
    const char* name;
    const char* ext;
  } cases[] = {
      {"/data/run-7.spe", "/data/", "run-7", "spe"},
      {"/data/a.b.fits", "/data/", "a.b", "fits"},
      {"run", "", "run", ""},
      {"/data.d/run", "/data.d/", "run", ""},
      {"/data/", "/data/", "", ""},
      {"x.", "", "x", ""},
  };
  for (const Case& c : cases) {
    const PathParts p = splitPath(c.path);
    EXPECT_EQ(p.directory, c.dir) << c.path;
    EXPECT_EQ(p.name, c.name) << c.path;
    EXPECT_EQ(p.extension, c.ext) << c.path;
  }
}

TEST(Paths, DerivedNamesReplaceOrAddTheExtension) {
  struct Case {
    const char* path;
    const char* ext;
    const char* expected;
  } cases[] = {
      {"/d/run.spe", "peak", "/d/run.peak"},
      {"/d/run.spe   ", "log", "/d/run.log"},
      {"/d/run", "dat", "/d/run.dat"},
      {"/d.v2/run", "ps", "/d.v2/run.ps"},  // a dot in a directory is no extension
      {"", "bmp", ".bmp"},
  };
  for (const Case& c : cases) EXPECT_EQ(withExtension(c.path, c.ext), c.expected) << c.path;
}

TEST(Paths, ProgramDirectoryIsTheExecutablesUnlessSet) {
  const std::string exeDir = programDir();
  ASSERT_FALSE(exeDir.empty());
  EXPECT_EQ(exeDir.back(), '/');
  EXPECT_TRUE(std::filesystem::exists(exeDir + "test_common"));
  setProgramDir("/tmp/vexa-home");
  EXPECT_EQ(programDir(), "/tmp/vexa-home/");
  setProgramDir("");
  EXPECT_EQ(programDir(), exeDir);
}

TEST(Paths, ChangeDirectoryAndFileSize) {
  test::TempDir dir;
  const auto before = std::filesystem::current_path();
  const std::string data = dir.write("five.dat", "12345");
  EXPECT_EQ(fileSize(data), 5);
  EXPECT_EQ(fileSize(dir.file("none.dat")), std::nullopt);
  EXPECT_EQ(fileSize(dir.path()), std::nullopt);
  EXPECT_EQ(changeDirectory(dir.path()), std::nullopt);
  EXPECT_EQ(fileSize("five.dat"), 5);
  const auto err = changeDirectory(dir.file("none"));
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find("none"), std::string::npos);
  std::filesystem::current_path(before);
}

}  // namespace
}  // namespace vexa
