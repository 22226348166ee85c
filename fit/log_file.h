#pragma once

// The log file: opened on the first logged fit, appended to after each, closed when new
// data come or the program ends. Every header and block reaches the disk whole or not at all.

#include "formats/openutfil.h"

namespace vexa {

// MODE 0 after a fit while logging is on, 1 on request from the "Total Fit Result" window;
// MODE only changes what a cancelled choice or a failed write does to LOGON.
void W2LOGFILE(int MODE);

// Closes the log file; the only place where LOGOPEN turns false.
void closeLogFile();

// Writes the header of the log OPENUTFIL has just opened: appended, or replacing the old log
// only once it is written whole. False (reported, nothing left open) when it could not be
// written.
bool startLog(OpenedLog opened, int MODE);

}  // namespace vexa
