#pragma once

// Files are written whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only after a checked flush and close.
// A failed or abandoned write leaves no temporary file and the old target intact.
// A file the user has stays theirs: a link is followed to the file it names, whose
// permission bits (and owner and group where the process may set them) the new file
// keeps, and a file the user may not write is refused. When the folder forbids the
// temporary file but the file itself may be written, the whole content is gathered
// first and then written over the file in place.

#include <cstdint>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace vexa {

class AtomicFile {
 public:
  AtomicFile() = default;
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;
  ~AtomicFile();  // discards an uncommitted write

  // Creates the temporary file; false (with error()) when the target or its folder
  // refuses the write.
  bool begin(const std::string& target);
  bool write(std::span<const std::uint8_t> bytes);
  bool write(std::string_view text);
  bool seek(std::int64_t offset);  // from the start; later writes go there
  // Flushes, closes and renames over the target (or writes it in place).
  bool commit();
  void discard();

  bool isOpen() const { return file_ != nullptr; }
  const std::string& target() const { return target_; }

  // Names the target and the reason of the first failure.
  const std::string& error() const { return error_; }

 private:
  bool fail(const char* what, int err);
  bool beginInPlace(int targetFd);
  bool commitInPlace();

  std::FILE* file_ = nullptr;
  std::string target_;
  std::string path_;  // the file the target's links name
  std::string temp_;
  std::string error_;
  // In place: the content gathers in memory, then goes over the target's descriptor.
  int inPlaceFd_ = -1;
  char* buffer_ = nullptr;
  std::size_t bufferSize_ = 0;
};

// Writes `content` as the whole new content of `path`; nullopt on success,
// otherwise a message naming the path and the reason.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace vexa
