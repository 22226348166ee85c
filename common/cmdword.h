#pragma once

// The fit command word and the menu flags kept beside it.

namespace vexa {

struct CMDWORD {
  bool operator==(const CMDWORD&) const = default;
  int ICMD = 0;               // fit command code that ZORAPP(4) executes next
  bool MULTISETMENU = false;  // "Multip&le Sets" and "Next" are on the bar
  bool NEXTMENU = false;      // a command "Next" is on the bar
  bool FITREADY = false;      // "Fit &1/Repeat" may be enabled
};

}  // namespace vexa
