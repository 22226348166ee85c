#pragma once

// Fitting the frame and the graphics window (unit 0) to the screen, the text cell the program
// draws with, the graphics window's title and the status-line text.

#include "platform/screen.h"

#include <string_view>

namespace vexa {

// What the screen allows: the metrics of WINMETRICS and the frame's outer size.
struct WindowLayout {
  bool screenTooSmall = false;  // lower than 600 pixels
  int ICHARW = 0;
  int IROWH = 0;
  int IFONTSZ = 0;
  int ICOLS = 0;
  int IROWS = 0;
  int IWINWPX = 0;
  int IWINHPX = 0;
  int SMALLFONT = 0;
  int frameX = 0;
  int frameY = 0;
  int frameWidth = 0;
  int frameHeight = 0;
};
WindowLayout windowLayout(const ScreenMetrics& s);

// Once at start, from the session's window set-up: fits the frame and unit 0 to the screen
// and fills WINMETRICS. A screen lower than 600 pixels is refused with a message and the
// program stops; the result then is false.
bool ZORWSETUP();

// Titles the graphics window with DATANAME ("Multiple Data Sets" for several sets).
void CHILDWINTITLE();

// FLAG 1 shows TEXT in the status bar in place of the running text; any other FLAG brings
// back what was shown before.
void WRITESTATUSWIN(int FLAG, std::string_view TEXT = {});

}  // namespace vexa
