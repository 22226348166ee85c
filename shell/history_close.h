#pragma once

// The history file is written whenever the frame, a child window or a dialog closes, so the
// recent files survive however the program ends.

#include <mutex>

namespace vexa {

// GUI thread, once the application exists. Installing again does nothing.
void installHistoryOnClose();

// Held while the history lists are written out; whoever changes them from another thread
// takes it too.
std::mutex& historyMutex();

}  // namespace vexa
