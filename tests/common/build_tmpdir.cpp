// Linked into every test program: its scratch files go into a folder of this process's own in
// the build tree, not the system's temporary directory, whether it runs under ctest or alone.
// A second run of the same program beside it (an editor's test runner, a loop over seeds,
// ctest's tests side by side) has a folder of its own, so no two runs share a file name.
// The same folder is the program's home, so that Qt's settings and a file dialog's history stay
// in it, and the print system it asks is one that is not there: a test never waits on the
// machine's print server, nor prints on its printers.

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

// Home, settings and print server inside `folder`.
void keepInside(const std::string& folder) {
  const std::string home = folder + "/home";
  ::mkdir(home.c_str(), 0700);
  ::setenv("HOME", home.c_str(), 1);
  for (const char* base : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"}) ::unsetenv(base);
  ::setenv("CUPS_SERVER", (folder + "/no-print-server").c_str(), 1);
}

const bool kTmpDirInBuildTree = [] {
  std::error_code ec;
  std::filesystem::create_directories(VEXA_TEST_TMP, ec);
  std::string folder = std::string(VEXA_TEST_TMP) + "/run-" + std::to_string(::getpid()) + "-XXXXXX";
  if (::mkdtemp(folder.data()) == nullptr) {
    ::setenv("TMPDIR", VEXA_TEST_TMP, 1);
    keepInside(VEXA_TEST_TMP);
    return false;
  }
  // As the shared folder was: another user may pass through (tests run as root hand it files).
  ::chmod(folder.c_str(), 0755);
  gFolder = folder;
  gOwner = ::getpid();
  ::setenv("TMPDIR", folder.c_str(), 1);
  keepInside(folder);
  std::atexit(removeFolder);
  return true;
}();

}  // namespace
