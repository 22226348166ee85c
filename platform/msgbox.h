#pragma once

// Message boxes owned by the frame, callable from any thread.

#include <string>
#include <string_view>

namespace vexa {

enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
enum class Icon { None, Information, Warning, Error, Question };
enum class Button { Ok = 1, Cancel = 2, Yes = 6, No = 7 };

// Shows the box and returns the button that closed it; a box open when the program stops
// closes with the cautious answer. In test mode the answer comes from
// the script (kind testmode::kMessageBox); a box with a choice and no scripted answer counts
// as unanswered and returns its first button.
Button messageBox(std::string_view caption, std::string_view text, Buttons buttons = Buttons::Ok,
                  Icon icon = Icon::None);

// The one stand-in for a command whose handler is not built yet: says so, changes nothing.
void notAvailable(std::string_view what);

namespace detail {
// GUI thread, at shutdown: boxes still open close with the cautious answer (OK, No or Cancel).
void closeMessageBoxes();
}

}  // namespace vexa
