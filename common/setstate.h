#pragma once

// How many data sets are loaded and how they are shown. MULTISET and ONLYACTIVE
// are never both true.

namespace vexa {

constexpr int kMaxSets = 150;

struct SETSTATE {
  bool operator==(const SETSTATE&) const = default;
  double SETOFFSET = 0.0;  // 0 all sets overlap .. 1 each set in its own band
  int NPTS1 = 1;           // points of set 1, the second extent of SETX/SETI/SETW
  int IACTSET = 1;         // the active set, 1..NSETS
  int NSETS = 1;
  bool ONLYACTIVE = false;  // several sets loaded, only the active one shown
  bool SAMEX = false;       // all sets share their points' count and X limits
  bool MULTISET = false;    // several sets loaded and all shown
  int ISET = 1;             // the set being read in a multiple input
};

}  // namespace vexa
