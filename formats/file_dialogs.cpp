#include "formats/file_dialogs.h"
#include "common/blanks.h"

#include <filesystem>
#include <vector>

#include "common/records.h"

namespace vexa {

namespace {

std::string_view trimBlanks(std::string_view s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

std::string qtPatterns(std::string_view pattern) {
  std::string out;
  while (!pattern.empty()) {
    const auto semi = pattern.find(';');
    const std::string_view one = trimBlanks(pattern.substr(0, semi));
    if (!one.empty()) {
      if (!out.empty()) out += ' ';
      out += one == "*.*" ? std::string_view("*") : one;
    }
    if (semi == std::string_view::npos) break;
    pattern.remove_prefix(semi + 1);
  }
  return out;
}

FileChoice runDialog(bool save) {
  const auto answer = formatsUi().chooseFile(fileDialogRequest(records().filedlg, save));
  FileChoice choice;
  if (!answer) return choice;
  // The dialog's name buffer holds 256 characters with its NUL; a longer path is
  // refused rather than cut into the name of another file.
  if (answer->size() > kMaxDialogPath) {
    formatsUi().message("Open Error", "Sorry, the file name is longer than 255 characters!");
    return choice;
  }
  // A name on disk that is not UTF-8 comes back from the dialog with U+FFFD in place of
  // its bytes: that text names no file, or another one.
  std::error_code missing;
  if (answer->find("\xEF\xBF\xBD") != std::string::npos && !std::filesystem::exists(*answer, missing)) {
    formatsUi().message("Open Error", "Sorry, the file name holds characters that are not text; please rename the file!");
    return choice;
  }
  choice.ISTAT = 0;
  choice.NAME = *answer;
  return choice;
}

}  // namespace

std::string qtFileFilter(std::string_view FDFILTER) {
  std::vector<std::string_view> parts;
  while (!FDFILTER.empty()) {
    const auto nul = FDFILTER.find('\0');
    const std::string_view part = FDFILTER.substr(0, nul);
    if (trimBlanks(part).empty()) break;  // the second NUL ends the list
    parts.push_back(part);
    if (nul == std::string_view::npos) break;
    FDFILTER.remove_prefix(nul + 1);
  }
  std::string out;
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
    if (!out.empty()) out += ";;";
    out += trimBlanks(parts[i]);
    out += " (";
    out += qtPatterns(parts[i + 1]);
    out += ')';
  }
  return out;
}

FileDialogRequest fileDialogRequest(const FILEDLG& request, bool save) {
  FileDialogRequest r;
  r.save = save;
  r.name = std::string(trimRight(request.FDNAME));
  r.dir = std::string(trimRight(request.FDDIR));
  const std::string_view title(request.FDTITLE);
  r.title = std::string(trimRight(title.substr(0, title.find('\0'))));
  r.filter = qtFileFilter(request.FDFILTER);
  return r;
}

FileChoice FILEOPEN() { return runDialog(false); }
FileChoice FILESAVE() { return runDialog(true); }

}  // namespace vexa
