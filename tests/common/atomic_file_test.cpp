#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <functional>

#include "other_user.h"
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
  test::OtherUserDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string folder = dir.file("locked");
  ::mkdir(folder.c_str(), 0755);
  const std::string old = folder + "/out.bmp";
  std::ofstream(old, std::ios::binary) << "old";
  ::chmod(folder.c_str(), 0555);
  const std::string path = folder + "/new.bmp";
  std::optional<std::string> err;
  {
    const test::OtherUserRights other;
    ASSERT_TRUE(other.ok());
    err = writeFileAtomically(path, "new");
  }
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find(path), std::string::npos);
  EXPECT_NE(err->find("Permission denied"), std::string::npos) << *err;
  EXPECT_EQ(test::readAll(old), "old");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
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

// A file the user already has stays theirs: its rights, its owner, the link that names it.
// As root the writes run with another user's file rights, as a user would meet them.
TEST(AtomicFile, ReplacementKeepsTheFileOfTheUser) {
  struct Case {
    const char* what;
    std::function<std::string(const test::OtherUserDir&)> setUp;  // the path written
    bool written;                                                  // else refused, old bytes kept
    const char* reason;                                            // of a refusal
    const char* resultFile;                                        // that holds the content
    mode_t mode;                                                   // of the result file
    bool asOtherUser = true;
  };
  const auto file = [](const test::OtherUserDir& d, const std::string& name, mode_t mode) {
    const std::string p = d.file(name);
    std::ofstream(p, std::ios::binary) << "old";
    ::chmod(p.c_str(), mode);
    test::giveToOtherUser(p);
    return p;
  };
  const auto lockedFolder = [](const test::OtherUserDir& d) {
    const std::string folder = d.file("locked");
    ::mkdir(folder.c_str(), 0755);
    return folder;
  };
  const Case cases[] = {
      {"a private file stays private",
       [&](const auto& d) { return file(d, "private.dat", 0600); }, true, "", "private.dat", 0600},
      {"a read-only file is refused",
       [&](const auto& d) { return file(d, "readonly.dat", 0444); }, false, "Permission denied",
       "readonly.dat", 0444},
      {"a link is followed and stays a link",
       [&](const auto& d) {
         file(d, "named.dat", 0640);
         ::symlink("named.dat", d.file("link.dat").c_str());
         test::giveToOtherUser(d.file("link.dat"));
         return d.file("link.dat");
       },
       true, "", "named.dat", 0640},
      {"a link to a read-only file is refused",
       [&](const auto& d) {
         file(d, "named.dat", 0444);
         ::symlink("named.dat", d.file("link.dat").c_str());
         return d.file("link.dat");
       },
       false, "Permission denied", "named.dat", 0444},
      {"a writable file in a folder that forbids new files is written in place",
       [&](const auto& d) {
         lockedFolder(d);
         const std::string p = file(d, "locked/shared.dat", 0664);
         ::chmod(d.file("locked").c_str(), 0555);
         return p;
       },
       true, "", "locked/shared.dat", 0664},
      {"a read-only file in a folder that forbids new files is refused",
       [&](const auto& d) {
         lockedFolder(d);
         const std::string p = file(d, "locked/shared.dat", 0444);
         ::chmod(d.file("locked").c_str(), 0555);
         return p;
       },
       false, "Permission denied", "locked/shared.dat", 0444},
      {"root's write leaves another user's file theirs",
       [&](const auto& d) { return file(d, "theirs.dat", 0640); }, true, "", "theirs.dat", 0640,
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (!c.asOtherUser && !test::runsAsRoot()) continue;  // only root may give a file away
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string target = c.setUp(dir);
    const std::string result = dir.file(c.resultFile);
    struct stat before{};
    ASSERT_EQ(::lstat(target.c_str(), &before), 0);
    std::optional<std::string> err;
    if (c.asOtherUser) {
      const test::OtherUserRights other;
      ASSERT_TRUE(other.ok()) << "cannot test without the file rights of root";
      err = writeFileAtomically(target, "new content\n");
    } else {
      err = writeFileAtomically(target, "new content\n");
    }
    if (c.written) {
      EXPECT_EQ(err, std::nullopt);
      EXPECT_EQ(test::readAll(result), "new content\n");
    } else {
      const std::string message = err.value_or("(written)");
      EXPECT_NE(message.find(target), std::string::npos) << message;
      EXPECT_NE(message.find(c.reason), std::string::npos) << message;
      EXPECT_EQ(test::readAll(result), "old");
    }
    struct stat after{};
    EXPECT_EQ(::stat(result.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 07777, c.mode);
    if (test::runsAsRoot()) {
      EXPECT_EQ(after.st_uid, test::kOtherUser);
      EXPECT_EQ(after.st_gid, test::kOtherUser);
    }
    struct stat link{};
    EXPECT_EQ(::lstat(target.c_str(), &link), 0);
    EXPECT_EQ(S_ISLNK(link.st_mode), S_ISLNK(before.st_mode)) << "the target keeps its kind";
    // Nothing beside the files of the set-up: no temporary left behind.
    std::size_t entries = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
      const std::string name = e.path().filename().string();
      EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
      ++entries;
    }
    EXPECT_LE(entries, 3u);
  }
}

// Written in place, a file too large for what the process may write is refused before the
// old bytes are touched.
TEST(AtomicFile, InPlaceWriteThatCannotFitKeepsTheOldFile) {
  test::OtherUserDir dir;
  ASSERT_FALSE(dir.path().empty());
  const std::string folder = dir.file("locked");
  ::mkdir(folder.c_str(), 0755);
  const std::string path = folder + "/shared.dat";
  std::ofstream(path, std::ios::binary) << "old";
  ::chmod(path.c_str(), 0666);
  ::chmod(folder.c_str(), 0555);
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  small.rlim_cur = 100;
  std::optional<std::string> err;
  {
    const test::OtherUserRights other;
    ASSERT_TRUE(other.ok());
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    err = writeFileAtomically(path, std::string(1000, 'x'));
    ::setrlimit(RLIMIT_FSIZE, &saved);
  }
  std::signal(SIGXFSZ, previousHandler);
  ASSERT_TRUE(err.has_value());
  EXPECT_NE(err->find(path), std::string::npos) << *err;
  EXPECT_NE(err->find("File too large"), std::string::npos) << *err;
  EXPECT_EQ(test::readAll(path), "old");
}

}  // namespace
}  // namespace vexa
