#pragma once

// The fixed-layout text formats (1 Zornik, 2 JET, 3 Old BFS, 4 Bochum, 12 Gremlin)
// as the input command runs them: their dialogs on the dialog layer and the session's
// choices kept for the later files of a series.

#include "input/fixed_formats.h"

namespace vexa {

// The format dialogs 125, 126, 134, 136 and 137 and the Old BFS header reader.
FixedFormatDialogs fixedFormatDialogs();

// The Old BFS header layout (PAN or PAO) with its message; the file is left at the
// first data line after the layout.
BfsHeader readBfsHeader(InputLines& src);

// The reader of format IFORM (1, 2, 3, 4 or 12) with the session's choices.
TextReadResult readFixedFormat(int IFORM, InputLines& src, const TextReadContext& ctx,
                               const TextReaderHooks& hooks);

}  // namespace vexa
