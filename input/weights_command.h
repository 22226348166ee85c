#pragma once

// Session command 43: the weights of the working set (and of the active set when
// several are loaded) recomputed by the rule in WEIGHTMODE.

#include <functional>

namespace vexa {

struct Records;

struct WeightsCommandHooks {
  std::function<void()> unsmooth;  // ZORAPP(4) with the ICMD stored before
  std::function<void()> clear02;   // CLEAR02(0): full redraw without the fitted curves
};

void weightsCommand(Records& r, const WeightsCommandHooks& hooks);

}  // namespace vexa
