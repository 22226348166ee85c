#pragma once

// Fatal run-time errors of the engine (an index outside its array): reported
// and the program ends. Tests observe it as a death.

#include <string_view>

namespace vexa {

[[noreturn]] void engineFatal(std::string_view message);

}  // namespace vexa
