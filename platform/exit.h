#pragma once

// Ending the program. A stop from any thread closes the frame without asking; a close by the
// user may be vetoed by the close guard. Either way the exit hooks run once and every wait of
// the runtime (mouse waits, sleeps, held workers) returns so that threads can finish.

#include <functional>

namespace vexa {

void addExitHook(std::function<void()> hook);
// The guard answers whether the user may close the frame now; a stop from the program is
// never put to it. An empty function removes it.
void setCloseGuard(std::function<bool()> mayClose);

void stopProgram();
bool shuttingDown();

// Thrown by a command after it has stopped the program, so that nothing after the stop runs: it
// unwinds to the command executor, a worker's start or a GUI task, which end quietly. Not a
// std::exception, so that no ordinary error handler takes it for one.
struct ProgramStop {};

// Sleeps on the calling thread; returns false at once when the program is stopping.
bool sleepMs(int ms);

// After the event loop has ended: stops the executor and the GUI task queue, joins workers.
void shutdownRuntime();

namespace detail {
bool closeAllowed(bool forcedByProgram);  // asks the guard unless forced
void beginShutdown();                     // exit hooks once, then release every wait
void restartRuntime();                    // tests: a fresh frame after a close
}  // namespace detail

}  // namespace vexa
