#pragma once

// Paths use "/". The program directory is the executable's directory; names of
// output files are derived from the data file's name by its extension.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vexa {

// The executable's directory, ending with "/" (the history and initialisation
// files lie there).
const std::string& programDir();
// Tests point the program at a directory of their own; "" goes back to the
// executable's directory. A missing final "/" is added.
void setProgramDir(std::string dir);

struct PathParts {
  std::string directory;  // up to and including the last "/", or empty
  std::string name;       // the file name without its extension
  std::string extension;  // after the file name's last ".", without it; empty when none
};

// The extension is sought in the file name only, so a "." in a directory name is
// never taken for one.
PathParts splitPath(std::string_view path);

// The path with its extension replaced: "run.spe" -> "run.peak"; a name without
// an extension gets one ("run" -> "run.peak"). Trailing blanks are dropped first.
std::string withExtension(std::string_view path, std::string_view extension);

// `name` with the working directory in front when it is relative ("." steps dropped, ".."
// kept: through a link it leads elsewhere than a cut would); as given when it is absolute or
// the working directory is unknown. The program moves its working directory, so a name kept
// for later is kept in this form.
std::string absoluteName(std::string_view name);
// The name kept for later: its absolute form when that is at most `limit` characters,
// else `name` as given.
std::string keptName(std::string_view name, std::size_t limit);

// Makes `dir` the working directory; nullopt on success, else the reason.
std::optional<std::string> changeDirectory(const std::string& dir);

// Size in bytes of the file `path`, nullopt when it cannot be found.
std::optional<std::int64_t> fileSize(const std::string& path);

}  // namespace vexa
