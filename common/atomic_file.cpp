#include "common/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "common/file_open.h"
#include "common/write_seam.h"

namespace vexa {

namespace {

constexpr const char* kUnchanged = "The file is unchanged.";
constexpr const char* kNotCreated = "The file was not created.";
constexpr const char* kLeftEmpty = "The file is left empty.";

// Where the chosen name is a link, the empty file left is the one it links to.
std::string leftEmpty(const std::string& path, const std::string& chosen) {
  return chosen.empty() || chosen == path ? kLeftEmpty : "The file it links to, " + path + ", is left empty.";
}

}  // namespace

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

namespace {

// A new file may stand for the old one only with the same owner and group; it then takes the
// old one's permission bits.
enum class Stand { Yes, NotTheSameOwner, Failed };

Stand takeRightsOf(int fd, const struct stat& old) {
  struct stat made{};
  if (::fstat(fd, &made) != 0) return Stand::Failed;
  if (made.st_uid != old.st_uid) return Stand::NotTheSameOwner;
  if (made.st_gid != old.st_gid && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0)
    return Stand::NotTheSameOwner;
  return ::fchmod(fd, old.st_mode & 07777) == 0 ? Stand::Yes : Stand::Failed;
}

// Claims the blocks the new content needs before any old byte is overwritten, so that a full
// disk or a size limit refuses the write while the old file is whole. Without fallocate (NFS
// v3) the part beyond the old end is written first, which claims the same (`wroteEnd`; else
// that part reads as zeros). 0 or the errno; the file may then be longer than before until it
// is cut back.
int claimSpace(int fd, std::string_view content, off_t oldSize, bool& wroteEnd) {
  wroteEnd = false;
  const off_t size = static_cast<off_t>(content.size());
  if (size == 0 || ::fallocate(fd, 0, 0, size) == 0) return 0;
  int err = errno;
  if (err == EOPNOTSUPP || err == ENOSYS || err == EINVAL) {
    err = 0;
    wroteEnd = true;
    for (off_t at = oldSize; at < size && err == 0;) {
      const ssize_t n = ::pwrite(fd, content.data() + at, static_cast<std::size_t>(size - at), at);
      if (n > 0) at += n;
      else if (n == 0 || errno != EINTR) err = n == 0 ? EIO : errno;
    }
    // A network disk may tell of a full disk only when the bytes are flushed.
    if (err == 0 && size > oldSize && ::fsync(fd) != 0) err = errno;
  }
  return err;
}

// What a file holds whose old content was not overwritten, once it was cut back to its old
// length (a claim of space may have made it longer).
std::string cutBack(int fd, off_t oldSize) {
  if (::ftruncate(fd, oldSize) == 0) return kUnchanged;
  struct stat st{};
  if (::fstat(fd, &st) != 0 || st.st_size < oldSize) return "The file may be damaged.";
  if (st.st_size == oldSize) return kUnchanged;
  return "The file is damaged: its old content is followed by " + std::to_string(st.st_size - oldSize) +
         " added bytes.";
}

}  // namespace

AtomicFile::~AtomicFile() { discard(); }

std::string AtomicFile::targetState() const {
  if (made_ == Made::Kept) return leftEmpty(path_, target_);
  return existed_ && made_ == Made::No ? kUnchanged : kNotCreated;
}

std::string AtomicFile::told(const std::string& left) const {
  return elsewhereLeft_.empty() ? left : left + " " + elsewhereLeft_;
}

std::string AtomicFile::untouchedState() const { return told(targetState()); }

bool AtomicFile::fail(const char* what, int err) { return failLeaving(what, err, targetState()); }

bool AtomicFile::failLeaving(const char* what, int err, const std::string& left) {
  // A file that holds new bytes is no longer the empty one made for the write: it stays.
  const bool untouched = left == kUnchanged || left == kNotCreated;
  if (!untouched) made_ = Made::No;
  discard();
  if (error_.empty()) {
    left_ = told(untouched ? targetState() : left);
    error_ = fileErrorText(what, target_, err) + ". " + left_;
  }
  return false;
}

std::optional<std::string> takeAwayMadeFile(const std::string& path, std::uint64_t device, std::uint64_t inode,
                                            const std::string& chosen) {
  struct stat st{};
  if (::lstat(path.c_str(), &st) != 0) return kNotCreated;
  if (!S_ISREG(st.st_mode) || st.st_size != 0 || st.st_dev != device || st.st_ino != inode) return std::nullopt;
  return ::unlink(path.c_str()) == 0 ? kNotCreated : leftEmpty(path, chosen);
}

void AtomicFile::takeAwayMade() {
  const auto left = takeAwayMadeFile(path_, madeDevice_, madeInode_, target_);
  made_ = !left ? Made::No : *left == kNotCreated ? Made::TakenAway : Made::Kept;
}

void AtomicFile::takeAwayElsewhere() {
  const MadeFile made = std::exchange(elsewhere_, MadeFile{});
  if (const auto left = takeAwayMadeFile(made.path, made.device, made.inode)) {
    elsewhereLeft_ = "The file it linked to when it was opened, " + made.path +
                     (*left == kNotCreated ? ", was not created." : ", is left empty.");
  }
}

bool AtomicFile::begin(const std::string& target, bool made) {
  if (!made) return start(target, nullptr);
  // Through a link the caller made the file the link names: that file, never the link, is the made one.
  MadeFile here{target};
  struct stat own{};
  if (!followLinks(here.path) || ::lstat(here.path.c_str(), &own) != 0) return start(target, nullptr);
  here.device = own.st_dev;
  here.inode = own.st_ino;
  return start(target, &here);
}

bool AtomicFile::begin(const std::string& target, const MadeFile& made) { return start(target, &made); }

bool AtomicFile::start(const std::string& target, const MadeFile* made) {
  discard();
  error_.clear();
  left_.clear();
  elsewhereLeft_.clear();
  target_ = target;
  path_ = target;
  made_ = Made::No;
  struct stat any{};
  existed_ = ::stat(target.c_str(), &any) == 0;
  const bool followed = followLinks(path_);
  const int followError = errno;
  const std::string& path = path_;
  if (made) {
    struct stat own{};
    if (followed && ::lstat(path.c_str(), &own) == 0 && own.st_dev == made->device && own.st_ino == made->inode) {
      if (S_ISREG(own.st_mode) && own.st_size == 0) made_ = Made::Waiting;
      madeDevice_ = made->device;
      madeInode_ = made->inode;
    } else if (made->path != path) {
      elsewhere_ = *made;
    }
  }
  if (!followed) return fail("Cannot write", followError);
  struct stat old{};
  const bool replaces = ::stat(path.c_str(), &old) == 0 && S_ISREG(old.st_mode);
  int targetFd = -1;
  if (replaces) {
    // Opening it for writing (without truncating) asks every rule at once: the permission
    // bits, access lists, read-only mounts and the process's file rights.
    targetFd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
    if (targetFd < 0) return fail("Cannot write", errno);
    // A new file would leave the file's other names with the old content.
    if (old.st_nlink > 1) return beginInPlace(targetFd);
  }
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    // One length for every process id: the fuzz stage then takes the same paths on any machine.
    char unique[48];
    std::snprintf(unique, sizeof unique, ".tmp%07ld.%u", static_cast<long>(::getpid()), counter++);
    temp_ = path + unique;
    const int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, replaces ? 0600 : 0666);
    if (fd < 0) {
      const int err = errno;
      if (err == EEXIST) continue;
      temp_.clear();
      if (targetFd >= 0 && (err == EACCES || err == EPERM)) return beginInPlace(targetFd);
      if (targetFd >= 0) ::close(targetFd);
      return fail("Cannot write", err);
    }
    const Stand stand = replaces ? takeRightsOf(fd, old) : Stand::Yes;
    if (stand != Stand::Yes) {
      const int err = errno;
      ::close(fd);
      ::unlink(temp_.c_str());
      temp_.clear();
      // Another user's file stays theirs: a new file would be the writer's.
      if (stand == Stand::NotTheSameOwner) return beginInPlace(targetFd);
      ::close(targetFd);
      return fail("Cannot write", err);
    }
    if (targetFd >= 0) ::close(targetFd);
    targetFd = -1;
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
  end_ = std::max<std::int64_t>(end_, ::ftello(file_));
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
  if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
    // A shared folder with the sticky bit refuses to replace a file it still lets be written.
    if (errno == EPERM || errno == EACCES) return replaceInPlace(errno);
    return fail("Cannot replace", errno);
  }
  temp_.clear();
  made_ = Made::No;
  discard();
  return true;
}

bool AtomicFile::commitInPlace() {
  // A seek back leaves the bytes after it: the content ends at the furthest byte written.
  if (::fseeko(file_, static_cast<off_t>(end_), SEEK_SET) != 0) return fail("Cannot write", errno);
  std::FILE* memory = file_;
  file_ = nullptr;
  if (std::fclose(memory) != 0) return fail("Cannot write", errno);
  const std::size_t size = std::min(bufferSize_, static_cast<std::size_t>(end_));
  return overwrite(inPlaceFd_, std::string_view(buffer_ ? buffer_ : "", size));
}

// The folder refused the new file in the target's place: the content it holds goes over the
// target instead.
bool AtomicFile::replaceInPlace(int refused) {
  const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return fail("Cannot replace", refused);
  inPlaceFd_ = fd;
  std::string content;
  std::FILE* in = std::fopen(temp_.c_str(), "rb");
  if (!in) return fail("Cannot write", errno);
  char block[65536];
  std::size_t n = 0;
  while ((n = std::fread(block, 1, sizeof block, in)) > 0) content.append(block, n);
  const bool whole = !std::ferror(in);
  std::fclose(in);
  if (!whole) return fail("Cannot write", EIO);
  ::unlink(temp_.c_str());
  temp_.clear();
  return overwrite(fd, content);
}

// From the first byte written over the old content on, a failure damages the file: it is then
// cut after the new bytes that reached it, never left as new bytes followed by old ones.
bool AtomicFile::overwrite(int fd, std::string_view content) {
  struct stat st{};
  if (::fstat(fd, &st) != 0) return fail("Cannot write", errno);
  bool wroteEnd = false;
  if (const int err = claimSpace(fd, content, st.st_size, wroteEnd))
    return failLeaving("Cannot write", err, cutBack(fd, st.st_size));
  std::FILE* out = ::fdopen(fd, "wb");  // "w" on a descriptor does not truncate
  if (!out) {
    const int err = errno;
    return failLeaving("Cannot write", err, cutBack(fd, st.st_size));
  }
  inPlaceFd_ = -1;
  std::setvbuf(out, nullptr, _IONBF, 0);  // what reached the file is then the descriptor's offset
  int err = 0;
  std::string left;
  if (!writeBytes(out, content)) {
    err = errno ? errno : EIO;
    const off_t reached = ::lseek(fd, 0, SEEK_CUR);
    const std::string some = std::to_string(reached) + " of the " + std::to_string(content.size()) +
                             " bytes of its new content";
    struct stat now{};
    if (reached <= 0) {
      // Nothing of the old content was overwritten: it goes back to its old length.
      left = cutBack(fd, st.st_size);
    } else if (::ftruncate(fd, reached) == 0) {
      left = "The file is damaged: it holds only the first " + some + ".";
    } else if (::fstat(fd, &now) == 0 && now.st_size > reached) {
      // After the new bytes: what is left of the old content, then what the claim of space added.
      const off_t old = std::max<off_t>(0, std::min(st.st_size, now.st_size) - reached);
      const off_t added = now.st_size - std::max(reached, st.st_size);
      std::string after;
      if (old > 0) after = std::to_string(old) + " bytes of its old content";
      if (old > 0 && added > 0) after += " and ";
      if (added > 0)
        after += wroteEnd ? "the last " + std::to_string(added) + " bytes of its new content"
                          : std::to_string(added) + " zero bytes";
      left = "The file is damaged: it holds the first " + some + ", followed by " + after + ".";
    } else {
      left = "The file is damaged.";
    }
  } else if (::ftruncate(fd, static_cast<off_t>(content.size())) != 0) {
    err = errno;
    struct stat now{};
    const bool longer = ::fstat(fd, &now) == 0 && now.st_size > static_cast<off_t>(content.size());
    left = longer ? "The file is damaged: its new content is followed by the last " +
                        std::to_string(now.st_size - static_cast<off_t>(content.size())) +
                        " bytes of its old content."
                  : "The file may be damaged.";
  } else if (::fsync(fd) != 0) {
    err = errno;
    left = "The file may be damaged.";
  }
  if (std::fclose(out) != 0 && err == 0) {
    err = errno;
    left = "The file may be damaged.";
  }
  if (err != 0) return failLeaving("Cannot write", err, left);
  made_ = Made::No;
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
  if (made_ == Made::Waiting) takeAwayMade();
  if (!elsewhere_.path.empty()) takeAwayElsewhere();
  std::free(buffer_);
  buffer_ = nullptr;
  bufferSize_ = 0;
  end_ = 0;
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view content, bool made) {
  AtomicFile f;
  if (f.begin(path, made) && f.write(content) && f.commit()) return std::nullopt;
  return f.error();
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view content,
                                               const MadeFile& made) {
  AtomicFile f;
  if (f.begin(path, made) && f.write(content) && f.commit()) return std::nullopt;
  return f.error();
}

}  // namespace vexa
