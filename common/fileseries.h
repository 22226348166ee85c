#pragma once

// A numbered file series (core-number.ext) and its automatic fits.

#include <cstddef>
#include <string>

namespace vexa {

struct FILESERIES {
  bool operator==(const FILESERIES&) const = default;
  static constexpr std::size_t kExtLength = 10;  // bytes of FSEXT
  std::string FSCORE;  // core name, directory included
  int FILENUM = 0;     // number of the current file
  int FSMODE = -1;     // -1 single file, 0 first file, n > 0 steps taken
  int AUTOFIT = 0;     // 1 running, -1 stopped by a failed fit, 0 off
  int AUTOMENU = 2000; // 2000 "Continue with Auto&matic Fits" grayed, 3000 enabled
  int FSLAST = 0;      // last file number of the automatic run
  std::string FSEXT;   // extension without the dot, at most kExtLength bytes
  bool FSFAIL = false; // the step just attempted failed
  int FSINCR = 1;      // increment between file numbers
  bool FSZEROS = false;  // numbers with leading zeros (MAPS series)
  int NAUTOFIT = 3;      // unattended fits last asked for; kept for the whole run
};

}  // namespace vexa
