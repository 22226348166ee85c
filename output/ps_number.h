#pragma once

// Numbers and plain texts placed by position, height, angle and justification;
// their parentheses and backslashes are escaped, and there is no markup.

#include <string>
#include <string_view>

namespace vexa {

// FPN in F16.NDEC (NDEC < 0: rounded to one decimal, cut before the point;
// NDEC 0: cut after it) or 1PE16.NDEC, blanks removed; its size is NCHR.
std::string NUMSYM(float fpn, int ndec, bool expflag);

// NCHR: the count of characters of STRING to draw; -1 one character centred
// on the point; other negative counts left-justified; -999 the one character
// whose octal code has the decimal digits of CODE. JUST 0 start, 1 centre,
// 2 end at the point. X or Y 999 continue where the previous text ended.
void QUVSYM(float x, float y, float hgt, std::string_view string, float ang, int nchr, int just,
            int code = 0);
void QUVEXP(float x, float y, float hgt, float fpn, float ang, int ndec, int just);
void QUVNUM(float x, float y, float hgt, float fpn, float ang, int ndec, int just);
void QUVFLT(float x, float y, float hgt, float fpn, float ang, int ndec, int just);

}  // namespace vexa
