#pragma once

// Every shared record of the program lives in one object, reached through
// records(); tests make a fresh one with resetRecords().

namespace vexa {

struct Records {
};

Records& records();
void resetRecords();

}  // namespace vexa
