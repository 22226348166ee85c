#pragma once

// Routines of the neighbouring parts that the session command routine calls and
// whose owners install them at start-up. Each starts as a stand-in that does
// nothing (WRITESTATUSWIN: the status bar's running text).

#include <functional>
#include <string>
#include <string_view>

#include "platform/exit.h"
#include "platform/gui.h"

namespace vexa {

struct InputHooks {
  std::function<void()> ZORWSETUP;    // frame and graphics window from the screen metrics
  std::function<void(int)> ZORAPP;    // fit session command
  std::function<void()> CHILDWINTITLE;  // title of the graphics window from DATANAME
  std::function<void(int, std::string_view)> WRITESTATUSWIN;  // 0: the default text
  std::function<void()> CLEARVIS;     // no fitted curve is drawn
  // A set of a multiple input was read: store it and ask for the next one, or
  // complete the input (the set store). True: read the next file.
  std::function<bool()> storeSet;
  std::function<void()> stop;  // the platform's stop (tests record it instead)
  // The graphics window's cursor through the shell's cursor routine (2 hourglass, 3 cross,
  // < 0 the one it replaced), so the editor's hold and resume see what the input chose.
  std::function<void(int)> CH_MOUSE;

  // The publication dialog (1 cancelled, 0 show, 2 show and write PostScript), the PostScript
  // file dialog (0 write the file), the two plot passes (pass 1 opens the file: the reason it
  // could not, empty when it could), and the close (the error text of a failed close, empty
  // when it went well).
  std::function<int()> SPUBPLOT;
  std::function<int()> PS_DRIVE;
  std::function<std::string(int)> PS_PLOT;
  std::function<std::string()> closePostScript;
  // The log file's close.
  std::function<void()> closeLog;
  // The menu items of a numbered file series and of the multiple sets, which the shell owns.
  std::function<void()> addSeriesMenus;
  std::function<void()> removeSeriesMenus;
  std::function<void(int MULTISETITEMS)> addSetMenus;
};

InputHooks& inputHooks();
void resetInputHooks();

// Ends the program from inside a command: the platform's stop, then the platform's
// unwinding, which the executor's command wrapper and the program thread end quietly on.
[[noreturn]] void programStop();

}  // namespace vexa
