#pragma once

#include <cstddef>

namespace vexa {

// Asks the system to back a large array with huge pages, so that filling a million-point
// spectrum faults in a few dozen pages instead of thousands. Only a hint: where it is not
// taken nothing changes.
void preferHugePages(void* data, std::size_t bytes);

}  // namespace vexa
