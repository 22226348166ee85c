#pragma once

// What the publication commands keep between their calls for the whole run: the X-axis
// length last accepted and the plot-text command's recent texts and last choices.

#include <string>
#include <vector>

#include "common/colscheme.h"

namespace vexa {

struct PubSession {
  static constexpr int kRecentTexts = 20;

  int IPUBXLEN = 0;                  // pixels; 0 before the first use
  std::vector<std::string> RECENTTXT;  // oldest first, no two equal
  std::string TXTCOLNAME;            // the colour name chosen last; empty before the first
  int TXTCOLCUR = COLORTAB(2);
  int TXTJUSTCUR = 0;
  bool TXTMSGBUSY = false;
};

PubSession& pubSession();
void resetPubSession();

}  // namespace vexa
