#pragma once

// The working data set: the points that are plotted, fitted and exported. With
// several data sets loaded it is a copy of the active set.

#include "common/vector1.h"

namespace vexa {

struct DATASET {
  bool operator==(const DATASET&) const = default;
  Vector1<double> XDATA;  // X in the input file's units, ascending after an input
  Vector1<double> IDATA;  // intensities
  Vector1<double> WDATA;  // weights, 1/sigma^2
  int NDATA = 0;
};

}  // namespace vexa
