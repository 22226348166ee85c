#include "common/write_seam.h"

#include <algorithm>
#include <cerrno>

namespace vexa {

std::function<std::optional<WriteFault>(std::string_view)>& writeFault() {
  static std::function<std::optional<WriteFault>(std::string_view)> fault;
  return fault;
}

bool writeBytes(std::FILE* file, std::string_view bytes) {
  if (const auto& fault = writeFault()) {
    if (const std::optional<WriteFault> f = fault(bytes)) {
      const std::size_t keep = std::min(f->keep, bytes.size());
      std::fwrite(bytes.data(), 1, keep, file);
      std::fflush(file);
      errno = f->err;
      return false;
    }
  }
  if (bytes.empty()) return true;
  errno = 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
    if (errno == 0) errno = EIO;
    return false;
  }
  return true;
}

}  // namespace vexa
