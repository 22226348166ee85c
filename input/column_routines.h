#pragma once

// The General Column routines of the formats layer on the input lines of format 14.

#include "input/free_format.h"

namespace vexa {

ColumnRoutines columnRoutines();

}  // namespace vexa
