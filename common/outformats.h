#pragma once

// Run-time formats of a peak's position and intensity for the three classes of
// the plot maximum, and whether areas replace heights.

#include <string>

namespace vexa {

struct OUTFORMATS {
  bool operator==(const OUTFORMATS&) const = default;
  static constexpr int kFormatLength = 20;

  std::string OUTFMT;    // "(" position "," intensity ")": middle class
  std::string OUTFMTF;   // "(" position ",F10.6)": small class
  std::string OUTFMTE;   // "(" position ",1PE11.3)": extreme class
  bool INTFMTI = false;  // the intensity descriptor is an integer one
  int AREAMODE = 0;      // 1 areas instead of heights
};

}  // namespace vexa
