#include "common/direct_file.h"

#include <vector>

namespace vexa {

bool DirectFileReader::open(const std::string& path, std::size_t recordLength) {
  error_.clear();
  recordLength_ = recordLength;
  if (recordLength == 0) {
    error_ = "Cannot open " + path + ": record length 0";
    return false;
  }
  return stream_.open(path);
}

std::int64_t DirectFileReader::recordCount() const {
  const std::int64_t size = stream_.size();
  return size < 0 ? 0 : size / static_cast<std::int64_t>(recordLength_);
}

ReadStatus DirectFileReader::readRecord(std::int64_t k, std::span<std::uint8_t> out) {
  error_.clear();
  if (k < 1 || out.size() != recordLength_) {
    error_ = "Cannot read record " + std::to_string(k) + " of " + stream_.path();
    return ReadStatus::Error;
  }
  if (!stream_.seek((k - 1) * static_cast<std::int64_t>(recordLength_))) return ReadStatus::Error;
  return stream_.readBytes(out);
}

bool DirectFileWriter::begin(const std::string& path, std::size_t recordLength, bool made) {
  error_.clear();
  recordLength_ = recordLength;
  if (recordLength == 0) {
    error_ = "Cannot write " + path + ": record length 0";
    return false;
  }
  return file_.begin(path, made);
}

bool DirectFileWriter::writeRecord(std::int64_t k, std::span<const std::uint8_t> bytes) {
  if (k < 1 || bytes.size() > recordLength_) {
    error_ = "Cannot write record " + std::to_string(k) + " of " + file_.target();
    file_.discard();
    return false;
  }
  if (!file_.seek((k - 1) * static_cast<std::int64_t>(recordLength_)) || !file_.write(bytes)) {
    return false;
  }
  if (bytes.size() < recordLength_) {
    const std::vector<std::uint8_t> pad(recordLength_ - bytes.size(), 0);
    return file_.write(pad);
  }
  return true;
}

}  // namespace vexa
