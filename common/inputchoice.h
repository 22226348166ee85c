#pragma once

// What the current or next input is, and how the last one ended.

#include <string>

namespace vexa {

struct InputChoice {
  bool operator==(const InputChoice&) const = default;
  static constexpr int kPathLength = 256;

  std::string DATAFILE;  // path of the current input file
  std::string PROGDIR;   // program directory, ending with "/"
  std::string DATANAME;  // title of the graphics window; "**MULTI**" for several sets
  int IFORM = 0;         // format code 1..14 of the current input
  bool CMDLINEFILE = false;  // a data file came on the command line
  bool NEWDATA = false;      // the last read abandoned its input
  bool NEWCANCEL = false;    // the user cancelled the end-of-session dialogs
};

}  // namespace vexa
