// A test program keeps its files, its home, Qt's settings and the print server it would ask inside
// a scratch folder of its own in the build tree: no test writes into the user's home nor waits on
// the machine's print server. Seen by this program as it runs, and by this program started again
// from an environment that names a home, settings and a print server elsewhere.

#include <cups/cups.h>

#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

#include "tests/common/temp_dir.h"
#include "tests/wait_bound.h"

namespace vexa {
namespace {

namespace fs = std::filesystem;

bool inside(const std::string& path, const std::string& folder) {
  if (path.empty() || folder.empty()) return false;
  const fs::path rel = fs::weakly_canonical(path).lexically_relative(fs::weakly_canonical(folder));
  return !rel.empty() && *rel.begin() != "..";
}

std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// What libcups reads afresh, on a thread that no test has pointed at a server of its own.
std::string printServer() {
  std::string server;
  std::thread([&server] { server = cupsServer(); }).join();
  return server;
}

// This process's own folder in the build tree, or the build tree's, where no folder could be made.
bool ownScratchFolder(const std::string& folder) {
  if (!inside(folder, VEXA_TEST_TMP)) return false;
  const std::string own = "run-" + std::to_string(::getpid()) + "-";
  return fs::weakly_canonical(folder) == fs::weakly_canonical(VEXA_TEST_TMP) ||
         fs::path(folder).filename().string().starts_with(own);
}

TEST(ScratchFolder, HomeSettingsAndPrintServerLieInsideIt) {
  const std::string scratch = env("TMPDIR");
  EXPECT_TRUE(ownScratchFolder(scratch)) << "scratch folder " << scratch << ", not this process's in " << VEXA_TEST_TMP;
  EXPECT_TRUE(inside(env("HOME"), scratch)) << "HOME " << env("HOME");
  EXPECT_TRUE(inside(QDir::homePath().toStdString(), scratch)) << "Qt's home " << QDir::homePath().toStdString();
  const struct {
    const char* name;
    QStandardPaths::StandardLocation where;
  } locations[] = {
      {"config", QStandardPaths::GenericConfigLocation}, {"application config", QStandardPaths::AppConfigLocation},
      {"data", QStandardPaths::GenericDataLocation},     {"application data", QStandardPaths::AppDataLocation},
      {"cache", QStandardPaths::GenericCacheLocation},   {"application cache", QStandardPaths::CacheLocation},
  };
  for (const auto& l : locations) {
    const std::string path = QStandardPaths::writableLocation(l.where).toStdString();
    EXPECT_TRUE(inside(path, scratch)) << "Qt's " << l.name << " folder " << path;
  }
  // Where Qt's own file dialog keeps its history.
  const std::string dialogSettings = QSettings(QSettings::UserScope, "QtProject").fileName().toStdString();
  EXPECT_TRUE(inside(dialogSettings, scratch)) << "Qt's settings file " << dialogSettings;
  const std::string server = printServer();
  EXPECT_TRUE(server.starts_with('/') && inside(server, scratch)) << "print server " << server;
}

// This program started again with `changed` over its environment and its output in `log`: its wait
// status, or none once the bound has passed. Spawned, not forked through Qt: the thread sanitizer
// cannot follow Qt's clone of a threaded process.
std::optional<int> runAgain(const std::map<std::string, std::string>& changed, const std::string& filter,
                            const std::string& log) {
  std::map<std::string, std::string> all = changed;
  for (char** e = environ; *e; ++e) {
    const std::string entry = *e;
    const auto eq = entry.find('=');
    if (eq != std::string::npos) all.emplace(entry.substr(0, eq), entry.substr(eq + 1));
  }
  std::vector<std::string> entries;
  for (const auto& [name, value] : all) entries.push_back(name + "=" + value);
  std::vector<char*> envp;
  for (auto& entry : entries) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::string program = QCoreApplication::applicationFilePath().toStdString();
  std::string filterArg = "--gtest_filter=" + filter;
  char* argv[] = {program.data(), filterArg.data(), nullptr};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed) return std::nullopt;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kMustHappenMs);
  int status = 0;
  while (::waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() > until) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return status;
}

TEST(ScratchFolder, HoldsWhateverTheEnvironmentNamesOutsideIt) {
  const test::TempDir outside;
  const test::TempDir own;
  std::map<std::string, std::string> e = {{"HOME", outside.file("home")}};
  for (const char* base : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
    e[base] = outside.file(base);
  // Named, never asked: the program started asks no print server.
  e["CUPS_SERVER"] = outside.file("print-server");
  e["TMPDIR"] = outside.path();
  const std::string log = own.file("again.log");
  const std::optional<int> status = runAgain(e, "ScratchFolder.HomeSettingsAndPrintServerLieInsideIt", log);
  ASSERT_TRUE(status.has_value()) << "not started, or not ended within the bound: " << test::readAll(log);
  EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "wait status " << *status << "\n"
                                                               << test::readAll(log);
  EXPECT_TRUE(outside.entries().empty()) << "written outside its scratch folder: " << outside.entries().front();
}

}  // namespace
}  // namespace vexa
