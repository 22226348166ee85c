#pragma once

// Byte-stream input: the image and instrument formats are read item by item,
// little-endian unless the format says otherwise (FITS is big-endian). Every read
// says whether it met the end of the file; a value cut by the end is not stored.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "common/byte_order.h"
#include "common/file_open.h"
#include "common/read_status.h"

namespace vexa {

class ByteStream {
 public:
  ByteStream() = default;
  ByteStream(const ByteStream&) = delete;
  ByteStream& operator=(const ByteStream&) = delete;
  ByteStream(ByteStream&& o) noexcept;
  ByteStream& operator=(ByteStream&& o) noexcept;
  ~ByteStream();

  // Opens an existing file for reading, shared with other programs.
  bool open(const std::string& path, Endian endian = Endian::Little);
  void close();
  bool isOpen() const { return file_ != nullptr; }
  const std::string& path() const { return path_; }
  // Why the last open, seek or read failed, naming the path.
  const std::string& error() const { return error_; }

  Endian endian() const { return endian_; }
  void setEndian(Endian e) { endian_ = e; }

  ReadStatus readU8(std::uint8_t& v);
  ReadStatus readI8(std::int8_t& v);
  ReadStatus readU16(std::uint16_t& v);
  ReadStatus readI16(std::int16_t& v);
  ReadStatus readU32(std::uint32_t& v);
  ReadStatus readI32(std::int32_t& v);
  ReadStatus readF32(float& v);
  ReadStatus readF64(double& v);
  // Exactly out.size() bytes, or EndOfFile with `out` unspecified.
  ReadStatus readBytes(std::span<std::uint8_t> out);

  bool rewind() { return seek(0); }
  bool seek(std::int64_t offset);  // from the start of the file
  std::int64_t position() const;   // -1 when closed
  std::int64_t size() const;       // -1 when closed or unknown

 private:
  template <class T>
  ReadStatus readValue(T& v);

  std::FILE* file_ = nullptr;
  std::string path_;
  std::string error_;
  Endian endian_ = Endian::Little;
};

}  // namespace vexa
