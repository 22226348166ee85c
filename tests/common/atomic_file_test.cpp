#include "common/atomic_file.h"

#include <gtest/gtest.h>

#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/write_seam.h"
#include "other_user.h"
#include "temp_dir.h"

namespace vexa {
namespace {

constexpr unsigned kThirdUser = 1;  // daemon: neither root nor the other user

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
    unsigned owner = test::kOtherUser;  // of the result file, when the test runs as root
    const char* otherName = nullptr;    // a second name of the result file
    // Done with root's rights between the start of the write and its commit.
    std::function<void(const test::OtherUserDir&)> meanwhile = nullptr;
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
  // A folder of a third user that the other user's group may write, with `mode`, and in it a
  // file of the third user that the group may write.
  const auto sharedFile = [](const test::OtherUserDir& d, mode_t mode, unsigned fileOwner) {
    const std::string folder = d.file("shared");
    ::mkdir(folder.c_str(), 0755);
    const std::string p = folder + "/theirs.dat";
    std::ofstream(p, std::ios::binary) << "old";
    [[maybe_unused]] const int rc = ::chown(p.c_str(), fileOwner, test::kOtherUser) +
                                    ::chown(folder.c_str(), kThirdUser, test::kOtherUser);
    ::chmod(p.c_str(), 0664);
    ::chmod(folder.c_str(), mode);
    return p;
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
      {"a file with a second name is written under both",
       [&](const auto& d) {
         const std::string p = file(d, "linked.dat", 0640);
         ::link(p.c_str(), d.file("second.dat").c_str());
         return p;
       },
       true, "", "linked.dat", 0640, true, test::kOtherUser, "second.dat"},
      {"a group's file in a group-writable folder keeps its owner",
       [&](const auto& d) { return sharedFile(d, 0775, kThirdUser); }, true, "", "shared/theirs.dat", 0664,
       true, kThirdUser},
      {"a group's file in a shared folder with the sticky bit is written",
       [&](const auto& d) { return sharedFile(d, 03775, kThirdUser); }, true, "", "shared/theirs.dat", 0664,
       true, kThirdUser},
      {"a file the shared folder refuses to replace is written in place",
       [&](const auto& d) { return sharedFile(d, 03775, test::kOtherUser); }, true, "", "shared/theirs.dat",
       0664, true, kThirdUser, nullptr,
       [](const auto& d) {
         // It changes hands while written: the folder then refuses the new file in its place.
         const std::string p = d.file("shared/theirs.dat");
         [[maybe_unused]] const int rc = ::chown(p.c_str(), kThirdUser, test::kOtherUser);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Only root may give a file away.
    if ((!c.asOtherUser || c.owner != test::kOtherUser) && !test::runsAsRoot()) continue;
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string target = c.setUp(dir);
    const std::string result = dir.file(c.resultFile);
    struct stat before{};
    ASSERT_EQ(::lstat(target.c_str(), &before), 0);
    AtomicFile f;
    bool written = false;
    {
      std::optional<test::OtherUserRights> other;
      if (c.asOtherUser) other.emplace();
      ASSERT_TRUE(!other || other->ok()) << "cannot test without the file rights of root";
      written = f.begin(target) && f.write(std::string_view("new content\n"));
    }
    if (c.meanwhile) c.meanwhile(dir);
    {
      std::optional<test::OtherUserRights> other;
      if (c.asOtherUser) other.emplace();
      written = written && f.commit();
    }
    const std::optional<std::string> err = written ? std::nullopt : std::optional(f.error());
    if (c.written) {
      EXPECT_EQ(err, std::nullopt);
      EXPECT_EQ(test::readAll(result), "new content\n");
      if (c.otherName) {
        EXPECT_EQ(test::readAll(dir.file(c.otherName)), "new content\n") << c.otherName;
      }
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
      EXPECT_EQ(after.st_uid, c.owner);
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
  EXPECT_EQ(err->find("damaged"), std::string::npos) << *err;
  EXPECT_EQ(test::readAll(path), "old");
}

// A folder of its own in `dir` for the other user's file `name` holding `old`; locked, it
// forbids new files, so the file is written in place.
std::string fileInFolder(const test::OtherUserDir& dir, bool locked, const std::string& old) {
  const std::string folder = dir.file(locked ? "locked" : "open");
  ::mkdir(folder.c_str(), 0755);
  test::giveToOtherUser(folder);
  const std::string path = folder + "/records.dat";
  std::ofstream(path, std::ios::binary) << old;
  ::chmod(path.c_str(), 0666);
  test::giveToOtherUser(path);
  if (locked) ::chmod(folder.c_str(), 0555);
  return path;
}

// Records written last to first: a seek back leaves the bytes after it in the file.
TEST(AtomicFile, ASeekBackKeepsTheBytesAfterIt) {
  for (const bool locked : {false, true}) {
    SCOPED_TRACE(locked ? "in place" : "replaced");
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string path = fileInFolder(dir, locked, "old");
    bool written = false;
    {
      const test::OtherUserRights other;
      ASSERT_TRUE(other.ok());
      AtomicFile f;
      written = f.begin(path);
      for (int k = 3; k >= 1 && written; --k)
        written = f.seek((k - 1) * 9) && f.write(std::string_view("record " + std::to_string(k) + "\n"));
      written = written && f.commit();
      EXPECT_TRUE(written) << f.error();
    }
    EXPECT_EQ(test::readAll(path), "record 1\nrecord 2\nrecord 3\n");
  }
}

// Runs `body` in a child process in which the system calls `failing` (number, errno) fail; its
// answer, or kNoFilter when the process cannot be given that.
constexpr const char* kNoFilter = "(no system call filter)";

std::string withFailingCalls(const std::vector<std::pair<int, int>>& failing, const std::function<std::string()>& body) {
  int pipeFds[2];
  if (::pipe(pipeFds) != 0) return "(no pipe)";
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(pipeFds[0]);
    std::vector<sock_filter> code = {BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr))};
    for (const auto& [nr, err] : failing) {
      code.push_back(BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, static_cast<unsigned>(nr), 0, 1));
      code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (static_cast<unsigned>(err) & SECCOMP_RET_DATA)));
    }
    code.push_back(BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW));
    const sock_fprog filter = {static_cast<unsigned short>(code.size()), code.data()};
    const bool filtered = ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
                          ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &filter) == 0;
    const std::string answer = filtered ? body() : kNoFilter;
    const ssize_t size = static_cast<ssize_t>(answer.size());
    const bool sent = ::write(pipeFds[1], answer.data(), answer.size()) == size;
    ::_exit(sent ? 0 : 1);
  }
  ::close(pipeFds[1]);
  std::string answer;
  char block[4096];
  for (ssize_t n; (n = ::read(pipeFds[0], block, sizeof block)) != 0;) {
    if (n > 0) answer.append(block, static_cast<std::size_t>(n));
    else if (errno != EINTR) break;
  }
  ::close(pipeFds[0]);
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
    return "(the child process failed) " + answer;
  return answer;
}

// A file system without fallocate, as NFS v3.
std::string withoutFallocate(const std::function<std::string()>& body) {
  return withFailingCalls({{__NR_fallocate, EOPNOTSUPP}}, body);
}

// Without fallocate the write in place still goes through, and still claims its space first:
// a size limit refuses it with the old file whole.
TEST(AtomicFile, InPlaceWriteWithoutFallocate) {
  const struct Case {
    const char* what;
    std::size_t newSize;
    rlim_t limit;        // of the file size, 0 for none
    const char* reason;  // of a refusal; nullptr: written
  } cases[] = {
      {"a longer content", 6000, 0, nullptr},
      {"a shorter content", 100, 0, nullptr},
      {"a size limit refuses what it cannot hold", 6000, 5500, "File too large"},
  };
  const std::string old(5000, 'o');
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string path = fileInFolder(dir, true, old);
    const std::string content(c.newSize, 'n');
    const std::string answer = withoutFallocate([&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const test::OtherUserRights other;
      if (!other.ok()) return std::string("(no rights of another user)");
      rlimit small{c.limit, c.limit};
      if (c.limit > 0 && ::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::string("(no size limit)");
      return writeFileAtomically(path, content).value_or("written");
    });
    if (answer == kNoFilter) GTEST_SKIP() << "this system cannot filter a process's system calls";
    if (!c.reason) {
      EXPECT_EQ(answer, "written");
      EXPECT_TRUE(test::readAll(path) == content);
    } else {
      EXPECT_NE(answer.find(path), std::string::npos) << answer;
      EXPECT_NE(answer.find(c.reason), std::string::npos) << answer;
      EXPECT_TRUE(test::readAll(path) == old) << "the old file was changed";
    }
  }
}

// Written in place, the file ends where the new content ends, whatever the old one's length.
TEST(AtomicFile, AWriteInPlaceEndsWhereItsContentEnds) {
  const std::string old(5000, 'o');
  for (const std::size_t size : {std::size_t{100}, std::size_t{0}, std::size_t{5000}, std::size_t{6000}}) {
    SCOPED_TRACE(size);
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string path = fileInFolder(dir, true, old);
    const std::string content(size, 'n');
    std::optional<std::string> err;
    {
      const test::OtherUserRights other;
      ASSERT_TRUE(other.ok());
      err = writeFileAtomically(path, content);
    }
    EXPECT_EQ(err, std::nullopt);
    const std::string held = test::readAll(path);
    EXPECT_EQ(held.size(), size);
    EXPECT_TRUE(held == content) << "the file holds other bytes than its new content";
  }
}

// What a failed write leaves: the old file while none of its bytes was overwritten; after
// that, only the new bytes that reached it, and a message that calls the file damaged.
TEST(AtomicFile, AFailedWriteSaysWhatItLeaves) {
  const std::string old = "the old content, every byte of it\n";
  const std::string content = "NEW CONTENT, longer than the old one, line by line\n";
  const struct Case {
    const char* what;
    bool inPlace;
    int failingWrite;  // 1: into the new file or memory; 2: over the file in place
    std::size_t keep;  // bytes of that write that get through
    std::string left;
    std::string said;  // of the file
  } cases[] = {
      {"replaced: the new file cut", false, 1, 7, old, "The file is unchanged."},
      {"in place: the content cut while gathered", true, 1, 7, old, "The file is unchanged."},
      {"in place: nothing written over the file", true, 2, 0, old, "The file is unchanged."},
      {"in place: cut after part of it was written over", true, 2, 7, content.substr(0, 7),
       "The file is damaged: it holds only the first 7 of the " + std::to_string(content.size()) +
           " bytes of its new content."},
  };
  struct NoFault {
    ~NoFault() { writeFault() = nullptr; }
  } const noFaultAfter;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string path = fileInFolder(dir, c.inPlace, old);
    int writes = 0;
    writeFault() = [&](std::string_view) -> std::optional<WriteFault> {
      if (++writes != c.failingWrite) return std::nullopt;
      return WriteFault{c.keep, EIO};
    };
    std::optional<std::string> err;
    {
      const test::OtherUserRights other;
      ASSERT_TRUE(other.ok());
      err = writeFileAtomically(path, content);
    }
    writeFault() = nullptr;
    ASSERT_TRUE(err.has_value());
    EXPECT_NE(err->find(path), std::string::npos) << *err;
    EXPECT_NE(err->find("Input/output error"), std::string::npos) << *err;
    EXPECT_EQ(err->substr(err->size() - std::min(err->size(), c.said.size())), c.said) << *err;
    EXPECT_EQ(test::readAll(path), c.left);
  }
}

// A file that could not be cut back after a failure is longer than the message would otherwise
// say: the message tells what it holds.
TEST(AtomicFile, AFailedCutIsToldAsWhatTheFileHolds) {
  const auto o = [](std::size_t n) { return std::string(n, 'o'); };  // old bytes
  const auto n = [](std::size_t k) { return std::string(k, 'n'); };  // new bytes
  const std::string old = o(5000);
  const struct Case {
    const char* what;
    std::size_t newSize;
    std::vector<std::pair<int, int>> failing;  // system calls and their errno
    rlim_t limit;                              // of the file size, 0 for none
    int failingWrite;                          // 2: over the file in place after 7 bytes; 0: none
    const char* reason;
    std::string left;
    std::string said;
  } cases[] = {
      {"without fallocate, a size limit stops the claim of space part-way", 6000,
       {{__NR_fallocate, EOPNOTSUPP}, {__NR_ftruncate, EIO}}, 5500, 0, "File too large", old + n(500),
       "The file is damaged: its old content is followed by 500 added bytes."},
      {"without fallocate, the claimed file cannot be written", 6000,
       {{__NR_fallocate, EOPNOTSUPP}, {__NR_fcntl, EIO}, {__NR_ftruncate, EIO}}, 0, 0, "Input/output error",
       old + n(1000), "The file is damaged: its old content is followed by 1000 added bytes."},
      {"the write over the file cut after 7 bytes", 6000, {{__NR_ftruncate, EIO}}, 0, 2, "Input/output error",
       n(7) + o(4993) + std::string(1000, '\0'),
       "The file is damaged: it holds the first 7 of the 6000 bytes of its new content, followed by 4993 bytes "
       "of its old content and 1000 zero bytes."},
      {"without fallocate, the write over the file cut after 7 bytes", 6000,
       {{__NR_fallocate, EOPNOTSUPP}, {__NR_ftruncate, EIO}}, 0, 2, "Input/output error", n(7) + o(4993) + n(1000),
       "The file is damaged: it holds the first 7 of the 6000 bytes of its new content, followed by 4993 bytes "
       "of its old content and the last 1000 bytes of its new content."},
      {"a shorter content written whole, not cut after its end", 100, {{__NR_ftruncate, EIO}}, 0, 0,
       "Input/output error", n(100) + o(4900),
       "The file is damaged: its new content is followed by the last 4900 bytes of its old content."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string path = fileInFolder(dir, true, old);
    const std::string content = n(c.newSize);
    const std::string answer = withFailingCalls(c.failing, [&] {
      std::signal(SIGXFSZ, SIG_IGN);
      const test::OtherUserRights other;
      if (!other.ok()) return std::string("(no rights of another user)");
      rlimit small{c.limit, c.limit};
      if (c.limit > 0 && ::setrlimit(RLIMIT_FSIZE, &small) != 0) return std::string("(no size limit)");
      int writes = 0;
      writeFault() = [&](std::string_view) -> std::optional<WriteFault> {
        if (++writes != c.failingWrite) return std::nullopt;
        return WriteFault{7, EIO};
      };
      return writeFileAtomically(path, content).value_or("written");
    });
    if (answer == kNoFilter) GTEST_SKIP() << "this system cannot filter a process's system calls";
    EXPECT_NE(answer.find(path), std::string::npos) << answer;
    EXPECT_NE(answer.find(c.reason), std::string::npos) << answer;
    EXPECT_EQ(answer.substr(answer.size() - std::min(answer.size(), c.said.size())), c.said) << answer;
    EXPECT_TRUE(test::readAll(path) == c.left) << "the file holds " << test::readAll(path).size() << " bytes";
  }
}

// The empty file a command made for a write is taken away only while its name still holds that
// very file, still empty: whatever else stands there meanwhile stays, and a link put there is
// neither removed nor followed. Where the folder refuses, the file is told as left empty, at the
// end of the chosen name's link when it was chosen through one.
TEST(AtomicFile, AMadeFileIsTakenAwayOnlyWhileItIsThatVeryEmptyFile) {
  enum class After { Nothing, Regular, Link };
  const struct Row {
    const char* what;
    // What happens to the made file `made` (in `folder`) before it is taken away.
    std::function<void(const std::string& folder, const std::string& made)> meanwhile;
    bool locked;       // the folder refuses the removal
    bool chosenLink;   // the name chosen was "chosen.out", a link to the made file
    std::optional<std::string> said;  // nullopt: it is left alone; {made}: the made file's path
    After after;                      // what the made file's name holds afterwards
    std::string held;                 // the bytes read through it
  } rows[] = {
      {"still empty and the same", [](const std::string&, const std::string&) {}, false, false,
       "The file was not created.", After::Nothing, ""},
      {"written to meanwhile",
       [](const std::string&, const std::string& made) { std::ofstream(made, std::ios::app) << "a result\n"; },
       false, false, std::nullopt, After::Regular, "a result\n"},
      {"replaced by another empty file of that name",
       [](const std::string& folder, const std::string& made) {
         std::filesystem::rename(made, folder + "/moved.out");
         std::ofstream(made, std::ios::binary).flush();
       },
       false, false, std::nullopt, After::Regular, ""},
      {"a link to it put in its place",
       [](const std::string& folder, const std::string& made) {
         std::filesystem::rename(made, folder + "/moved.out");
         std::filesystem::create_symlink("moved.out", made);
       },
       false, false, std::nullopt, After::Link, ""},
      {"gone", [](const std::string&, const std::string& made) { std::filesystem::remove(made); }, false, false,
       "The file was not created.", After::Nothing, ""},
      {"its folder refuses the removal", [](const std::string&, const std::string&) {}, true, false,
       "The file is left empty.", After::Regular, ""},
      {"chosen through a link, its folder refuses the removal", [](const std::string&, const std::string&) {},
       true, true, "The file it links to, {made}, is left empty.", After::Regular, ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.what);
    test::OtherUserDir dir;
    ASSERT_FALSE(dir.path().empty());
    const std::string folder = dir.file("folder");
    ASSERT_EQ(::mkdir(folder.c_str(), 0755), 0);
    const std::string made = folder + "/made.out";
    std::ofstream(made, std::ios::binary).flush();
    const std::string chosen = row.chosenLink ? dir.file("chosen.out") : made;
    if (row.chosenLink) std::filesystem::create_symlink("folder/made.out", chosen);
    struct stat st{};
    ASSERT_EQ(::lstat(made.c_str(), &st), 0);
    row.meanwhile(folder, made);
    if (row.locked) ::chmod(folder.c_str(), 0555);
    std::optional<std::string> said;
    {
      std::optional<test::OtherUserRights> other;
      if (row.locked) other.emplace();
      ASSERT_TRUE(!other || other->ok());
      said = takeAwayMadeFile(made, st.st_dev, st.st_ino, row.chosenLink ? chosen : std::string());
    }
    std::optional<std::string> expected = row.said;
    if (expected && expected->find("{made}") != std::string::npos) expected->replace(expected->find("{made}"), 6, made);
    EXPECT_EQ(said, expected);
    if (row.chosenLink) {
      EXPECT_TRUE(std::filesystem::is_symlink(chosen)) << "the link stays";
    }
    const auto is = std::filesystem::symlink_status(made).type();
    switch (row.after) {
      case After::Nothing: EXPECT_EQ(is, std::filesystem::file_type::not_found); break;
      case After::Regular: EXPECT_EQ(is, std::filesystem::file_type::regular); break;
      case After::Link: EXPECT_EQ(is, std::filesystem::file_type::symlink); break;
    }
    if (row.after != After::Nothing) {
      EXPECT_EQ(test::readAll(made), row.held);
    }
    if (row.after == After::Link) {
      EXPECT_EQ(std::filesystem::symlink_status(folder + "/moved.out").type(), std::filesystem::file_type::regular)
          << "the file the link names is untouched";
    }
  }
}

}  // namespace
}  // namespace vexa
