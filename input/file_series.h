#pragma once

// A numbered file series: stepping to the next or previous file (codes 34, 35),
// showing or fitting the file just read (code 7), the open of a series file with its
// dialog "Error opening next file", and the work of the three series menu items.

#include "formats/openinfil.h"

namespace vexa {

void nextFileCommand();      // 34
void previousFileCommand();  // 35
void showSeriesFileCommand();  // 7

// Opens DATAFILE for a series file; on failure asks in "Error opening next file" until
// it opens (true) or the user terminates (false). ask false: no dialog.
bool openSeriesFile(InputUnit& file, bool ask);

// The work of "Get &Next Input File", "Get Previo&us Input File" and "Continue with
// Auto&matic Fits", each run as one command by the shell.
void getNextInputFile();
void getPreviousInputFile();
void continueAutomaticFits();

}  // namespace vexa
