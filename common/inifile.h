#pragma once

// Settings of the initialisation file that no other record holds, with the
// built-in defaults that stand when the file is missing or too old.

#include <string>

#include "common/array1.h"

namespace vexa {

struct IniFileSettings {
  bool operator==(const IniFileSettings&) const = default;
  IniFileSettings() {
    INIXCAL(1) = 0.0;
    INIXCAL(2) = 1.0;
    INIXCAL(3) = 0.0;
    INIXCAL(4) = 0.0;
  }

  int DEFPLOTTYPE = 0;              // plot type code given to every set
  std::string POSFMTX = "F13.4";    // positions of formats with real X values
  std::string POSFMTPIX = "F9.3";   // positions of formats with pixel X values
  std::string INTFMTINI = "I8";     // intensities
  int INIEXTPOS = 0;                // extension rule: format position, 0 none
  std::string INIEXT;               // extension rule: extension
  // The calibration and absorption switch as the file gave them.
  int INIXCALDEG = 1;
  Array1<double, 4> INIXCAL;
  bool INIABSORP = false;
};

}  // namespace vexa
