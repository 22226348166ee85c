#pragma once

// The frame's status bar, settable from any thread. It shows, in this order of precedence:
// the override text, the mouse-wait prompt while a mouse wait runs, the input-pending text
// while a key read waits, and otherwise the running text.

#include <string>
#include <string_view>

namespace vexa {

enum class StatusText { Running, InputPending, MouseWait };

void setStatusText(StatusText which, std::string_view text);
std::string statusText(StatusText which);
void setStatusOverride(std::string_view text);
void clearStatusOverride();
void setInputPendingShown(bool on);
void setMouseWaitShown(bool on);
std::string shownStatusText();

}  // namespace vexa
