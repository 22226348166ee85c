#pragma once

namespace vexa {

// Many thresholds of the lab program were single-precision literals widened to
// double; comparisons must use the widened value, e.g. sp(0.1f) = 0.10000000149011612.
constexpr double sp(float v) { return static_cast<double>(v); }

}  // namespace vexa
