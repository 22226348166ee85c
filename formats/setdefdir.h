#pragma once

#include <string_view>

namespace vexa {

// Makes the directory of PATH the current directory; a bare file name, a name of
// two characters or fewer, or a directory that cannot be entered changes nothing.
void SETDEFDIR(std::string_view PATH);

}  // namespace vexa
