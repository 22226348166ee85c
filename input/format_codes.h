#pragma once

namespace vexa {

// Format code (IFORM 1..14) to format position and back. Each keeps its last
// result and gives it again for an argument outside 1..14 (0 before any).
int IVAL_TO_NEW(int IFORM);
int INEW_TO_IVAL(int position);

}  // namespace vexa
