#include "formats/setdefdir.h"

#include <filesystem>
#include <system_error>

#include "common/paths.h"

namespace vexa {

void SETDEFDIR(std::string_view PATH) {
  const auto end = PATH.find_last_not_of(' ');
  if (end == std::string_view::npos || end + 1 <= 2) return;
  const PathParts parts = splitPath(PATH.substr(0, end + 1));
  if (parts.directory.empty()) return;
  std::error_code ec;
  std::filesystem::current_path(parts.directory, ec);  // nothing is reported
}

}  // namespace vexa
