#pragma once

// The range last chosen for a binary data file, kept for the whole run so that
// later files of a series are read alike.

namespace vexa {

struct BINRANGE {
  bool operator==(const BINRANGE&) const = default;
  int RANGEMODE = -1;  // -1 not chosen yet, 1 index range, 2 X-value range
  int RANGEI1 = 0;
  int RANGEI2 = 0;
  double RANGEX1 = 0.0;
  double RANGEX2 = 0.0;
};

}  // namespace vexa
