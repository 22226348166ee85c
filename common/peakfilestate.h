#pragma once

#include <string>

namespace vexa {

// The peak-list file in use.
struct PEAKFILESTATE {
  bool operator==(const PEAKFILESTATE&) const = default;
  std::string PEAKFILE;       // at most 256 characters
  bool PEAKFILEOPEN = false;  // a peak file has been chosen
};

}  // namespace vexa
