#pragma once

#include <string>
#include <string_view>

#include "dialogs/records.h"

namespace vexa {

// The corename a numbered series is offered for a data file: the name up to the
// dash before the number ("/data/spec-12.dat" -> "/data/spec"); only the file-name
// part is searched, so dotted or dashed directories stay whole.
std::string seriesCoreName(std::string_view DATAFILE);

// Callback of controls 1130 and 1151 of "Input Format Selection": a series and
// several data sets exclude each other.
void SUBCONSEC(DLGREC& dlg, int ID, int CBTYPE);

}  // namespace vexa
