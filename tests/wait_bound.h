#pragma once

namespace vexa {

// The one bound of every wait that a test needs to come true. Such a wait ends as soon as its
// condition holds, so a passing run never spends it; two minutes outlast a machine busy with
// other builds, and stay under ctest's 300-s limit so that a hang fails with its own message.
inline constexpr int kMustHappenMs = 120000;

}  // namespace vexa
