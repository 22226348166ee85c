#pragma once

// Reference lines of a peak file and the X calibration fitted through them: the
// reader (an "R" in column 55, the true value and an optional uncertainty in
// columns 56-80), the fit of a degree button with its result texts, and the
// calibrated copy of the peak file.

#include <optional>
#include <string>
#include <vector>

#include "common/array1.h"
#include "common/polyfit.h"
#include "common/xcal.h"

namespace vexa {

constexpr int kMaxRefLines = 100;
constexpr int kPeakFileLineLength = 80;
constexpr int kPeakFileMaxLines = 10000;

struct REFLINES {
  Array1<double, kMaxRefLines> REFMEAS;  // measured position, stored X units
  Array1<double, kMaxRefLines> REFVAL;   // true value
  Array1<double, kMaxRefLines> REFWT;    // 1/u^2, or 1 without an uncertainty
  int NREF = 0;
  int REFDEG = 1;  // degree of the last fit of a degree button
};

// The lines of a peak file as read: at most 10000, each cut to 80 characters.
struct PeakFileText {
  std::vector<std::string> lines;
  std::string error;  // non-empty when the file could not be opened or read
};
PeakFileText readPeakFile(const std::string& path);

struct RefReadResult {
  enum class Status { Ok, NoReference, OneReference, TooMany, LineError };
  Status status = Status::Ok;
  int nref = 0;       // reference lines counted
  int nlines = 0;     // lines read
  int errorLine = 0;  // LineError: the line's number, from 1
};

// Both passes over the lines: counts the reference lines and, for 2..100 of them,
// reads them into `ref`. A line whose measured position or true value cannot be
// read, or whose uncertainty is 0, is in error.
RefReadResult readReferenceLines(const std::vector<std::string>& lines, REFLINES& ref);

// Static text 1120 of the calibration dialog.
std::string referenceCountText(int nref, int nlines);
// Text of the "Error Reading Input Data" dialog for a line in error.
std::string readErrorText(int line);

// Degree buttons "1", "2", "3" of the calibration dialog.
constexpr int kCalButton1 = 1260, kCalButton2 = 1261, kCalButton3 = 1262;

// Results shown in controls 1263, 1047, 1049, 1264 and 1265.
struct CalFitTexts {
  std::string chi2, a, b, c, d;
};

// Fits the degree of button `id` (1261: 2, 1262: 3, else 1) through the reference
// lines into `pf`; nullopt (REFDEG and `pf` unchanged) when the lines do not
// determine a polynomial of that degree.
std::optional<CalFitTexts> SUBLSQBUTT(REFLINES& ref, POLYFIT& pf, int id);

// The last fit becomes the X calibration.
void applyCalibration(XCalibration& xcal, const POLYFIT& pf, int REFDEG);

// The calibrated peak list: one line per non-blank line, the calibrated first
// number followed by the line from the blank after it to column 54. A line whose
// first word is not a number is copied unchanged.
std::string calibratedPeakList(const std::vector<std::string>& lines, const POLYFIT& pf, int REFDEG);

}  // namespace vexa
