#pragma once

// The fit command word and the menu flags kept beside it. The flags are read by the menu
// state on the GUI thread while commands write them.

#include "common/atomic_word.h"

namespace vexa {

struct CMDWORD {
  bool operator==(const CMDWORD&) const = default;
  int ICMD = 0;               // fit command code that ZORAPP(4) executes next
  AtomicWord<bool> MULTISETMENU{false};  // "Multip&le Sets" and "Next" are on the bar
  AtomicWord<bool> NEXTMENU{false};  // a command "Next" is on the bar
  AtomicWord<bool> FITREADY{false};  // "Fit &1/Repeat" may be enabled
};

}  // namespace vexa
