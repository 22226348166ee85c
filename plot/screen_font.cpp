#include "plot/screen_font.h"

#include "plot/canvas.h"

namespace vexa {

std::optional<std::string> screenFontOptions(int size, int font) {
  if (font < 1 || font > 6) return std::nullopt;
  int h;
  if (size <= 6) h = 12;
  else if (size == 7) h = 14;
  else if (size == 8) h = 16;
  else if (size <= 10) h = 20;
  else if (size <= 12) h = 24;
  else if (size <= 14) h = 28;
  else if (size <= 16) h = 32;
  else if (size <= 18) h = 36;
  else if (size <= 20) h = 40;
  else h = 48;
  const char* face = font == 1 || font == 3 ? "Times new roman" : font == 2 || font == 4 ? "Courier" : "SYMBOL";
  std::string s = std::string("T'") + face + "'H" + std::to_string(h) + "W" + std::to_string(h / 2);
  if (font == 3 || font == 4 || font == 6) s += "I";
  return s;
}

void SET_SCREEN_FONT(int size, int font) {
  if (auto o = screenFontOptions(size, font)) plotCanvas().setFont(*o);
}

bool isSymbolFace(const std::string& options) { return options.find("'SYMBOL'") != std::string::npos; }

char32_t symbolToUnicode(unsigned char c) {
  // Upper and lower case letters A..Z of the Symbol encoding.
  static constexpr char32_t kUpper[26] = {
      U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι', U'ϑ', U'Κ', U'Λ', U'Μ',
      U'Ν', U'Ο', U'Π', U'Θ', U'Ρ', U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ'};
  static constexpr char32_t kLower[26] = {
      U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι', U'ϕ', U'κ', U'λ', U'μ',
      U'ν', U'ο', U'π', U'θ', U'ρ', U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ'};
  if (c >= 'A' && c <= 'Z') return kUpper[c - 'A'];
  if (c >= 'a' && c <= 'z') return kLower[c - 'a'];
  return c;
}

}  // namespace vexa
