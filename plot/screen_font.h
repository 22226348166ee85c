#pragma once

// The screen fonts of the graphics window: 1 Times, 2 Courier, 3 Times italic,
// 4 Courier italic, 5 Symbol, 6 Symbol italic, in the height class of a point size.

#include <optional>
#include <string>

namespace vexa {

// The font option string of size and font, e.g. "T'Times new roman'H20W10"; nothing for a
// font code outside 1..6.
std::optional<std::string> screenFontOptions(int size, int font);

// Selects that font in the graphics window; another font code selects nothing.
void SET_SCREEN_FONT(int size, int font);

// Whether the options name the Symbol face, whose letters stand for Greek ones.
bool isSymbolFace(const std::string& options);

}  // namespace vexa
