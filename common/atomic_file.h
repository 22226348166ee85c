#pragma once

// Files are written whole or not at all: the bytes go to a temporary file beside
// the target, which replaces the target only after a checked flush and close.
// A failed or abandoned write leaves no temporary file and the old target intact.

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

  // Creates the temporary file; false (with error()) when the directory refuses it.
  bool begin(const std::string& target);
  bool write(std::span<const std::uint8_t> bytes);
  bool write(std::string_view text);
  bool seek(std::int64_t offset);  // from the start; later writes go there
  // Flushes, closes and renames over the target.
  bool commit();
  void discard();

  bool isOpen() const { return file_ != nullptr; }
  const std::string& target() const { return target_; }
  // Names the target and the reason of the first failure.
  const std::string& error() const { return error_; }

 private:
  bool fail(const char* what, int err);

  std::FILE* file_ = nullptr;
  std::string target_;
  std::string temp_;
  std::string error_;
};

// Writes `content` as the whole new content of `path`; nullopt on success,
// otherwise a message naming the path and the reason.
std::optional<std::string> writeFileAtomically(const std::string& path, std::string_view content);

}  // namespace vexa
