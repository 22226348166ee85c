#pragma once

// Model, peak count, fit range and background of the current peak table.

#include "common/array1.h"

namespace vexa {

constexpr int kMaxBcg = 10;

struct FITSTATE {
  bool operator==(const FITSTATE&) const = default;
  int IMODEL = 0;
  int NPEAK = 0;
  int IFIRST = 0, ILAST = 0;
  Array1<double, kMaxBcg> BCG, DBCG;
  int NBCG = 1;
  double BCGX0 = 0.0;
};

}  // namespace vexa
