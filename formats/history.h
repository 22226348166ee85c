#pragma once

// The recently used files of four roles (data, peak, calculated spectrum, MAPS
// bias), kept between runs in "Vexa.hist" in the program directory.

#include <mutex>
#include <string_view>

namespace vexa {

// Loads the four lists from the history file; a missing or unreadable file leaves
// them empty without a word.
void HISTOREAD();
// Puts NAME at the head of list KIND (1 data, 2 peak, 3 calculated spectrum,
// 4 bias); other kinds do nothing.
void HISTOUPDATE(int KIND, std::string_view NAME);
// Rewrites the history file whole; on failure the old file stays and the user is told.
// Calls made while that message is up are answered by one more write once it has gone.
void HISTOWRITE();
// Writes tried so far: a request made before the count moved on has been answered.
unsigned historyWrites();
// True while the failure of a write is being reported.
bool historyFailureShowing();

// Held while the history lists change or are written out; the two routines take it
// themselves, since the close of any window writes the file.
std::mutex& historyMutex();

}  // namespace vexa
