#pragma once

// The Symbol font's encoding, which the screen and the page both use for the Greek face of
// a plot text: its ASCII letters are Greek, its upper half holds its own signs.

namespace vexa {

// The character the Symbol font shows for a code ('a' -> alpha, 0xC5 -> circled plus), 0 for
// a code that has no glyph there.
char32_t symbolToUnicode(unsigned char code);

// The code a character of a text takes in the Symbol face, 0 for none. A character up to
// 0xFF takes its own byte, as a stored Latin-1 text always printed there; one beyond
// (a Greek letter typed as itself, an infinity) takes the code of its glyph.
unsigned char symbolCode(char32_t c);

}  // namespace vexa
