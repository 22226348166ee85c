#pragma once

// Edit descriptors and numerals of axis numbers.

#include <string>

namespace vexa {

// The descriptor with which the limits low..high of an axis are printed, blank-padded to
// 10 characters, in parentheses unless mode is -2 on entry. mode returns the field width,
// or -1 for an integer descriptor (print the value truncated to an integer).
void FMTSETX(double low, double high, int& mode, std::string& format);

// Writes value into the 20 characters of text: the nearest integer with no decimals, else
// F20.d (exponent flag 0) or 1PE20.d. Decimals outside 0..9 leave text as it was. first is
// the first non-blank position (21 when blank), length = 21 - first.
void TNUMERAL(std::string& text, int& first, int& length, double value, int decimals,
              int exponentFlag);

}  // namespace vexa
