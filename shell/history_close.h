#pragma once

// The history file is written whenever a child window or a dialog closes, just after the close
// returns, so the recent files survive however the program ends (the frame's close ends the run,
// whose exit hook writes it).

namespace vexa {

// GUI thread, once the application exists. Installing again does nothing.
void installHistoryOnClose();

}  // namespace vexa
