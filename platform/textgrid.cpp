#include "platform/textgrid.h"

#include <map>
#include <mutex>

namespace vexa {

namespace {

struct CaretState {
  int w = 2, h = 16, x = 0, y = 0;
  bool on = false;
  bool followsText = true;
};

std::mutex gCaretMutex;
std::map<int, CaretState> gCarets;

void applyCaret(int unit, const CaretState& c) {
  surface(unit).setCaretFollowsText(c.followsText);
  surface(unit).setCaret(c.on, c.x, c.y, c.w, c.h);
}

}  // namespace

TextPos setTextPosition(int unit, int row, int col) {
  return surface(unit).setTextPosition(row, col);
}
TextPos textPosition(int unit) { return surface(unit).textPosition(); }
void outText(int unit, std::string_view text) { surface(unit).outText(text); }
ColorRef setTextColor(int unit, ColorRef color) { return surface(unit).setTextColorRGB(color); }
ColorRef setTextBkColor(int unit, ColorRef color) { return surface(unit).setBkColorRGB(color); }
void clearText(int unit) { surface(unit).clear(); }
std::string textRow(int unit, int row) { return surface(unit).textRow(row); }

void createCaret(int unit, int width, int height) {
  CaretState c;
  {
    std::lock_guard lock(gCaretMutex);
    c = gCarets[unit];
    c.w = width;
    c.h = height;
    c.on = false;
    c.followsText = true;
    gCarets[unit] = c;
  }
  applyCaret(unit, c);
}

void setCaretPos(int unit, int x, int y) {
  CaretState c;
  {
    std::lock_guard lock(gCaretMutex);
    c = gCarets[unit];
    c.x = x;
    c.y = y;
    c.followsText = false;
    gCarets[unit] = c;
  }
  applyCaret(unit, c);
}

void showCaret(int unit, bool on) {
  CaretState c;
  {
    std::lock_guard lock(gCaretMutex);
    c = gCarets[unit];
    c.on = on;
    gCarets[unit] = c;
  }
  applyCaret(unit, c);
}

void destroyCaret(int unit) {
  {
    std::lock_guard lock(gCaretMutex);
    gCarets.erase(unit);
  }
  surface(unit).setCaret(false, 0, 0, 0, 0);
}

}  // namespace vexa
