#pragma once

// Every shared record of the program lives in one object, reached through
// records(); tests make a fresh one with resetRecords().

#include "common/psstate.h"

namespace vexa {

struct Records {
  PSSTATE psstate;
};

Records& records();
void resetRecords();

}  // namespace vexa
