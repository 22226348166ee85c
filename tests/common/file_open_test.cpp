#include "common/file_open.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vexa {
namespace {

// The reason in a file's message is the system's own wording, also for a number it has no
// words for.
TEST(FileOpen, AReasonIsTheSystemsWording) {
  const struct Row {
    int err;
    const char* said;
  } rows[] = {
      {ENOSPC, "No space left on device"},
      {EACCES, "Permission denied"},
      {EISDIR, "Is a directory"},
      {123456, "Unknown error 123456"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.err);
    EXPECT_EQ(errnoText(row.err), row.said);
    EXPECT_EQ(fileErrorText("Cannot write", "/data/run.log", row.err),
              std::string("Cannot write /data/run.log: ") + row.said);
  }
}

// An open that makes its file makes it where nothing is, and leaves alone whatever is there,
// a link to no file included.
TEST(FileOpen, ANewFileIsMadeOnlyWhereNothingIs) {
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() / ("vexa_file_open_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string mine = (dir / "mine.log").string();
  std::ofstream(mine, std::ios::binary) << "old";
  fs::create_symlink("nothing.log", dir / "link.log");
  for (const char* name : {"mine.log", "link.log"}) {
    SCOPED_TRACE(name);
    const OpenResult r = openFile((dir / name).string(), OpenMode::CreateNew, Share::DenyWrite);
    EXPECT_EQ(r.file, nullptr);
    EXPECT_EQ(r.status, OpenStatus::Failed);
    EXPECT_EQ(r.message, "Cannot open " + (dir / name).string() + ": File exists");
  }
  std::ifstream in(mine, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
  EXPECT_FALSE(fs::exists(dir / "nothing.log"));

  const std::string fresh = (dir / "new.log").string();
  const OpenResult r = openFile(fresh, OpenMode::CreateNew, Share::DenyWrite);
  ASSERT_NE(r.file, nullptr);
  EXPECT_EQ(r.status, OpenStatus::Ok);
  EXPECT_GE(std::fputs("one", r.file), 0);
  std::fclose(r.file);
  std::ifstream back(fresh, std::ios::binary);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(back), {}), "one");
  fs::remove_all(dir);
}

}  // namespace
}  // namespace vexa
