#pragma once

// The routines behind the "Multip&le Sets" items and the top-level "Next": each sends
// its session codes to ZORNIK on the GUI thread.

namespace vexa {

void SUBACTSHOW(bool);
void SUBACT(bool);
void SUBACTN(bool);
void SUBACTP(bool);
void SUBOFF(bool);
void SUBARIO(bool);
void SUBSHIFTSET(bool);

// The set commands' hooks and dialogs for ZORNIK's codes 25-31, 47 and 49.
void runSetCode(int code);

}  // namespace vexa
