// Linked into every test program: its scratch files go into the build tree, not the
// system's temporary directory, whether it runs under ctest or alone.

#include <stdlib.h>

#include <filesystem>
#include <system_error>

namespace {

const bool kTmpDirInBuildTree = [] {
  std::error_code ec;
  std::filesystem::create_directories(VEXA_TEST_TMP, ec);
  ::setenv("TMPDIR", VEXA_TEST_TMP, 1);
  return true;
}();

}  // namespace
