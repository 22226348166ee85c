#pragma once

// The log file of fit results.

#include <string>

namespace vexa {

struct LOGSTATE {
  bool operator==(const LOGSTATE&) const = default;
  bool LOGON = false;       // every fit is logged
  bool LOGOPEN = false;     // the log file is open and has its header
  std::string LOGNAME;      // at most 256 characters
  bool LOGWRITTEN = false;  // results were written since the last reset
  double MAPSFOIL = 0.0;    // foil position in mm of the last MAPS file
};

}  // namespace vexa
