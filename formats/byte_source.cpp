#include "formats/byte_source.h"

#include <algorithm>
#include <cstring>

namespace vexa {

ReadStatus MemorySource::read(std::span<std::uint8_t> out) {
  const std::int64_t left = size() - pos_;
  const std::int64_t n = std::min<std::int64_t>(left, static_cast<std::int64_t>(out.size()));
  if (n > 0) std::memcpy(out.data(), bytes_.data() + pos_, static_cast<std::size_t>(n));
  pos_ += n;
  return n == static_cast<std::int64_t>(out.size()) ? ReadStatus::Ok : ReadStatus::End;
}

bool MemorySource::seek(std::int64_t offset) {
  if (offset < 0 || offset > size()) return false;
  pos_ = offset;
  return true;
}

FileSource::FileSource(std::FILE* file) : file_(file) {
  if (!file_) return;
  const long here = std::ftell(file_);
  if (here < 0 || std::fseek(file_, 0, SEEK_END) != 0) return;
  size_ = std::ftell(file_);
  std::fseek(file_, here, SEEK_SET);
}

ReadStatus FileSource::read(std::span<std::uint8_t> out) {
  if (!file_) return ReadStatus::Error;
  if (out.empty()) return ReadStatus::Ok;
  const std::size_t got = std::fread(out.data(), 1, out.size(), file_);
  if (got == out.size()) return ReadStatus::Ok;
  return std::ferror(file_) ? ReadStatus::Error : ReadStatus::End;
}

std::int64_t FileSource::position() const { return file_ ? std::ftell(file_) : -1; }

bool FileSource::seek(std::int64_t offset) {
  if (!file_ || offset < 0 || offset > size_) return false;
  std::clearerr(file_);
  return std::fseek(file_, static_cast<long>(offset), SEEK_SET) == 0;
}

}  // namespace vexa
