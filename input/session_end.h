#pragma once

// The end of the work on the current data: code 8 before new data are read, code 9 to quit,
// and what a close of the frame does instead of code 9.

namespace vexa {

void endOfSession();  // 8: NEWCANCEL when the user cancels
void quitCommand();   // 9: returns only when the user cancels

// The exit hook of a frame closed by other means than Quit: the open log is closed and the
// history written, unless Quit has done it already.
void installSessionEndHooks();
// The history written by a quit just before the stop; the exit hook then leaves it alone.
void writeHistoryOnQuit();
// Tests: the next exit writes the history again.
void resetSessionEnd();

}  // namespace vexa
