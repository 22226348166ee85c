#pragma once

// Direct-access files of fixed-length records, numbered from 1: a reader fetches
// only the records it needs; a writer writes whole records and replaces the
// target only when the file is complete.

#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

#include "common/atomic_file.h"
#include "common/byte_stream.h"

namespace vexa {

class DirectFileReader {
 public:
  // Opens an existing file, shared with other programs.
  bool open(const std::string& path, std::size_t recordLength);
  void close() { stream_.close(); }
  bool isOpen() const { return stream_.isOpen(); }
  std::size_t recordLength() const { return recordLength_; }
  // Complete records in the file.
  std::int64_t recordCount() const;
  // Record k into out (out.size() == recordLength); EndOfFile when the file ends
  // before the record does.
  ReadStatus readRecord(std::int64_t k, std::span<std::uint8_t> out);
  const std::string& error() const { return error_.empty() ? stream_.error() : error_; }

 private:
  ByteStream stream_;
  std::size_t recordLength_ = 0;
  std::string error_;
};

class DirectFileWriter {
 public:
  // `made`: as for AtomicFile::begin.
  bool begin(const std::string& path, std::size_t recordLength, bool made = false);
  // Writes record k; a shorter buffer is padded with zero bytes to the full record,
  // a longer one is refused.
  bool writeRecord(std::int64_t k, std::span<const std::uint8_t> bytes);
  bool commit() { return file_.commit(); }
  void discard() { file_.discard(); }
  const std::string& error() const { return error_.empty() ? file_.error() : error_; }
  std::string untouchedState() const { return file_.untouchedState(); }

 private:
  AtomicFile file_;
  std::size_t recordLength_ = 0;
  std::string error_;
};

}  // namespace vexa
