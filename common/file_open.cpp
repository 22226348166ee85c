#include "common/file_open.h"

#include <fcntl.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

namespace vexa {

namespace {

// strerror_r comes in two forms: the GNU one returns the text (its own or one in `buffer`), the
// POSIX one returns 0 and fills `buffer`.
[[maybe_unused]] const char* textOf(const char* text, const char*) { return text; }
[[maybe_unused]] const char* textOf(int rc, const char* buffer) { return rc == 0 ? buffer : nullptr; }

}  // namespace

std::string errnoText(int err) {
  char buffer[256] = {};
  const char* text = textOf(::strerror_r(err, buffer, sizeof buffer), buffer);
  return text ? std::string(text) : "Unknown error " + std::to_string(err);
}

std::string fileErrorText(const char* what, const std::string& path, int err) {
  return std::string(what) + " " + path + ": " + errnoText(err);
}

OpenResult openFile(const std::string& path, OpenMode mode, Share share) {
  OpenResult r;
  int flags = 0;
  const char* fmode = "rb";
  switch (mode) {
    case OpenMode::MustExist: flags = O_RDONLY; fmode = "rb"; break;
    case OpenMode::CreateOrReplace: flags = O_RDWR | O_CREAT; fmode = "w+b"; break;
    case OpenMode::Append: flags = O_WRONLY | O_CREAT | O_APPEND; fmode = "ab"; break;
    case OpenMode::CreateNew: flags = O_WRONLY | O_CREAT | O_EXCL | O_APPEND; fmode = "ab"; break;
  }
  const int fd = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (fd < 0) {
    const int err = errno;
    r.status = err == ENOENT ? OpenStatus::NotFound : OpenStatus::Failed;
    r.message = fileErrorText("Cannot open", path, err);
    return r;
  }
  struct stat st {};
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    r.message = fileErrorText("Cannot open", path, EISDIR);
    return r;
  }
  if (share == Share::DenyWrite && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int err = errno;
    ::close(fd);
    r.status = err == EWOULDBLOCK ? OpenStatus::Locked : OpenStatus::Failed;
    r.message = fileErrorText("Cannot lock", path, err);
    return r;
  }
  // Replace only after the lock is held, so a refused open leaves the file alone.
  if (mode == OpenMode::CreateOrReplace && ::ftruncate(fd, 0) != 0) {
    const int err = errno;
    ::close(fd);
    r.message = fileErrorText("Cannot replace", path, err);
    return r;
  }
  r.file = ::fdopen(fd, fmode);
  if (!r.file) {
    const int err = errno;
    ::close(fd);
    r.message = fileErrorText("Cannot open", path, err);
    return r;
  }
  r.status = OpenStatus::Ok;
  return r;
}

CreateStatus createNewFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (fd < 0) return errno == EEXIST ? CreateStatus::Exists : CreateStatus::Failed;
  ::close(fd);
  return CreateStatus::Created;
}

}  // namespace vexa
