#pragma once

// Pens, paths, fills, colours and fonts of the PostScript writer. Lengths are
// millimetres from the current origin; the file gets points.

#include <span>
#include <string_view>

#include "output/ps_file.h"

namespace vexa {

// IPEN 3/-3 move, 999 ends the page (the status of that end), any other draws;
// a negative code makes the point the new origin.
PsStatus YRPLOT(float x, float y, int ipen);
void MOVET(float x, float y);
void LINET(float x, float y);
void STROKE();
// N is the length of the shorter of X and Y.
void DRWCRV(std::span<const float> x, std::span<const float> y, float w, bool close);
void FILRGNC(std::span<const float> x, std::span<const float> y);
void RECT(float x1, float y1, float x2, float y2, float w);
void YR_RECTFILC(float x1, float y1, float x2, float y2, float w);
void CIRCLE(float x, float y, float r, bool fill);
void SETLW(float w);
void SETGRY(float g);
void SETCOLR(float r, float g, float b);
// An invalid number is reported on std::cerr and replaced by 20 (Helvetica).
void SETFNT(int ifont);

// The names of the standard fonts by their numbers 1..35, as the font dialogs list them.
inline constexpr int kPsFontCount = 35;
std::string_view psFontName(int ifont);

}  // namespace vexa
