#include "common/paths.h"
#include "common/blanks.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

#include "common/file_open.h"

namespace vexa {

namespace {

std::string withSlash(std::string dir) {
  if (!dir.empty() && dir.back() != '/') dir.push_back('/');
  return dir;
}

std::string executableDir() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec || !exe.has_parent_path()) return "./";
  return withSlash(exe.parent_path().string());
}

std::string& programDirOverride() {
  static std::string dir;
  return dir;
}

}  // namespace

const std::string& programDir() {
  static const std::string exeDir = executableDir();
  const std::string& o = programDirOverride();
  return o.empty() ? exeDir : o;
}

void setProgramDir(std::string dir) { programDirOverride() = withSlash(std::move(dir)); }

PathParts splitPath(std::string_view path) {
  PathParts p;
  const std::size_t slash = path.rfind('/');
  std::string_view file = path;
  if (slash != std::string_view::npos) {
    p.directory = std::string(path.substr(0, slash + 1));
    file = path.substr(slash + 1);
  }
  const std::size_t dot = file.rfind('.');
  if (dot == std::string_view::npos) {
    p.name = std::string(file);
  } else {
    p.name = std::string(file.substr(0, dot));
    p.extension = std::string(file.substr(dot + 1));
  }
  return p;
}

std::string withExtension(std::string_view path, std::string_view extension) {
  path = trimRight(path);
  const std::size_t slash = path.rfind('/');
  const std::size_t dot = path.rfind('.');
  const bool hasDot = dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash);
  std::string out(hasDot ? path.substr(0, dot + 1) : path);
  if (!hasDot) out.push_back('.');
  out.append(extension);
  return out;
}

std::string absoluteName(std::string_view name) {
  if (name.empty() || name.front() == '/') return std::string(name);
  std::error_code ec;
  std::string out = std::filesystem::current_path(ec).string();
  if (ec || out.empty()) return std::string(name);
  if (out.back() == '/') out.pop_back();
  std::size_t at = 0;
  while (at <= name.size()) {
    std::size_t end = name.find('/', at);
    if (end == std::string_view::npos) end = name.size();
    const std::string_view step = name.substr(at, end - at);
    if (!step.empty() && step != ".") {
      out += '/';
      out += step;
    }
    at = end + 1;
  }
  return out;
}

std::string keptName(std::string_view name, std::size_t limit) {
  std::string whole = absoluteName(name);
  return whole.size() <= limit ? whole : std::string(name);
}

std::optional<std::string> changeDirectory(const std::string& dir) {
  if (::chdir(dir.c_str()) == 0) return std::nullopt;
  return fileErrorText("Cannot change to", dir, errno);
}

std::optional<std::int64_t> fileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return static_cast<std::int64_t>(st.st_size);
}

}  // namespace vexa
