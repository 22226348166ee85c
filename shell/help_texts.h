#pragma once

// Texts built into the program from data/help/: the whole text of <name>.txt, empty when there
// is none.

#include <string_view>

namespace vexa {

std::string_view embeddedText(std::string_view name);

}  // namespace vexa
