// Linked into every test program: its scratch files go into a folder of this process's own in
// the build tree, not the system's temporary directory, whether it runs under ctest or alone.
// A second run of the same program beside it (an editor's test runner, a loop over seeds,
// ctest's tests side by side) has a folder of its own, so no two runs share a file name.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace {

std::string gFolder;
pid_t gOwner = 0;

void removeFolder() {
  // A child forked by a death test leaves its parent's folder alone.
  if (gFolder.empty() || ::getpid() != gOwner) return;
  std::error_code ec;
  std::filesystem::remove_all(gFolder, ec);
}

const bool kTmpDirInBuildTree = [] {
  std::error_code ec;
  std::filesystem::create_directories(VEXA_TEST_TMP, ec);
  std::string folder = std::string(VEXA_TEST_TMP) + "/run-" + std::to_string(::getpid()) + "-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    ::setenv("TMPDIR", VEXA_TEST_TMP, 1);
    return false;
  }
  // As the shared folder was: another user may pass through (tests run as root hand it files).
  ::chmod(folder.c_str(), 0755);
  gFolder = folder;
  gOwner = ::getpid();
  ::setenv("TMPDIR", folder.c_str(), 1);
  std::atexit(removeFolder);
  return true;
}();

}  // namespace
