// The program's texts are UTF-8; a byte that is no UTF-8 is read as its Latin-1 character.

#include "common/text_code.h"

#include <gtest/gtest.h>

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
