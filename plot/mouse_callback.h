#pragma once

// The mouse of the graphics window: the standing callback MOUSECB1 for left clicks and double
// clicks, and ZORMUS, the modal wait for one click of a command.

#include <functional>
#include <string_view>

namespace vexa {

// What the mouse side asks of the fit session and the text panel; the fit session installs
// them (useFitSession). The stand-ins drop commands and leave the panel alone.
struct MouseHooks {
  // A session command (with the fit command code stored first when icmd != 0) or a plot
  // action, both queued with mouse origin; false when dropped because a command runs.
  std::function<bool(int code, int icmd)> session;
  std::function<bool(std::function<void()>)> action;
  // A session command inside the command that waits in ZORMUS.
  std::function<void(int code)> ZORNIK;
  std::function<void(int mode, std::string_view line, int color)> WR2TB;
  // The panel gate: 0 taken, 1 a writer is busy (test again later), 2 another gesture holds it.
  std::function<int()> panelTryBegin;
  std::function<void()> panelEnd;
  // Resumes the held editor thread (1 peak list, 2 Set/Fix).
  std::function<void(int editor)> resumeEditor;
};

MouseHooks& mouseHooks();
void resetMouseHooks();

// The standing callback of unit 0 for left button down and left double click.
void MOUSECB1(int UNIT, int EVENT, int KEYSTATE, int X, int Y);
// Registers MOUSECB1 for unit 0 (event set 5).
void registerMOUSECB1();

// Waits for one click: MODE 1 left, 2 right, 3 either, -3 either also outside the plot.
// MODE returns the click kind (1, 11, 111, 2, 12, 112; 3 or -3 for another key state), or 0
// when the wait ended without a click (shutdown); X, Y the position in plot units.
void ZORMUS(int& MODE, double& X, double& Y);

}  // namespace vexa
