#pragma once

// Mouse of the child windows: one routine per unit and event kind, a blocking wait for a set of
// events, capture and cursors. Positions are window pixels from the top left (text windows:
// plus their scroll offset).

#include <functional>

namespace vexa {

enum MouseEventBits : int {
  kLeftDown = 1,
  kLeftUp = 2,
  kLeftDouble = 4,
  kRightDown = 8,
  kRightUp = 16,
  kRightDouble = 32,
  kMove = 64,
};

enum KeyStateBits : int { kKeyLeft = 1, kKeyRight = 2, kKeyShift = 4, kKeyCtrl = 8 };

using MouseRoutine = std::function<void(int unit, int event, int keystate, int x, int y)>;

// Registers routine for every event kind in the set; it replaces the routine of those kinds
// only. Routines run on the GUI thread.
void registerMouseEvent(int unit, int events, MouseRoutine routine);
void unregisterMouseEvent(int unit, int events);
bool mouseEventRegistered(int unit, int event);

inline constexpr int kAnyUnit = -1;

struct MouseHit {
  int event = -1;  // -1: the wait failed (the program is stopping, or test mode had no event)
  int keystate = 0;
  int x = 0;
  int y = 0;
  int unit = -1;
  bool ok() const { return event > 0; }
};

// Waits for one event of the set (in unit, or any unit). On the GUI thread it runs a nested
// event loop, elsewhere it blocks; the standard mouse-wait prompt shows while it waits.
// In test mode the next scripted events answer it. Fails at shutdown: callers stop waiting.
MouseHit waitMouseEvent(int events, int unit = kAnyUnit);
bool mouseWaitPending();
void cancelMouseWaits();

// GUI thread. An event as the window would report it: a matching wait takes it, otherwise the
// unit's routine for that kind. Tests use it to click.
void deliverMouseEvent(int unit, int event, int keystate, int x, int y);

void captureMouse(int unit);
void releaseMouseCapture();

enum class Cursor { Arrow, Cross, Wait, IBeam };
// Sets the cursor of the unit's window; returns the one it had.
Cursor setUnitCursor(int unit, Cursor cursor);

}  // namespace vexa
