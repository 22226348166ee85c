#pragma once

// The steps of the input command around the readers, for the set store and the
// file series to reuse.

#include "input/text_reader.h"

namespace vexa {

// Frees what an abandoned input leaves (the working set, a half-read multiple
// input, the series menus of a failed first file) and sets NEWDATA.
void abandonInput();
// "Error Reading Input Data" for the line counter; CMDLINEFILE and DLGSKIP cleared.
void readErrorStep(int lineCounter);
// The reader's points become the working data set.
bool commitReadData(TextReadResult& result);
// Absorption detection, order test and sort, the recent-file entry, the set store;
// true when the next file of a multiple input is to be read.
bool finishInput();

}  // namespace vexa
