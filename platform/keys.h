#pragma once

// Keys of the child windows as 16-bit runtime key codes widened with sign: function keys
// 0xE000 + extended code, direction keys 0xF000 + extended code; a character is its Unicode
// code point (0..255 the Latin-1 ones, as the runtime gave them; above them every other letter).

#include <functional>
#include <optional>

class QString;

namespace vexa {

inline constexpr int kKeyF1 = -8133;
inline constexpr int kKeyF2 = -8132;
inline constexpr int kKeyF12 = -8058;
// The arrows' Left and Right carry "Arrow" in their names: kKeyLeft and kKeyRight are the
// mouse's key-state bits (mouse.h), and both headers are used together.
inline constexpr int kKeyUp = -4024;
inline constexpr int kKeyArrowLeft = -4021;
inline constexpr int kKeyArrowRight = -4019;
inline constexpr int kKeyDown = -4016;
inline constexpr int kKeyHome = -4025;
inline constexpr int kKeyEnd = -4017;
inline constexpr int kKeyPageUp = -4023;
inline constexpr int kKeyPageDown = -4015;
// Characters made from key releases while the intercept is on (the editor's key filter).
inline constexpr int kKeyInsert = 133;
inline constexpr int kKeyDelete = 134;
inline constexpr int kKeyCopy = 135;
inline constexpr int kKeySave = 136;

using KeySink = std::function<void(int unit, int key)>;

// The unit's keys go to sink on the GUI thread; an empty sink removes it.
void setKeySink(int unit, KeySink sink);
// While a unit is set (not -1), releasing Insert, Delete, Ctrl+C or Ctrl+S in that unit's window
// gives it the characters 133, 134, 135 or 136; releases elsewhere pass unchanged.
void setKeyIntercept(int unit);
int keyIntercept();

// While off (the default) the direction keys (arrows, Home, End, Page Up, Page Down) scroll a
// text window and F1-F10 do nothing; while on, both reach the program as keys.
void setDirectionKeysToProgram(bool on);
bool directionKeysToProgram();

// A key as the window would deliver it (tests type with it; a thread may send a unit a
// character). With a sink it reaches the sink on the GUI thread; otherwise it waits, with at
// most 64 others, for readKey.
void deliverKey(int unit, int key);

// Waits for the next key typed into the unit's window (a unit without a sink), showing the
// input-pending status text meanwhile. nullopt when the program stops or timeoutMs passes
// (negative: no limit; in test mode the mouse waits' limit, and it counts as unanswered).
std::optional<int> readKey(int unit, int timeoutMs = -1);

// The runtime code of a key press; 0 when the key gives none. Of the Ctrl chords only Ctrl+V
// gives a character (22, paste); Ctrl+C and Ctrl+S become characters on release (intercept).
int runtimeKeyCode(int qtKey, bool ctrl, const QString& text);

namespace detail {
void cancelKeyReads();   // shutdown
void restartKeyReads();  // tests: a fresh frame after a close
}

}  // namespace vexa
