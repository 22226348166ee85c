#pragma once

// The points of every loaded data set, indexed by set then point:
// SETX(k, i) is X of point i of set k.

#include "common/matrix1.h"
#include "common/vector1.h"

namespace vexa {

struct SETDATA {
  bool operator==(const SETDATA&) const = default;
  Matrix1<double> SETX;  // (1:NSETS, 1:NPTS1)
  Matrix1<double> SETI;
  Matrix1<double> SETW;  // weights, 1/sigma^2
  Vector1<int> SETNPTS;  // points of each set, at most NPTS1
  Vector1<int> SETFIRST; // first shown and fitted channel of each set
  Vector1<int> SETLAST;  // last shown and fitted channel of each set

  void release() {
    SETX.release();
    SETI.release();
    SETW.release();
    SETNPTS.release();
    SETFIRST.release();
    SETLAST.release();
  }
};

}  // namespace vexa
