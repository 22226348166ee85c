#pragma once

namespace vexa {

// Lowest fit model number (the generic functions run from -10 to -3); curve
// codes of the plot start here too.
constexpr int MINMODEL = -10;

}  // namespace vexa
