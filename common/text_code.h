#pragma once

// What a text of the program holds: UTF-8, the way Linux names files and Qt gives text.
// A byte that does not begin a whole UTF-8 character (a settings or data file written
// by an older Latin-1 program) stands for the Latin-1 character of that byte, so no
// text is ever shown with holes and a stored Latin-1 label still reads as it did.

#include <string>
#include <string_view>

namespace vexa {

// The most bytes a character takes in UTF-8 (a stray byte takes one).
inline constexpr std::size_t kMaxCharacterBytes = 4;

std::u32string decodeText(std::string_view text);
// The well-formed UTF-8 character at text[at] and its length in bytes, or 0 for none.
std::size_t decodeCharacter(std::string_view text, std::size_t at, char32_t& c);
std::string encodeText(std::u32string_view text);
bool isUtf8(std::string_view text);
// The text as the rule reads it, in UTF-8: what a window shows of it and gives back.
std::string asUtf8(std::string_view text);

// For a Latin-1 page (PostScript's ISOLatin1Encoding): a character beyond Latin-1
// becomes `missing`.
std::string toLatin1(std::string_view text, char missing = '?');

// The head of text that holds its first `count` characters, all when it has fewer.
std::string_view firstCharacters(std::string_view text, std::size_t count);

// The longest head of text of at most maxBytes that ends on a whole character.
std::size_t wholeCharacters(std::string_view text, std::size_t maxBytes);

// Text cells a character takes in a text window: two for a letter of East Asian width W or
// F (as a terminal draws it), one for every other, a stray byte included.
int characterCells(char32_t c);
std::size_t textCells(std::string_view text);
// The longest head of text that fits into maxCells cells, ending on a whole character.
std::string_view cellsHead(std::string_view text, std::size_t maxCells);
// The text in exactly `cells` cells: cut between whole letters, then padded with blanks.
std::string paddedCells(std::string_view text, std::size_t cells);

// A text as its cells: one a letter, and a wide letter's second cell holds kWideRest.
inline constexpr char32_t kWideRest = 0x110000;  // beyond every letter
std::u32string textToCells(std::string_view text);
// The UTF-8 text of cells, the second cells of wide letters left out.
std::string cellsToText(std::u32string_view cells);

}  // namespace vexa
