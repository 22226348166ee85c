#pragma once

// The history file is written whenever the frame, a child window or a dialog closes, so the
// recent files survive however the program ends.

namespace vexa {

// GUI thread, once the application exists. Installing again does nothing.
void installHistoryOnClose();

}  // namespace vexa
