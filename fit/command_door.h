#pragma once

// The one door by which menus and the mouse start fit and session commands. Every command
// runs on the serial executor under the command guard, one at a time: a command from the
// mouse is dropped while another runs or waits, or, when it changes the fit, while the Set/Fix
// editor is open; one from a menu queues behind it.

#include <functional>

namespace vexa {

enum class CommandOrigin { Menu, Mouse };

// Stores code in ICMD and runs ZORAPP(4). False when the command was dropped.
bool runFitCommand(int code, CommandOrigin origin);
// Runs ZORNIK(code), after storing icmd in ICMD when it is not 0 (the moves of code 13).
bool runSessionCommand(int code, CommandOrigin origin, int icmd = 0);
// Any other action of the plot (a redraw with a new Y maximum) through the same door.
bool runPlotAction(std::function<void()> action, CommandOrigin origin);

// Installs the fit session's routines in the plot and mouse hooks (RESET, CLEARVIS, CLEAR02,
// the door for the mouse, the text panel) and registers MOUSECB1 for unit 0.
void useFitSession();

}  // namespace vexa
