#pragma once

// What the typed-settings dialogs share: numbers written into and read from their edit
// boxes, the menus grayed while one is shown, and the two tests of a calibration in force.

#include "dialogs/records.h"

#include <optional>
#include <string_view>

namespace vexa {

// The box's first value; nullopt when it is empty, no number, not finite or does not fit.
std::optional<double> boxReal(DLGREC& dlg, int id);
std::optional<int> boxInt(DLGREC& dlg, int id);
void setBoxNumber(DLGREC& dlg, int id, std::string_view descriptor, double value);

// Shows the dialog modally with the menus grayed; the button that closed it.
int modalGrayed(DLGREC& dlg);

// The typed X range counts any degree but 1 as a calibration; the calibration dialog and
// the binary export count degrees of 2 and more.
bool xRangeCalibrated();
bool calibrationInForce();

}  // namespace vexa
