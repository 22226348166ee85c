#pragma once

namespace vexa {

// Index of the data point nearest to X within the shown channels (the active set's
// shown range when several sets are shown); of two equally near points the later.
int X2DATAINDEX(double X);

}  // namespace vexa
