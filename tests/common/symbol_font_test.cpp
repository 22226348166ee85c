// The Symbol font's encoding, which the Greek face of a plot text takes on the screen and on
// the page, checked against Ghostscript's Symbol font.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "common/symbol_font.h"
#include "common/text_code.h"
#include "temp_dir.h"

namespace vexa {
namespace {

TEST(SymbolFont, EachCodeIsTheCharacterGhostscriptReadsInTheSymbolFont) {
  if (std::system("gs --version > /dev/null 2>&1") != 0) {
    const char* require = std::getenv("VEXA_REQUIRE_GS");
    if (require != nullptr && std::string(require) == "1") FAIL() << "Ghostscript (gs) is required but not found";
    GTEST_SKIP() << "Ghostscript (gs) not found";
  }
  test::TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  // Code c alone on page c - 32.
  const std::string ps = dir.write("codes.ps",
                                   "%!PS\n/Symbol findfont 20 scalefont setfont\n"
                                   "33 1 254 { 100 100 moveto ( ) dup 0 4 -1 roll put show showpage } for\n");
  const std::string command = "gs -q -dSAFER -dBATCH -dNOPAUSE -sDEVICE=txtwrite -sOutputFile='" +
                              dir.file("code%d.txt") + "' '" + ps + "' > '" + dir.file("gs.log") + "' 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << test::readAll(dir.file("gs.log"));
  int checked = 0;
  for (int code = 33; code <= 254; ++code) {
    std::u32string read;
    for (char32_t c : decodeText(test::readAll(dir.file("code" + std::to_string(code - 32) + ".txt"))))
      if (c != U' ' && c != U'\n' && c != U'\r') read += c;
    const char32_t expected = symbolToUnicode(static_cast<unsigned char>(code));
    if (expected == 0) continue;  // no glyph: '?' on screen and page alike
    ASSERT_EQ(read.size(), 1u) << "code " << code;
    // Glyphs that Ghostscript names by private codes (pieces of brackets and arrows, the serif
    // and sans forms of the registered, copyright and trademark signs) show their nearest
    // character on a screen without the Symbol font.
    if (read[0] >= 0xE000 && read[0] <= 0xF8FF) continue;
    char32_t named = read[0];
    // Ghostscript names the Symbol font's Delta, mu and Omega by their other characters.
    if (named == U'\u2206') named = U'Δ';
    if (named == U'\u00B5') named = U'μ';
    if (named == U'\u2126') named = U'Ω';
    EXPECT_EQ(encodeText(std::u32string(1, expected)), encodeText(std::u32string(1, named))) << "code " << code;
    ++checked;
  }
  EXPECT_GT(checked, 150);
}

TEST(SymbolFont, ACharacterTakesTheCodeOfItsByteOrOfItsGlyph) {
  struct Case {
    const char* what;
    char32_t c;
    unsigned char code;
  } cases[] = {
      {"an ASCII letter", U'a', 'a'},
      {"a Latin-1 letter: its byte, as stored texts printed", U'Å', 0xC5},
      {"the micro sign: its byte", U'µ', 0xB5},
      {"a Latin-1 letter without a glyph there", U'ÿ', 0},
      {"a C1 control character", U'\u0080', 0},
      {"a Greek letter typed as itself", U'λ', 'l'},
      {"Greek mu, not the micro sign", U'μ', 'm'},
      {"a capital Greek letter", U'Σ', 'S'},
      {"the increment sign for Delta", U'\u2206', 'D'},
      {"the ohm sign for Omega", U'\u2126', 'W'},
      {"a sign of the Symbol font", U'∞', 0xA5},
      {"a letter the Symbol font has not", U'光', 0},
  };
  for (const Case& c : cases) EXPECT_EQ(int(symbolCode(c.c)), int(c.code)) << c.what;
}

}  // namespace
}  // namespace vexa
