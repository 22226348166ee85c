#pragma once

// "MAPS Input Format" (templates 910 without read options, 911 with two, 912 with three)
// and its option callbacks.

#include <string>
#include <vector>

#include "dialogs/records.h"
#include "formats/maps_file.h"

namespace vexa {

inline constexpr int kMapsNoOptions = 910;
inline constexpr int kMapsTwoOptions = 911;
inline constexpr int kMapsThreeOptions = 912;

// The controls a user sets.
inline constexpr int kMapsBias = 1130;          // "Bias Subtraction (where applicable)"
inline constexpr int kMapsBiasFiles = 1502;     // recent bias files
inline constexpr int kMapsOpenDialog = 1131;    // "Use Windows Open File Dialog"
inline constexpr int kMapsSumAndAll = 1132;     // "Read Sum Spectrum and All Exposures"
inline constexpr int kMapsAllExposures = 1133;  // "Read All Individual Exposures"
inline constexpr int kMapsSum = 1134;           // "Read Sum Spectrum"
inline constexpr int kMapsNumber = 1136;        // the exposure number

struct MapsDialogShown {
  int templateId = kMapsNoOptions;
  MapsText TEXT;
  std::string DATAFILE;
  std::string positionLine;  // foil and spectrometer position; empty: no such line
  std::vector<std::string> recentBias;  // newest first
};

struct MapsDialogAnswer {
  int button = 2;
  bool bias = false;
  bool openDialog = false;  // "Use Windows Open File Dialog"
  std::string biasFile;     // the combo box text
  bool sumAndAll = false, allExposures = false, sum = false;
  std::string number;       // the exposure number box
};

MapsDialogAnswer mapsInputDialog(const MapsDialogShown& shown);

// Three options: a click on one unchecks the other two and blanks the number box;
// editing the number unchecks all three.
void SUBMAPS2(DLGREC& dlg, int ID, int CBTYPE);
// Two options: a click on "Read Sum Spectrum" blanks the number box; editing the number
// unchecks it.
void SUBMAPS3(DLGREC& dlg, int ID, int CBTYPE);

}  // namespace vexa
