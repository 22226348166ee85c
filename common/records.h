#pragma once

// Every shared record of the program lives in one object, reached through
// records(); tests make a fresh one with resetRecords().

#include "common/fitcontrol.h"
#include "common/fitstate.h"
#include "common/fixsep.h"
#include "common/peaktab.h"
#include "common/polyfit.h"

namespace vexa {

struct Records {
  PEAKTAB peaktab;
  FITSTATE fitstate;
  FIXSEP fixsep;
  FITCONTROL fitcontrol;
  POLYFIT polyfit;
};

Records& records();
void resetRecords();

}  // namespace vexa
