#pragma once

#include <string>

namespace vexa {

// The peak-list file in use.
struct PEAKFILESTATE {
  bool operator==(const PEAKFILESTATE&) const = default;
  std::string PEAKFILE;       // at most 256 characters
  bool PEAKFILEOPEN = false;  // a peak file has been chosen
  // The peak list written in this session, empty when none: a file chosen only to be read
  // (a calibration's) is not one.
  std::string PEAKWRITTEN;
};

}  // namespace vexa
