#pragma once

// The text of the log file: its two headers, the fit type code, and the block of one logged
// fit (one record per peak of a single file, or the records of one file of a series). Free of
// windows and files: W2LOGFILE writes what these make.

#include <string>
#include <vector>

#include "common/records.h"

namespace vexa {

// LOGTYPE of fit model IMODEL; four blanks for a model outside the table.
std::string LOGTYPE(int IMODEL, bool areas);
// LOGSETLABEL: "SET " and the active set in I1 while all sets are shown, else blanks.
std::string LOGSETLABEL(const SETSTATE& sets);

// The six header records: the single-file header while FSMODE < 0, else the series header.
std::vector<std::string> logHeader(const Records& r);

// The records of the fit in the peak table. The first peak's widths are copied into the
// common widths on the way, and stay there.
std::vector<std::string> logBlock(Records& r, double FITCHI2);

}  // namespace vexa
