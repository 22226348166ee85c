#include "input/ini_file.h"
#include "common/blanks.h"

#include "common/edit_format.h"
#include "common/file_open.h"
#include "common/free_read.h"
#include "common/records.h"
#include "common/sp.h"
#include "common/text_code.h"
#include "input/format_table.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <regex>
#include <system_error>

namespace vexa {

namespace {

constexpr std::size_t kRecordLength = 256;
constexpr int kMaxRecords = 5000;
constexpr std::size_t kNameLength = 40;
constexpr std::size_t kWordLength = 10;
constexpr std::size_t kResultFormatLength = 20;  // "(" position "," intensity ")"

const char* const kReadCaption = "Error Reading Data in the Vexa.ini File";
const char* const kFormatCaption = "Error reading input format descriptions";

std::string i4(int v) { return editWrite("I4", std::int64_t{v}); }

IniMessage dataLineMessage(int line) {
  return {IniMessage::Kind::Box,
          "Error reading the Vexa.ini file line" + i4(line) +
              "\rInternal defaults will be used for some parameters",
          kReadCaption};
}

std::string upper(std::string_view s) {
  std::string u(s);
  for (auto& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}

// A scale factor in the position descriptor would carry over to the intensity.
bool hasScaleFactor(std::string_view word) {
  static const std::regex re(R"(\dP)");
  return std::regex_search(upper(word), re);
}

// A result-format word: at most 10 characters and a format the writer accepts.
bool formatWordUsable(const std::string& w) {
  return w.size() <= kWordLength && !editFormatError(w, kWordLength);
}

struct Reader {
  IniSettings& s;

  // A data line applies whole or not at all (only line 8's copies take a partial read);
  // false: unreadable, or a value that would break its user (a zero start width, a format the
  // writer cannot write).
  bool dataLine(int n, const std::string& line) {
    if (line.size() > kRecordLength) return false;
    switch (n) {
      case 3: return extensionRule(line);
      case 4: {
        int v = 0;
        if (!readList(line, v).ok()) return false;
        s.DEFPLOTTYPE = (v >= 1 && v <= 15) ? v - 1 : 0;
        return true;
      }
      case 5: {
        std::array<double, 5> p{};
        // The peak search raises intervals and minimum points below 1 to 1 itself.
        if (!readList(line, std::span<double>(p)).ok()) return false;
        s.PFPARAM = p;
        return true;
      }
      case 6: {
        int v = 0;
        if (!readList(line, v).ok() || v < 1) return false;
        s.FWHMCH = v;
        return true;
      }
      case 7: {
        std::string w;
        if (!readList(line, w).ok()) return false;
        const std::string head = w.substr(0, 3);
        s.ABSORPTION = head == "Yes" || head == "YES" || head == "yes";
        if (s.ABSORPTION) {
          s.yminAutomatic = true;
          s.INIABSORP = true;
        }
        return true;
      }
      case 8: {
        // The copies take the values as far as they read; the calibration only a whole line.
        const bool whole = readList(line, s.INIXCALDEG, s.INIXCAL[0], s.INIXCAL[1], s.INIXCAL[2],
                                    s.INIXCAL[3]).ok();
        if (!whole) return false;
        s.XCALDEG = s.INIXCALDEG;
        s.XCAL = s.INIXCAL;
        return true;
      }
      case 9: {
        int unused = 0;
        return readList(line, unused).ok();
      }
      case 10: {
        std::string x, pix;
        if (!readList(line, x, pix).ok()) return false;
        for (const std::string& w : {x, pix})
          if (!formatWordUsable(w) || hasScaleFactor(w)) return false;
        s.POSFMTX = x;
        s.POSFMTPIX = pix;
        return true;
      }
      case 11: {
        std::string w;
        if (!readList(line, w).ok()) return false;
        const std::size_t pos = std::max(s.POSFMTX.size(), s.POSFMTPIX.size());
        if (!formatWordUsable(w) || pos + w.size() + 3 > kResultFormatLength) return false;
        s.INTFMTINI = w;
        return true;
      }
      default: return true;
    }
  }

  bool extensionRule(const std::string& line) {
    if (!line.empty() && line[0] == '0') return true;
    int pos = 0;
    std::string ext;
    // A position outside 1..14 names no format: the rule then never applies.
    if (!readFormatted("(I12,A10)", line, pos, ext).ok()) return false;
    s.INIEXTPOS = pos;
    s.INIEXT = trimRight(ext);
    return true;
  }
};

}  // namespace

IniSettings builtinIniSettings() {
  IniSettings s;
  for (int pos = 1; pos <= kFormatCount; ++pos) {
    s.FMTNAME.emplace_back(formatByPosition(pos)->name);
    s.FMTPOS.push_back(pos);
  }
  s.NFMT = kFormatCount;
  return s;
}

IniResult parseIniLines(std::span<const std::string> lines) {
  IniResult r;
  r.settings = builtinIniSettings();
  Reader reader{r.settings};
  std::size_t next = 0;
  int records = 0;
  int dataLine = 0;
  while (dataLine < 11 && next < lines.size() && records < kMaxRecords) {
    const std::string& line = lines[next++];
    ++records;
    if (!line.empty() && line[0] == '%') continue;
    ++dataLine;
    if (dataLine == 1) {
      double version = 0.0;
      if (line.size() > kRecordLength || !readList(line, version).ok()) {
        r.messages.push_back(dataLineMessage(1));
        break;
      }
      if (version < sp(9.99999f)) {
        r.messages.push_back({IniMessage::Kind::Box,
                              "Please update the Vexa.ini file to version 10.0 or higher.\r"
                              "Internal defaults will be used for all parameters",
                              "Old Version of Vexa.ini File"});
        break;
      }
      continue;
    }
    if (dataLine == 2) {
      // The 14 format lines come as one block; a broken block keeps the formats read before it.
      std::vector<std::string> names;
      std::vector<int> positions;
      bool broken = false;
      for (int k = 1; k <= kFormatCount && !broken; ++k) {
        if (k > 1) {
          if (next >= lines.size()) {
            r.messages.push_back({IniMessage::Kind::Box,
                                  "Error reading the Vexa.ini file, format #" + i4(k) +
                                      "\rInternal defaults will be used for some parameters",
                                  kReadCaption});
            broken = true;
            break;
          }
          if (!lines[next].empty() && lines[next][0] == '%') {
            r.messages.push_back(
                {IniMessage::Kind::Box, "Found comment line when expecting format", kFormatCaption});
            r.messages.push_back(dataLineMessage(2));
            broken = true;
            break;
          }
        }
        std::string record = k == 1 ? line : lines[next++];
        record.resize(std::max<std::size_t>(record.size(), 4), ' ');
        const std::string_view head = std::string_view(record).substr(0, 4);
        if (head == "YES " || head == "yes ") {
          std::string name(trimRight(std::string_view(record).substr(4, kRecordLength - 4)));
          name.resize(wholeCharacters(name, kNameLength));
          names.push_back(name);
          positions.push_back(k);
        }
      }
      r.settings.NFMT = static_cast<int>(names.size());
      r.settings.FMTNAME = std::move(names);
      r.settings.FMTPOS = std::move(positions);
      if (broken) break;
      if (r.settings.NFMT == 0) {
        r.messages.push_back({IniMessage::Kind::Box, "No input format activated!", kFormatCaption});
        r.stop = true;
        return r;
      }
      continue;
    }
    if (!reader.dataLine(dataLine, line)) {
      r.messages.push_back(dataLineMessage(dataLine + 13));
      break;
    }
  }
  return r;
}

std::optional<std::filesystem::path> findIniFile(const std::filesystem::path& dir) {
  namespace fs = std::filesystem;
  const std::string wanted = "VEXA.INI";
  std::error_code ec;
  if (fs::exists(dir / wanted, ec)) return dir / wanted;
  std::vector<std::string> matches;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (upper(name) == wanted) matches.push_back(name);
  }
  if (matches.empty()) return std::nullopt;
  std::sort(matches.begin(), matches.end());
  return dir / matches.front();
}

IniResult loadIniFile(const std::filesystem::path& dir) {
  auto missing = [] {
    IniResult r;
    r.settings = builtinIniSettings();
    r.messages.push_back({IniMessage::Kind::Box,
                          "Sorry, cannot find the Vexa.ini file  Default Values Will Be Used",
                          "Missing essential files, please see Vexa.doc"});
    return r;
  };
  auto cantOpen = [](int err) {
    IniResult r;
    r.settings = builtinIniSettings();
    r.messages.push_back(
        {IniMessage::Kind::CantOpenDialog, "Error number: " + editWrite("I5", std::int64_t{err}), ""});
    return r;
  };
  const auto path = findIniFile(dir);
  if (!path) return missing();
  std::error_code ec;
  if (std::filesystem::is_directory(*path, ec)) return cantOpen(EISDIR);
  errno = 0;
  OpenResult opened = openFile(path->string(), OpenMode::MustExist);
  const int openErr = errno;
  if (opened.status == OpenStatus::NotFound) return missing();
  if (!opened.file) return cantOpen(openErr ? openErr : EIO);
  std::string text;
  char buf[4096];
  std::size_t got;
  while ((got = std::fread(buf, 1, sizeof buf, opened.file)) > 0) text.append(buf, got);
  const bool failed = std::ferror(opened.file) != 0;
  const int err = errno;
  std::fclose(opened.file);
  if (failed) return cantOpen(err ? err : EIO);
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(std::move(line));
    start = end + 1;
  }
  return parseIniLines(lines);
}

DefaultInputFormat defaultInputFormat(std::string_view datafile, const IniSettings& s) {
  DefaultInputFormat d;
  const std::string name(trimRight(datafile));
  if (name.size() <= 5) return d;
  const std::size_t slash = name.find_last_of('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = name.find_last_of('.');
  const std::string ext = dot == std::string::npos || dot < base ? "" : upper(name.substr(dot + 1));
  if (s.INIEXTPOS >= 1 && s.INIEXTPOS <= kFormatCount) {
    std::string_view rule = s.INIEXT;
    const auto first = rule.find_first_not_of(" .");
    rule = first == std::string_view::npos ? std::string_view() : rule.substr(first);
    if (upper(trimRight(rule)) == ext) {
      d.IFORM = formatByPosition(s.INIEXTPOS)->code;
      return d;
    }
  }
  static constexpr std::pair<std::string_view, int> kTable[] = {
      {"MPS", 8}, {"SPE", 9},   {"ZOR", 1},   {"DAT", 5},  {"TBL", 5},   {"ZEE", 10},
      {"BMP", 13}, {"CSV", 14}, {"DATA", 5}, {"FITS", 11}, {"VXBIN", 6}, {"VXCOL", 14}};
  for (const auto& [e, code] : kTable)
    if (ext == e) {
      d.IFORM = code;
      d.resetMapsMode = code == 8;
      return d;
    }
  return d;
}

}  // namespace vexa

namespace vexa {

void applyIniSettings(const IniSettings& s, Records& r) {
  r.fmtnames = FMTNAMES();
  for (int k = 1; k <= r.fmtnames.FMTNAME.size(); ++k) r.fmtnames.FMTNAME(k).clear();
  for (int k = 1; k <= s.NFMT; ++k) {
    r.fmtnames.FMTNAME(k) = s.FMTNAME[static_cast<std::size_t>(k - 1)];
    r.fmtnames.FMTPOS(k) = s.FMTPOS[static_cast<std::size_t>(k - 1)];
  }
  r.fmtnames.NFMT = s.NFMT;
  for (int k = 1; k <= 5; ++k) r.fitcontrol.PFPARAM(k) = s.PFPARAM[static_cast<std::size_t>(k - 1)];
  r.fitcontrol.FWHMCH = s.FWHMCH;
  r.absorption.ABSORPTION = s.ABSORPTION;
  if (s.yminAutomatic) r.plotscale.YMINREQ = -9.0;
  r.xcal.XCALDEG = s.XCALDEG;
  for (int k = 1; k <= 4; ++k) {
    r.xcal.XCAL(k) = s.XCAL[static_cast<std::size_t>(k - 1)];
    r.inifile.INIXCAL(k) = s.INIXCAL[static_cast<std::size_t>(k - 1)];
  }
  r.plottypes.ISYMSIZE = s.ISYMSIZE;
  r.plottypes.IPLOTTYPE(1) = s.DEFPLOTTYPE;
  r.inifile.DEFPLOTTYPE = s.DEFPLOTTYPE;
  r.inifile.POSFMTX = s.POSFMTX;
  r.inifile.POSFMTPIX = s.POSFMTPIX;
  r.inifile.INTFMTINI = s.INTFMTINI;
  r.inifile.INIEXTPOS = s.INIEXTPOS;
  r.inifile.INIEXT = s.INIEXT;
  r.inifile.INIXCALDEG = s.INIXCALDEG;
  r.inifile.INIABSORP = s.INIABSORP;
}

}  // namespace vexa
