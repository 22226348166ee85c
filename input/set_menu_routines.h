#pragma once

// The set commands behind the "Multip&le Sets" items and the top-level "Next".

namespace vexa {

// The set commands' hooks and dialogs for ZORNIK's codes 25-31, 47 and 49.
void runSetCode(int code);

}  // namespace vexa
