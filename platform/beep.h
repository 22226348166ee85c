#pragma once

// The audible warning. The desktop offers one sound, so frequency and length are wishes.

namespace vexa {

void beep(int frequencyHz, int durationMs);

}  // namespace vexa
