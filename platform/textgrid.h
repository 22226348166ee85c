#pragma once

// Text cells of a unit (ICHARW x IROWH pixels each, rows and columns from 1): a text position,
// text and background colours, writing without moving to the next row, clearing, and a caret.
// Callable from any thread; the text goes into the unit's surface. Scrolling of text windows is
// in frame.h.

#include "platform/surface.h"

#include <string>
#include <string_view>

namespace vexa {

TextPos setTextPosition(int unit, int row, int col);  // returns the previous position
TextPos textPosition(int unit);
void outText(int unit, std::string_view text);  // from the position on; the row stays
ColorRef setTextColor(int unit, ColorRef color);
ColorRef setTextBkColor(int unit, ColorRef color);  // also the colour clearing uses
void clearText(int unit);
std::string textRow(int unit, int row);  // the characters of a row as written

// A new caret stands at the text position and moves with it (writing moves it along) until
// setCaretPos puts it somewhere else.
void createCaret(int unit, int width, int height);
void setCaretPos(int unit, int x, int y);  // pixels of the unit's surface
void showCaret(int unit, bool on);
void destroyCaret(int unit);

}  // namespace vexa
