#pragma once

// Root passes every permission check, so a test of a refused write runs with the file
// rights of another user. Those rights must reach the test's scratch folder although the
// clone may lie in a folder only its owner may enter (root's home, a mktemp -d folder).

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include <stdlib.h>

namespace vexa::test {

inline constexpr unsigned kOtherUser = 65534;  // nobody

inline bool runsAsRoot() { return ::geteuid() == 0; }

// While alive, files are reached with the other user's rights when the test runs as root;
// a test that does not run as root obeys permissions already.
class OtherUserRights {
 public:
  OtherUserRights() {
    if (!runsAsRoot()) return;
    dropped_ = true;
    ::setfsgid(kOtherUser);
    ::setfsuid(kOtherUser);
    ok_ = static_cast<unsigned>(::setfsuid(static_cast<uid_t>(-1))) == kOtherUser &&
          static_cast<unsigned>(::setfsgid(static_cast<gid_t>(-1))) == kOtherUser;
  }
  ~OtherUserRights() {
    if (!dropped_) return;
    ::setfsuid(::geteuid());
    ::setfsgid(::getegid());
  }
  OtherUserRights(const OtherUserRights&) = delete;
  OtherUserRights& operator=(const OtherUserRights&) = delete;

  // False when the rights could not be had: the test cannot show a refusal.
  bool ok() const { return ok_; }

 private:
  bool dropped_ = false;
  bool ok_ = true;
};

// Hands `path` to the other user when the test runs as root (else it is the test's own already).
inline void giveToOtherUser(const std::string& path) {
  if (!runsAsRoot()) return;
  [[maybe_unused]] const int rc = ::lchown(path.c_str(), kOtherUser, kOtherUser);
}

// A fresh scratch folder that the other user owns and every user may traverse, removed with
// its content at the end. It lies in the build tree when the other user can reach that, else
// in the system's shared temporary folder.
class OtherUserDir {
 public:
  OtherUserDir() {
    std::string base = std::filesystem::temp_directory_path().string();
    if (runsAsRoot() && !reachableByOtherUser(base)) base = "/tmp";
    std::string templ = base + "/vexa-test-XXXXXX";
    if (!::mkdtemp(templ.data())) return;
    path_ = templ;
    ::chmod(path_.c_str(), 0711);
    giveToOtherUser(path_);
  }
  ~OtherUserDir() {
    if (path_.empty()) return;
    std::error_code ec;
    // Folders a test locked are opened again so that their content can go.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->is_directory(ec) && !it->is_symlink(ec)) ::chmod(it->path().c_str(), 0700);
    }
    std::filesystem::remove_all(path_, ec);
  }
  OtherUserDir(const OtherUserDir&) = delete;
  OtherUserDir& operator=(const OtherUserDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  static bool reachableByOtherUser(const std::string& dir) {
    struct stat st{};
    const OtherUserRights other;
    return other.ok() && ::stat((dir + "/.").c_str(), &st) == 0;
  }

  std::string path_;
};

}  // namespace vexa::test
