#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "common/file_open.h"
#include "common/write_seam.h"

namespace vexa {

namespace {

// The file a chain of symbolic links ends at; the path itself when it is no link. A link
// that names nothing yet gives the path of the file it would name.
bool followLinks(std::string& path) {
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st{};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    std::vector<char> to(static_cast<std::size_t>(st.st_size > 0 ? st.st_size : 255) + 2);
    const ssize_t n = ::readlink(path.c_str(), to.data(), to.size());
    if (n < 0) return false;
    if (static_cast<std::size_t>(n) >= to.size()) {
      errno = ENAMETOOLONG;
      return false;
    }
    const std::string next(to.data(), static_cast<std::size_t>(n));
    const std::size_t slash = path.rfind('/');
    path = next.front() == '/' || slash == std::string::npos ? next : path.substr(0, slash + 1) + next;
  }
  errno = ELOOP;
  return false;
}

// The new file takes the old one's owner and group where the process may set them, then its
// permission bits; a set-id bit goes only with the owner or group it was given for.
bool takeRightsOf(int fd, const struct stat& old) {
  mode_t mode = old.st_mode & 07777;
  if (::fchown(fd, old.st_uid, old.st_gid) != 0) {
    mode &= ~static_cast<mode_t>(S_ISUID);
    if (::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) mode &= ~static_cast<mode_t>(S_ISGID);
  }
  return ::fchmod(fd, mode) == 0;
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

bool AtomicFile::fail(const char* what, int err) {
  if (error_.empty()) error_ = fileErrorText(what, target_, err);
  discard();
  return false;
}

bool AtomicFile::begin(const std::string& target) {
  discard();
  error_.clear();
  target_ = target;
  path_ = target;
  if (!followLinks(path_)) return fail("Cannot write", errno);
  const std::string& path = path_;
  struct stat old{};
  const bool replaces = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  int targetFd = -1;
  if (replaces) {
    // Opening it for writing (without truncating) asks every rule at once: the permission
    // bits, access lists, read-only mounts and the process's file rights.
    targetFd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (targetFd < 0) return fail("Cannot write", errno);
  }
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = path + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
    const int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
    if (fd < 0) {
      const int err = errno;
      if (err == EEXIST) continue;
      temp_.clear();
      if (targetFd >= 0 && (err == EACCES || err == EPERM)) return beginInPlace(targetFd);
      if (targetFd >= 0) ::close(targetFd);
      return fail("Cannot write", err);
    }
    if (targetFd >= 0) ::close(targetFd);
    targetFd = -1;
    if (replaces && !takeRightsOf(fd, old)) {
      const int err = errno;
      ::close(fd);
      return fail("Cannot write", err);
    }
    file_ = ::fdopen(fd, "w+b");
    if (!file_) {
      const int err = errno;
      ::close(fd);
      return fail("Cannot write", err);
    }
    return true;
  }
  temp_.clear();
  if (targetFd >= 0) ::close(targetFd);
  return fail("Cannot write", EEXIST);
}

bool AtomicFile::beginInPlace(int targetFd) {
  inPlaceFd_ = targetFd;
  file_ = ::open_memstream(&buffer_, &bufferSize_);
  if (!file_) return fail("Cannot write", errno);
  return true;
}

bool AtomicFile::write(std::span<const std::uint8_t> bytes) {
  if (!file_) return fail("Cannot write", EBADF);
  if (bytes.empty()) return true;
  if (!writeBytes(file_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()))) {
    return fail("Cannot write", errno ? errno : EIO);
  }
  return true;
}

bool AtomicFile::write(std::string_view text) {
  return write(std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()),
                                             text.size()));
}

bool AtomicFile::seek(std::int64_t offset) {
  if (!file_) return fail("Cannot write", EBADF);
  if (offset < 0 || ::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
    return fail("Cannot write", errno ? errno : EINVAL);
  }
  return true;
}

bool AtomicFile::commit() {
  if (!file_) return fail("Cannot write", EBADF);
  if (inPlaceFd_ >= 0) return commitInPlace();
  if (std::fflush(file_) != 0) return fail("Cannot write", errno);
  if (::fsync(::fileno(file_)) != 0) return fail("Cannot write", errno);
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) return fail("Cannot write", errno);
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) return fail("Cannot replace", errno);
  temp_.clear();
  return true;
}

// The old bytes are lost from the first byte written over them, so the space is claimed
// before that: a full disk or a size limit refuses the write with the old file whole.
bool AtomicFile::commitInPlace() {
  // The memory stream's size is its position: at its end it is the whole content.
  if (::fseeko(file_, 0, SEEK_END) != 0) return fail("Cannot write", errno);
  std::FILE* memory = file_;
  file_ = nullptr;
  if (std::fclose(memory) != 0) return fail("Cannot write", errno);
  const std::string_view content(buffer_ ? buffer_ : "", bufferSize_);
  const off_t size = static_cast<off_t>(content.size());
  if (size > 0) {
    const int err = ::posix_fallocate(inPlaceFd_, 0, size);
    if (err != 0 && err != EOPNOTSUPP && err != EINVAL) return fail("Cannot write", err);
  }
  std::FILE* out = ::fdopen(inPlaceFd_, "wb");  // "w" on a descriptor does not truncate
  if (!out) return fail("Cannot write", errno);
  inPlaceFd_ = -1;
  std::setvbuf(out, nullptr, _IONBF, 0);  // the position is then what reached the file
  int err = 0;
  if (!writeBytes(out, content)) {
    err = errno ? errno : EIO;
    // What was written of the new content, not that followed by the old content's tail.
    const off_t written = ::ftello(out);
    [[maybe_unused]] const int rc = ::ftruncate(::fileno(out), written > 0 ? written : 0);
  } else if (::ftruncate(::fileno(out), size) != 0 || ::fsync(::fileno(out)) != 0) {
    err = errno;
  }
  if (std::fclose(out) != 0 && err == 0) err = errno;
  if (err != 0) return fail("Cannot write", err);
  discard();
  return true;
}

void AtomicFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  if (inPlaceFd_ >= 0) ::close(inPlaceFd_);
  inPlaceFd_ = -1;
  std::free(buffer_);
  buffer_ = nullptr;
  bufferSize_ = 0;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view content) {
  AtomicFile f;
  if (f.begin(path) && f.write(content) && f.commit()) return std::nullopt;
  return f.error();
}

}  // namespace vexa
