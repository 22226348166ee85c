#pragma once

// The bytes of an image file as the header readers and the pixel step take them: a
// position that moves on with each read, and the file's size, so that a reader can refuse
// a header whose data cannot be there before it allocates or seeks.

#include <cstdint>
#include <cstdio>
#include <span>

#include "common/read_status.h"

namespace vexa {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Exactly out.size() bytes: Ok; End when the data end first (the position moves to the end);
  // Error when the file cannot be read.
  virtual ReadStatus read(std::span<std::uint8_t> out) = 0;
  virtual std::int64_t size() const = 0;
  virtual std::int64_t position() const = 0;
  virtual bool seek(std::int64_t offset) = 0;  // from the start; false past the end
  std::int64_t remaining() const { return size() - position(); }
};

// Bytes held in memory (tests, the bench).
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}
  ReadStatus read(std::span<std::uint8_t> out) override;
  std::int64_t size() const override { return static_cast<std::int64_t>(bytes_.size()); }
  std::int64_t position() const override { return pos_; }
  bool seek(std::int64_t offset) override;

 private:
  std::span<const std::uint8_t> bytes_;
  std::int64_t pos_ = 0;
};

// An open file of the caller's; it is neither opened nor closed here.
class FileSource final : public ByteSource {
 public:
  explicit FileSource(std::FILE* file);
  ReadStatus read(std::span<std::uint8_t> out) override;
  std::int64_t size() const override { return size_; }
  std::int64_t position() const override;
  bool seek(std::int64_t offset) override;

 private:
  std::FILE* file_;
  std::int64_t size_ = -1;
};

}  // namespace vexa
