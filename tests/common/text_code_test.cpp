// The program's texts are UTF-8; a byte that is no UTF-8 is read as its Latin-1 character.

#include "common/text_code.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace vexa {
namespace {

TEST(TextCode, UnicodeCharactersAndStrayLatin1Bytes) {
  const struct {
    const char* name;
    std::string text;
    std::u32string characters;
    bool utf8;
  } cases[] = {
      {"ASCII", "spec.dat", U"spec.dat", true},
      {"two-byte letters", "spé Maß Å", U"spé Maß Å", true},
      {"Greek and CJK", "λ光", U"λ光", true},
      {"a character beyond 16 bits", "\xF0\x9D\x9B\x8C", U"\U0001D6CC", true},
      {"a Latin-1 letter", "Wavelength / \xC5", U"Wavelength / \u00C5", false},
      {"a lead byte cut off at the end", "sp\xC3", U"sp\u00C3", false},
      {"an overlong slash", "\xC0\xAF", U"\u00C0\u00AF", false},
      {"a surrogate half", "\xED\xA0\x80", U"\u00ED\u00A0\u0080", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(decodeText(c.text), c.characters);
    EXPECT_EQ(isUtf8(c.text), c.utf8);
    if (c.utf8) {
      EXPECT_EQ(encodeText(c.characters), c.text);
    }
  }
}

// A view cut from a longer buffer: the bytes after its end continue the last letter, so a
// bound that reads one byte too far takes them in (a text ending in NUL would not show it).
TEST(TextCode, AViewEndsWhereItEndsInItsBuffer) {
  const struct {
    const char* name;
    std::string buffer;
    std::size_t bytes;
    std::u32string characters;
    std::size_t cells;
    std::string headOf3Cells;
  } cases[] = {
      {"é cut after its first byte", "sp\xC3\xA9", 3, U"sp\u00C3", 3, "sp\xC3"},
      {"a wide letter beyond 16 bits cut before its last byte", "sp\xF0\xA0\x80\x80", 5, U"sp\u00F0\u00A0\u0080", 5,
       "sp\xF0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string_view view = std::string_view(c.buffer).substr(0, c.bytes);
    EXPECT_EQ(decodeText(view), c.characters);
    char32_t cp = 0;
    EXPECT_EQ(decodeCharacter(view, 2, cp), 0u) << "no whole letter at the cut";
    EXPECT_FALSE(isUtf8(view));
    EXPECT_EQ(wholeCharacters(view, c.bytes), c.bytes) << "each stray byte is a letter of its own";
    EXPECT_EQ(firstCharacters(view, c.characters.size()), view);
    EXPECT_EQ(decodeText(firstCharacters(view, 3)), c.characters.substr(0, 3));
    EXPECT_EQ(textCells(view), c.cells);
    EXPECT_EQ(cellsHead(view, 3), c.headOf3Cells);
  }
}

TEST(TextCode, APageInLatin1KeepsWhatLatin1Has) {
  EXPECT_EQ(toLatin1("Wavelength / Å"), "Wavelength / \xC5");
  EXPECT_EQ(toLatin1("Wavelength / \xC5"), "Wavelength / \xC5") << "a stored Latin-1 label prints as before";
  EXPECT_EQ(toLatin1("20 °C, grün"), "20 \xB0" "C, gr\xFC" "n");
  EXPECT_EQ(toLatin1("λ = 5 光"), "? = 5 ?");
}

TEST(TextCode, ACutFallsBetweenWholeCharacters) {
  const struct {
    std::string text;
    std::size_t maxBytes, head;
  } cases[] = {{"abc", 2, 2}, {"aé", 2, 1}, {"aé", 3, 3}, {"光谱", 5, 3}, {"光谱", 6, 6}, {"a\xC5", 2, 2}, {"", 4, 0}};
  for (const auto& c : cases) EXPECT_EQ(wholeCharacters(c.text, c.maxBytes), c.head) << c.text << " in " << c.maxBytes;
}

TEST(TextCode, TheFirstCharactersAreCountedInLetters) {
  const struct {
    std::string text;
    std::size_t count;
    std::string head;
  } cases[] = {{"abc", 2, "ab"}, {"spé.dat", 3, "spé"}, {"光谱x", 2, "光谱"}, {"a\xC5" "b", 2, "a\xC5"}, {"λ", 5, "λ"}, {"ab", 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(firstCharacters(c.text, c.count), c.head) << c.text << ", " << c.count;
}

TEST(TextCode, AWideLetterTakesTwoCells) {
  const struct {
    const char* name;
    std::string text;
    std::size_t cells;
  } cases[] = {
      {"ASCII", "spec", 4},         {"Latin letters", "spé grün", 8},
      {"Greek and a degree", "λ 20°C", 6}, {"a stray Latin-1 byte", "gr\xFCn", 4},
      {"CJK letters", "光谱", 4},    {"Hangul", "한", 2},
      {"Hiragana", "ひ", 2},         {"a full-width digit", "\uFF11", 2},
      {"a half-width katakana", "\uFF76", 1}, {"an ideograph beyond 16 bits", "\U00020000", 2},
  };
  for (const auto& c : cases) EXPECT_EQ(textCells(c.text), c.cells) << c.name;
}

// The ranges of East Asian Width W and F of Unicode 15.0.0 (EastAsianWidth-15.0.0.txt, its
// unlisted ideograph blocks and planes 2 and 3 as W): each end is wide, each neighbour outside
// takes one cell. U+3248-324F (circled numbers on black squares) are A, between two W ranges.
TEST(TextCode, EachWideRangeOfUnicode15EndsWhereTheFileEndsIt) {
  const struct {
    char32_t first, last;
  } wide[] = {
      {0x1100, 0x115F},   {0x231A, 0x231B},   {0x2329, 0x232A},   {0x23E9, 0x23EC},
      {0x23F0, 0x23F0},   {0x23F3, 0x23F3},   {0x25FD, 0x25FE},   {0x2614, 0x2615},
      {0x2648, 0x2653},   {0x267F, 0x267F},   {0x2693, 0x2693},   {0x26A1, 0x26A1},
      {0x26AA, 0x26AB},   {0x26BD, 0x26BE},   {0x26C4, 0x26C5},   {0x26CE, 0x26CE},
      {0x26D4, 0x26D4},   {0x26EA, 0x26EA},   {0x26F2, 0x26F3},   {0x26F5, 0x26F5},
      {0x26FA, 0x26FA},   {0x26FD, 0x26FD},   {0x2705, 0x2705},   {0x270A, 0x270B},
      {0x2728, 0x2728},   {0x274C, 0x274C},   {0x274E, 0x274E},   {0x2753, 0x2755},
      {0x2757, 0x2757},   {0x2795, 0x2797},   {0x27B0, 0x27B0},   {0x27BF, 0x27BF},
      {0x2B1B, 0x2B1C},   {0x2B50, 0x2B50},   {0x2B55, 0x2B55},   {0x2E80, 0x2E99},
      {0x2E9B, 0x2EF3},   {0x2F00, 0x2FD5},   {0x2FF0, 0x2FFB},   {0x3000, 0x303E},
      {0x3041, 0x3096},   {0x3099, 0x30FF},   {0x3105, 0x312F},   {0x3131, 0x318E},
      {0x3190, 0x31E3},   {0x31F0, 0x321E},   {0x3220, 0x3247},   {0x3250, 0x4DBF},
      {0x4E00, 0xA48C},   {0xA490, 0xA4C6},   {0xA960, 0xA97C},   {0xAC00, 0xD7A3},
      {0xF900, 0xFAFF},   {0xFE10, 0xFE19},   {0xFE30, 0xFE52},   {0xFE54, 0xFE66},
      {0xFE68, 0xFE6B},   {0xFF01, 0xFF60},   {0xFFE0, 0xFFE6},   {0x16FE0, 0x16FE4},
      {0x16FF0, 0x16FF1}, {0x17000, 0x187F7}, {0x18800, 0x18CD5}, {0x18D00, 0x18D08},
      {0x1AFF0, 0x1AFF3}, {0x1AFF5, 0x1AFFB}, {0x1AFFD, 0x1AFFE}, {0x1B000, 0x1B122},
      {0x1B132, 0x1B132}, {0x1B150, 0x1B152}, {0x1B155, 0x1B155}, {0x1B164, 0x1B167},
      {0x1B170, 0x1B2FB}, {0x1F004, 0x1F004}, {0x1F0CF, 0x1F0CF}, {0x1F18E, 0x1F18E},
      {0x1F191, 0x1F19A}, {0x1F200, 0x1F202}, {0x1F210, 0x1F23B}, {0x1F240, 0x1F248},
      {0x1F250, 0x1F251}, {0x1F260, 0x1F265}, {0x1F300, 0x1F320}, {0x1F32D, 0x1F335},
      {0x1F337, 0x1F37C}, {0x1F37E, 0x1F393}, {0x1F3A0, 0x1F3CA}, {0x1F3CF, 0x1F3D3},
      {0x1F3E0, 0x1F3F0}, {0x1F3F4, 0x1F3F4}, {0x1F3F8, 0x1F43E}, {0x1F440, 0x1F440},
      {0x1F442, 0x1F4FC}, {0x1F4FF, 0x1F53D}, {0x1F54B, 0x1F54E}, {0x1F550, 0x1F567},
      {0x1F57A, 0x1F57A}, {0x1F595, 0x1F596}, {0x1F5A4, 0x1F5A4}, {0x1F5FB, 0x1F64F},
      {0x1F680, 0x1F6C5}, {0x1F6CC, 0x1F6CC}, {0x1F6D0, 0x1F6D2}, {0x1F6D5, 0x1F6D7},
      {0x1F6DC, 0x1F6DF}, {0x1F6EB, 0x1F6EC}, {0x1F6F4, 0x1F6FC}, {0x1F7E0, 0x1F7EB},
      {0x1F7F0, 0x1F7F0}, {0x1F90C, 0x1F93A}, {0x1F93C, 0x1F945}, {0x1F947, 0x1F9FF},
      {0x1FA70, 0x1FA7C}, {0x1FA80, 0x1FA88}, {0x1FA90, 0x1FABD}, {0x1FABF, 0x1FAC5},
      {0x1FACE, 0x1FADB}, {0x1FAE0, 0x1FAE8}, {0x1FAF0, 0x1FAF8}, {0x20000, 0x2FFFD},
      {0x30000, 0x3FFFD},
  };
  for (const auto& r : wide) {
    SCOPED_TRACE(::testing::Message() << std::hex << std::uppercase << "U+" << static_cast<std::uint32_t>(r.first)
                                      << "-" << static_cast<std::uint32_t>(r.last));
    EXPECT_EQ(characterCells(r.first), 2) << "first";
    EXPECT_EQ(characterCells(r.last), 2) << "last";
    EXPECT_EQ(characterCells(r.first - 1), 1) << "before";
    EXPECT_EQ(characterCells(r.last + 1), 1) << "after";
  }
}

TEST(TextCode, AHeadOfCellsEndsOnAWholeLetter) {
  const struct {
    std::string text;
    std::size_t maxCells;
    std::string head;
  } cases[] = {{"abc", 2, "ab"}, {"光谱", 3, "光"}, {"光谱", 4, "光谱"}, {"a光", 2, "a"},
               {"spé", 3, "spé"}, {"gr\xFCn", 3, "gr\xFC"}, {"光", 0, ""}};
  for (const auto& c : cases) EXPECT_EQ(cellsHead(c.text, c.maxCells), c.head) << c.text << " in " << c.maxCells;
}

TEST(TextCode, APaddedTextFillsItsCellsExactly) {
  const struct {
    std::string text;
    std::size_t cells;
    std::string padded;
  } cases[] = {{"ab", 4, "ab  "},        {"grün", 5, "grün "},  {"gr\xFCn", 5, "gr\xFCn "},
               {"光谱", 5, "光谱 "},     {"a光谱", 4, "a光 "},   {"éééé", 3, "ééé"}};
  for (const auto& c : cases) EXPECT_EQ(paddedCells(c.text, c.cells), c.padded) << c.text << " in " << c.cells;
}

}  // namespace
}  // namespace vexa
