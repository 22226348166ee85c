#include "common/byte_stream.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace vexa {

ByteStream::ByteStream(ByteStream&& o) noexcept
    : file_(std::exchange(o.file_, nullptr)),
      path_(std::move(o.path_)),
      error_(std::move(o.error_)),
      endian_(o.endian_) {}

ByteStream& ByteStream::operator=(ByteStream&& o) noexcept {
  if (this != &o) {
    close();
    file_ = std::exchange(o.file_, nullptr);
    path_ = std::move(o.path_);
    error_ = std::move(o.error_);
    endian_ = o.endian_;
  }
  return *this;
}

ByteStream::~ByteStream() { close(); }

bool ByteStream::open(const std::string& path, Endian endian) {
  close();
  path_ = path;
  endian_ = endian;
  OpenResult r = openFile(path, OpenMode::MustExist);
  file_ = r.file;
  error_ = std::move(r.message);
  return file_ != nullptr;
}

void ByteStream::close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
}

ReadStatus ByteStream::readBytes(std::span<std::uint8_t> out) {
  if (!file_) {
    error_ = "Cannot read " + path_ + ": file not open";
    return ReadStatus::Error;
  }
  const std::size_t got = std::fread(out.data(), 1, out.size(), file_);
  if (got == out.size()) return ReadStatus::Ok;
  if (std::ferror(file_)) {
    error_ = fileErrorText("Cannot read", path_, errno ? errno : EIO);
    std::clearerr(file_);
    return ReadStatus::Error;
  }
  error_ = "Unexpected end of file in " + path_;
  std::clearerr(file_);
  return ReadStatus::EndOfFile;
}

template <class T>
ReadStatus ByteStream::readValue(T& v) {
  std::uint8_t b[sizeof(T)];
  const ReadStatus s = readBytes(std::span<std::uint8_t>(b, sizeof(T)));
  if (s == ReadStatus::Ok) v = loadValue<T>(b, endian_);
  return s;
}

ReadStatus ByteStream::readU8(std::uint8_t& v) { return readValue(v); }
ReadStatus ByteStream::readI8(std::int8_t& v) { return readValue(v); }
ReadStatus ByteStream::readU16(std::uint16_t& v) { return readValue(v); }
ReadStatus ByteStream::readI16(std::int16_t& v) { return readValue(v); }
ReadStatus ByteStream::readU32(std::uint32_t& v) { return readValue(v); }
ReadStatus ByteStream::readI32(std::int32_t& v) { return readValue(v); }
ReadStatus ByteStream::readF32(float& v) { return readValue(v); }
ReadStatus ByteStream::readF64(double& v) { return readValue(v); }

bool ByteStream::seek(std::int64_t offset) {
  if (!file_ || offset < 0) {
    error_ = "Cannot seek in " + path_;
    return false;
  }
  if (::fseeko(file_, static_cast<off_t>(offset), SEEK_SET) != 0) {
    error_ = fileErrorText("Cannot seek in", path_, errno);
    return false;
  }
  return true;
}

std::int64_t ByteStream::position() const {
  return file_ ? static_cast<std::int64_t>(::ftello(file_)) : -1;
}

std::int64_t ByteStream::size() const {
  struct stat st {};
  if (!file_ || ::fstat(::fileno(file_), &st) != 0) return -1;
  return static_cast<std::int64_t>(st.st_size);
}

}  // namespace vexa
