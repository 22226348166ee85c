#pragma once

// Every write of a result file (log, export, any whole-file write) passes here, so that a
// test can make one fail part-way: the tests run as root, where permissions cannot.

#include <cstddef>
#include <cstdio>
#include <functional>
#include <optional>
#include <string_view>

namespace vexa {

// A write that fails after `keep` of its bytes reached the file, with errno `err`.
struct WriteFault {
  std::size_t keep = 0;
  int err = 5;  // EIO
};

// Asked before each write with the bytes about to go; nullopt lets the write go ahead.
std::function<std::optional<WriteFault>(std::string_view bytes)>& writeFault();

// Writes all of `bytes` to `file`; false with errno set when it could not.
bool writeBytes(std::FILE* file, std::string_view bytes);

}  // namespace vexa
