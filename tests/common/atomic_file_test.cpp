#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <unistd.h>

#include "temp_dir.h"

namespace vexa {
namespace {

TEST(AtomicFile, ReplacesTheTargetWhole) {
  test::TempDir dir;
  const std::string path = dir.write("out.dat", "old");
  EXPECT_EQ(writeFileAtomically(path, "new content\n"), std::nullopt);
  EXPECT_EQ(test::readAll(path), "new content\n");
  EXPECT_EQ(dir.entries().size(), 1u);
}

TEST(AtomicFile, AbandonedWriteLeavesTheOldTargetAndNoTemporary) {
  test::TempDir dir;
  const std::string path = dir.write("out.dat", "old");
  {
    AtomicFile f;
    ASSERT_TRUE(f.begin(path));
    ASSERT_TRUE(f.write(std::string_view("half")));
  }
  EXPECT_EQ(test::readAll(path), "old");
  EXPECT_EQ(dir.entries().size(), 1u);
}

TEST(AtomicFile, FailureNamesThePathAndTheReason) {
  test::TempDir dir;
  const std::string path = dir.file("missing/out.ps");
  const auto err = writeFileAtomically(path, "%!PS\n");
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find(path), std::string::npos);
  EXPECT_NE(err->find("No such file or directory"), std::string::npos);
  EXPECT_EQ(dir.entries().size(), 0u);
}

TEST(AtomicFile, ReadOnlyDirectoryKeepsTheOldTarget) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may write into read-only directories";
  test::TempDir dir;
  const std::string path = dir.write("out.bmp", "old");
  namespace fs = std::filesystem;
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::remove);
  const auto err = writeFileAtomically(path, "new");
  fs::permissions(dir.path(), fs::perms::owner_write, fs::perm_options::add);
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find(path), std::string::npos);
  EXPECT_EQ(test::readAll(path), "old");
  EXPECT_EQ(dir.entries().size(), 1u);
}

TEST(AtomicFile, RenameOntoADirectoryFailsCleanly) {
  test::TempDir dir;
  std::filesystem::create_directory(dir.file("taken"));
  std::filesystem::create_directory(dir.file("taken/inner"));
  AtomicFile f;
  ASSERT_TRUE(f.begin(dir.file("taken")));
  ASSERT_TRUE(f.write(std::string_view("x")));
  EXPECT_FALSE(f.commit());
  EXPECT_NE(f.error().find("taken"), std::string::npos);
  EXPECT_EQ(dir.entries().size(), 1u);
  EXPECT_TRUE(std::filesystem::is_directory(dir.file("taken")));
}

}  // namespace
}  // namespace vexa
