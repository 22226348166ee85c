#pragma once

namespace vexa {

// The session command routine: one integer command code per call.
void ZORNIK(int code);

// The bodies of the codes built here, each called by ZORNIK under the command guard.
void startDefaults();        // 0
void resetBeforeInput();     // 1
void readIniCommand();       // 2
void formatDialogCommand();  // 4
void readInputCommand();     // 5
void afterInputCommand();    // 6

// The stand-in for a code whose body belongs to a later part: says so, changes nothing.
// False for codes that have a body here.
bool sessionPlaceholder(int code);

}  // namespace vexa
