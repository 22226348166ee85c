#pragma once

// VEXA.INI: the settings it can change, their built-in defaults, and the messages of
// reading it. parseIniLines is the whole reading logic on lines of text; the session
// command shows `messages` in order ('\r' is a line break), applies `settings` and stops
// the program when `stop` is set.

#include <array>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/sp.h"

namespace vexa {

struct IniSettings {
  std::vector<std::string> FMTNAME;  // display names of the active formats, 40 characters at most
  std::vector<int> FMTPOS;           // their format positions 1..14
  int NFMT = 0;
  std::array<double, 5> PFPARAM{1.0, 10.0, sp(0.1f), 4.0, 0.0};
  int FWHMCH = 4;
  bool ABSORPTION = false;
  bool yminAutomatic = false;  // YMINREQ := -9.0, set with the absorption switch
  int XCALDEG = 1;
  std::array<double, 4> XCAL{0.0, 1.0, 0.0, 0.0};
  int ISYMSIZE = 3;
  int DEFPLOTTYPE = 0;  // also IPLOTTYPE(1)
  std::string POSFMTX = "F13.4";
  std::string POSFMTPIX = "F9.3";
  std::string INTFMTINI = "I8";
  int INIEXTPOS = 0;
  std::string INIEXT;  // columns 13-22 of the rule line, as written
  int INIXCALDEG = 1;
  std::array<double, 4> INIXCAL{0.0, 1.0, 0.0, 0.0};
  bool INIABSORP = false;

  bool operator==(const IniSettings&) const = default;
};

// The built-in defaults: all 14 formats active in position order.
IniSettings builtinIniSettings();

struct IniMessage {
  enum class Kind { Box, CantOpenDialog };
  Kind kind = Kind::Box;
  std::string text;     // for CantOpenDialog: the second line of the dialog
  std::string caption;  // empty for CantOpenDialog

  bool operator==(const IniMessage&) const = default;
};

struct IniResult {
  IniSettings settings;
  std::vector<IniMessage> messages;
  bool stop = false;  // no input format activated: the program ends (history not written)
};

IniResult parseIniLines(std::span<const std::string> lines);

// "VEXA.INI" in `dir`: that exact name, else the first name equal to it without
// regard to case in sorted order.
std::optional<std::filesystem::path> findIniFile(const std::filesystem::path& dir);

// Reads the file of `dir` (missing or unopenable: its message and the defaults).
IniResult loadIniFile(const std::filesystem::path& dir);

// Format code of the default input file: the rule of the file's extension, then the
// built-in extension table; names of 5 characters or fewer keep code 5.
struct DefaultInputFormat {
  int IFORM = 5;
  bool resetMapsMode = false;  // ".mps" by the built-in table
};
DefaultInputFormat defaultInputFormat(std::string_view datafile, const IniSettings& s);

struct Records;

// Puts the settings into the shared records (FMTNAMES, FITCONTROL, ABSORPTION, YMINREQ,
// XCAL, ISYMSIZE, IPLOTTYPE(1) and the initialisation-file record).
void applyIniSettings(const IniSettings& s, Records& r);

}  // namespace vexa
