#pragma once

// Reversible smoothing of the shown intensities.

namespace vexa {

struct SMOOTHING {
  bool operator==(const SMOOTHING&) const = default;
  bool SMOOTHED = false;    // the unsmoothed copy exists
  int NSMOOTH = 0;          // requested passes, at least 1 once chosen
  bool SMOOTHCOPY = false;  // the next smoothing works from the existing copy
  int NSMOOTHED = 0;        // passes applied; -1 restore the copy and start again
};

}  // namespace vexa
