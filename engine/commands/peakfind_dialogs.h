#pragma once

// The dialogs of the automatic peak search on the dialog layer: "Sorry, No Peaks Found"
// with the reject counters, and "Set Automatic Peak Finding Parameters" with its edit
// callback DCB_SETPF.

#include <string>

#include "dialogs/dialog_layer.h"

namespace vexa {

constexpr int kNoPeaksDialog = 146;
constexpr int kPeakFindDialog = 115;
constexpr int kPfIntervals = 1096, kPfLevel = 1098, kPfLevelPick = 1234, kPfBackground = 1237,
              kPfBackgroundPick = 1235, kPfBadPeak = 1100, kPfPoints = 1102, kPfFixedWidth = 1130,
              kPfClearPlot = 1239, kPfTestFit = 1240;

void runNoPeaksDialog(int rejectedIntensity, int rejectedWidth);

// ID 1237 into BCGCONST, ID 1098 into PFPARAM(2), when the text reads as a number.
void DCB_SETPF(DLGREC& dlg, int ID, int CBTYPE);

// What dialog 115 ended with: the button and the texts read back after it.
struct PeakFindAnswer {
  int button = 0;
  std::string intervals, badPeak, points;
  bool fixedWidth = false;
};
// Filled from PFPARAM, BCGCONST and ABSORPTION; shown modally.
PeakFindAnswer runPeakFindDialog();

}  // namespace vexa
