#pragma once

// Automatic peak search (PEAKFIND) over the fit range of the working data: one pass,
// derivatives averaged over K intervals, every stretch of negative curvature a candidate.
// The peaks found fill the peak table as model -1. What it shows goes through
// PeakFindHooks; unset hooks are recorded, so the search runs headless.

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/records.h"

namespace vexa {

constexpr int kFoundPeaksModel = -1;

// A marker line: column, its upper end and its length, rows counted up from the window bottom.
struct PeakMarker {
  int column = 0;
  int top = 0;
  int length = 0;
};

struct PeakFindHooks {
  std::function<void(const std::vector<PeakMarker>&)> drawMarkers;
  std::function<void()> tooManyPeaks;                            // "Too Many Peaks !"
  std::function<void(int intensity, int width)> noPeaksDialog;   // template 146
  std::function<void()> enableRepeat;                            // "Fit &1/Repeat"

  std::vector<std::string> calls;  // requests made while the matching function is unset
};

// The messages of the search.
inline constexpr const char* kTooManyPeaksCaption = "Too Many Peaks !";
inline constexpr const char* kTooManyPeaksText =
    "Maximum Number (1000) Set. \nPerhaps the minimum intensity level is set too low? ";

struct PeakFindResult {
  int found = 0;
  int rejectedIntensity = 0;
  int rejectedWidth = 0;
};

// P(1) minimum level, P(2) minimum points, P(3) bad-peak parameter, P(4) intervals K,
// P(5) width mode (1 estimate, 0 the common FWHMC); P[0] is P(1).
PeakFindResult PEAKFIND(Records& r, const std::array<double, 5>& P, PeakFindHooks& hooks);

// The marker of each peak in the table, as the search draws it.
std::vector<PeakMarker> peakMarkers(const Records& r);

}  // namespace vexa
