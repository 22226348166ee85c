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

}  // namespace vexa
