#pragma once

// Keys of the child windows as 16-bit runtime key codes widened with sign: characters 0..255,
// function keys 0xE000 + extended code, direction keys 0xF000 + extended code.

#include <functional>

class QString;

namespace vexa {

inline constexpr int kKeyF1 = -8133;
inline constexpr int kKeyF12 = -8058;
inline constexpr int kKeyUp = -4024;
inline constexpr int kKeyLeft = -4021;
inline constexpr int kKeyRight = -4019;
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

// The unit's keys go to sink on the GUI thread; an empty sink drops them.
void setKeySink(int unit, KeySink sink);
// While a unit is set (not -1), releasing Insert, Delete, Ctrl+C or Ctrl+S in any child window
// gives that unit's sink the characters 133, 134, 135 or 136.
void setKeyIntercept(int unit);
int keyIntercept();

// GUI thread: a key as the window would deliver it (tests type with it).
void deliverKey(int unit, int key);
// The runtime code of a key press; 0 when the key gives none.
int runtimeKeyCode(int qtKey, bool ctrl, const QString& text);

}  // namespace vexa
