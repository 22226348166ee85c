#pragma once

// Recently used files, newest first, kept between runs in the history file.

#include <string>

#include "common/array1.h"

namespace vexa {

struct HistoryLists {
  bool operator==(const HistoryLists&) const = default;
  Array1<std::string, 10> HISTDATA;  // kind 1: data files
  int NHISTDATA = 0;
  Array1<std::string, 10> HISTPEAK;  // kind 2: peak files
  int NHISTPEAK = 0;
  Array1<std::string, 5> HISTCALC;   // kind 3: calculated-spectrum line lists
  int NHISTCALC = 0;
  Array1<std::string, 5> HISTBIAS;   // kind 4: MAPS bias files
  int NHISTBIAS = 0;
  std::string HISTFILE;              // path of the history file
};

}  // namespace vexa
