#pragma once

// Labels of the data sets in the plot legend.

#include <string>

#include "common/array1.h"
#include "common/setstate.h"

namespace vexa {

struct SETNAMES {
  bool operator==(const SETNAMES&) const = default;
  static constexpr int kNameLength = 30;

  Array1<std::string, kMaxSets> SETNAME;  // ends with two blanks that belong to it
  Array1<int, kMaxSets> SETNAMELEN;       // text cells SETNAME takes, blanks included; at most 30
};

}  // namespace vexa
