#pragma once

// The text panel's gestures that last while the left button is held: a held arrow box scrolls
// (IFUNC_SCROLL), the dragged thumb moves the view (IFUNC_SCMOVE), and a press in the panel's
// left strip selects lines that go to the clipboard at the release (IFUNC_SELCOP). Each runs on
// a worker; its mouse routine (UPMUS, UPMOVEMUS, MUS_SELCOP) only sets the gesture's flags.
//
// One gesture at a time. MOUSECB1 arms it at the press, on the GUI thread: the routine is
// registered before any worker starts, so no release is lost, and a press while a gesture
// lives is ignored. Once the panel gate is taken (TBLOCK raised) the worker starts; it
// unregisters its own routine and lowers TBLOCK when the button is released.

#include <functional>

namespace vexa {

enum class PanelGesture { Scroll, Thumb, SelectCopy };

// Every sleep and poll of the workers; false when the program is stopping. Empty: sleepMs.
void setGestureSleep(std::function<bool(int ms)> sleep);

bool panelGestureLive();

// GUI thread, at the press. False when a gesture lives. `row` is the text row pressed
// (select-copy only).
bool armPanelGesture(PanelGesture kind, int row = 0);
// The armed gesture found nothing to do: its routine goes, and the next press counts.
void disarmPanelGesture();

// With the panel gate taken, after armPanelGesture: start the worker; false (and disarmed)
// when it could not start, TBLOCK then still raised.
bool IFUNC_SCROLL(bool up);
bool IFUNC_SCMOVE(int grabY);
bool IFUNC_SELCOP(int line);

// Panel lines first..last without trailing blanks, each with a line end, onto the clipboard;
// false when the clipboard is gone (shutdown).
bool COPYSCREEN2CB(int first, int last);

// At start-up: closing the frame stops a live gesture and waits for its worker.
void usePanelGestures();

}  // namespace vexa
