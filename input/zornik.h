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

}  // namespace vexa
