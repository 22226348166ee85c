#include "common/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

#include "common/file_open.h"
#include "common/write_seam.h"

namespace vexa {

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
  static std::atomic<unsigned> counter{0};
  for (int attempt = 0; attempt < 100; ++attempt) {
    temp_ = target + ".tmp" + std::to_string(::getpid()) + "." + std::to_string(counter++);
    const int fd = ::open(temp_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      const int err = errno;
      temp_.clear();
      return fail("Cannot write", err);
    }
    file_ = ::fdopen(fd, "w+b");
    if (!file_) {
      const int err = errno;
      ::close(fd);
      ::unlink(temp_.c_str());
      temp_.clear();
      return fail("Cannot write", err);
    }
    return true;
  }
  temp_.clear();
  return fail("Cannot write", EEXIST);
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
  if (std::fflush(file_) != 0) return fail("Cannot write", errno);
  if (::fsync(::fileno(file_)) != 0) return fail("Cannot write", errno);
  std::FILE* f = file_;
  file_ = nullptr;
  if (std::fclose(f) != 0) return fail("Cannot write", errno);
  if (std::rename(temp_.c_str(), target_.c_str()) != 0) return fail("Cannot replace", errno);
  temp_.clear();
  return true;
}

void AtomicFile::discard() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
}

std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view content) {
  AtomicFile f;
  if (f.begin(path) && f.write(content) && f.commit()) return std::nullopt;
  return f.error();
}

}  // namespace vexa
