#include "common/symbol_font.h"

#include <array>

namespace vexa {

namespace {

// Codes 0x20..0x7E. The glyphs without a character of their own (the radical's extender,
// arrow and bracket pieces) take the nearest one.
constexpr std::array<char32_t, 95> kLower = {
    U' ', U'!', U'∀', U'#', U'∃', U'%', U'&', U'∋', U'(', U')', U'∗', U'+', U',', U'−', U'.', U'/',
    U'0', U'1', U'2', U'3', U'4', U'5', U'6', U'7', U'8', U'9', U':', U';', U'<', U'=', U'>', U'?',
    U'≅', U'Α', U'Β', U'Χ', U'Δ', U'Ε', U'Φ', U'Γ', U'Η', U'Ι', U'ϑ', U'Κ', U'Λ', U'Μ', U'Ν', U'Ο',
    U'Π', U'Θ', U'Ρ', U'Σ', U'Τ', U'Υ', U'ς', U'Ω', U'Ξ', U'Ψ', U'Ζ', U'[', U'∴', U']', U'⊥', U'_',
    U'‾', U'α', U'β', U'χ', U'δ', U'ε', U'φ', U'γ', U'η', U'ι', U'ϕ', U'κ', U'λ', U'μ', U'ν', U'ο',
    U'π', U'θ', U'ρ', U'σ', U'τ', U'υ', U'ϖ', U'ω', U'ξ', U'ψ', U'ζ', U'{', U'|', U'}', U'∼'};

// Codes 0xA0..0xFE; 0xF0 has no glyph.
constexpr std::array<char32_t, 95> kUpper = {
    U'€', U'ϒ', U'′', U'≤', U'⁄', U'∞', U'ƒ', U'♣', U'♦', U'♥', U'♠', U'↔', U'←', U'↑', U'→', U'↓',
    U'°', U'±', U'″', U'≥', U'×', U'∝', U'∂', U'•', U'÷', U'≠', U'≡', U'≈', U'…', U'⏐', U'⎯', U'↵',
    U'ℵ', U'ℑ', U'ℜ', U'℘', U'⊗', U'⊕', U'∅', U'∩', U'∪', U'⊃', U'⊇', U'⊄', U'⊂', U'⊆', U'∈', U'∉',
    U'∠', U'∇', U'®', U'©', U'™', U'∏', U'√', U'⋅', U'¬', U'∧', U'∨', U'⇔', U'⇐', U'⇑', U'⇒', U'⇓',
    U'◊', U'\u2329', U'®', U'©', U'™', U'∑', U'⎛', U'⎜', U'⎝', U'⎡', U'⎢', U'⎣', U'⎧', U'⎨', U'⎩', U'⎪',
    0,    U'\u232A', U'∫', U'⌠', U'⎮', U'⌡', U'⎞', U'⎟', U'⎠', U'⎤', U'⎥', U'⎦', U'⎫', U'⎬', U'⎭'};

}  // namespace

char32_t symbolToUnicode(unsigned char code) {
  if (code >= 0x20 && code <= 0x7E) return kLower[code - 0x20];
  if (code >= 0xA0 && code <= 0xFE) return kUpper[code - 0xA0];
  return 0;
}

unsigned char symbolCode(char32_t c) {
  if (c <= 0xFF) return symbolToUnicode(static_cast<unsigned char>(c)) != 0 ? static_cast<unsigned char>(c) : 0;
  // The same letters under their other names.
  if (c == U'\u2206') return 'D';  // increment
  if (c == U'\u2126') return 'W';  // ohm
  if (c == U'\u27E8') return 0xE1;  // mathematical angle brackets
  if (c == U'\u27E9') return 0xF1;
  for (unsigned code = 0x20; code <= 0xFE; ++code)
    if (symbolToUnicode(static_cast<unsigned char>(code)) == c) return static_cast<unsigned char>(code);
  return 0;
}

}  // namespace vexa
