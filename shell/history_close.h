#pragma once

// The history file is written whenever a window is closed (the frame, a child window, a dialog by
// its close box or Alt+F4), just after the close returns, so the recent files survive however the
// program ends (the frame's close ends the run, whose exit hook writes it). A popup menu or a
// tooltip going away, or a dialog or message box ended by one of its buttons, writes nothing.

namespace vexa {

// GUI thread, once the application exists. Installing again does nothing.
void installHistoryOnClose();

}  // namespace vexa
