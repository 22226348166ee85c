// A test program keeps its files, its home, Qt's settings and the print server it would ask inside
// a scratch folder of its own in the build tree: no test writes into the user's home nor waits on
// the machine's print server. Seen by this program as it runs, and by this program started again
// from an environment that names a home, settings and a print server elsewhere.

#include <cups/cups.h>

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

#include <unistd.h>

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

TEST(ScratchFolder, HoldsWhateverTheEnvironmentNamesOutsideIt) {
  const test::TempDir outside;
  QProcessEnvironment e = QProcessEnvironment::systemEnvironment();
  e.insert("HOME", QString::fromStdString(outside.file("home")));
  for (const char* base : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
    e.insert(base, QString::fromStdString(outside.file(base)));
  // Named, never asked: the program started asks no print server.
  e.insert("CUPS_SERVER", QString::fromStdString(outside.file("print-server")));
  e.insert("TMPDIR", QString::fromStdString(outside.path()));
  QProcess again;
  again.setProcessEnvironment(e);
  again.setProcessChannelMode(QProcess::MergedChannels);
  again.start(QCoreApplication::applicationFilePath(),
              {"--gtest_filter=ScratchFolder.HomeSettingsAndPrintServerLieInsideIt"});
  ASSERT_TRUE(again.waitForFinished(kMustHappenMs)) << again.errorString().toStdString();
  EXPECT_EQ(again.exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(again.exitCode(), 0) << again.readAll().toStdString();
  EXPECT_TRUE(outside.entries().empty()) << "written outside its scratch folder: " << outside.entries().front();
}

}  // namespace
}  // namespace vexa
