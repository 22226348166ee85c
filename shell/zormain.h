#pragma once

// The main program: runs once on the program thread, sets up the session and the windows,
// builds the cascading submenus and brings in the first data set.

#include <functional>
#include <span>
#include <string>
#include <vector>

namespace vexa {

// Arguments 1 to 100 joined by single blanks up to the first empty one. A name longer than a
// path may be is refused (tooLong) and no file is taken.
struct CommandLineFile {
  std::string DATAFILE;
  bool CMDLINEFILE = false;
  bool tooLong = false;
};
CommandLineFile joinArguments(std::span<const std::string> arguments);

// What the main program calls outside the shell; the program sets the session command
// routine, tests record it.
struct StartupHooks {
  std::function<void(int code)> zornik;
  // Commands of the cascading submenus; empty: the menu hook, hookproc.
  std::function<void(int id)> popupDispatch;
};
void setStartupHooks(StartupHooks hooks);

// Program thread. arguments[0] is the program, the rest the command line. Returns when the
// first data set is in, or at once when the program is stopping.
void ZORMAIN(std::span<const std::string> arguments);

}  // namespace vexa
