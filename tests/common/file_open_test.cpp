#include "common/file_open.h"

#include <gtest/gtest.h>

#include <cerrno>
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

}  // namespace
}  // namespace vexa
