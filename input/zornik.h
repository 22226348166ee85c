#pragma once

namespace vexa {

// The session command routine: one integer command code per call.
void ZORNIK(int code);

}  // namespace vexa
