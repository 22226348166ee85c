#include "shell/window_setup.h"

#include "common/colscheme.h"
#include "common/records.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "platform/surface.h"
#include "platform/textgrid.h"

#include <QApplication>
#include <QFontDatabase>

#include <string>

namespace vexa {

namespace {

constexpr std::string_view kFrameTitle = "Vexa. Spectrum Analyzer 11.0";
constexpr std::size_t kTitleLength = 255;   // a title of 256 characters with its NUL
constexpr std::size_t kStatusLength = 299;  // the status buffer of 300 with its NUL

std::string_view trimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// Says what went wrong in the graphics window and waits for the user, then goes on.
void reportInWindow(std::string_view line, std::string_view pause) {
  setTextPosition(kGraphicsUnit, 1, 1);
  outText(kGraphicsUnit, std::string(" ") + std::string(line));
  messageBox(pause, line);
}

}  // namespace

WindowLayout windowLayout(const ScreenMetrics& s) {
  WindowLayout l;
  l.SMALLFONT = (s.captionFontHeight < 0 ? -s.captionFontHeight : s.captionFontHeight) < 11;
  if (s.height < 600) {
    l.screenTooSmall = true;
    return l;
  }
  const bool smallCell = s.height == 600 || s.height == 768;
  l.ICHARW = smallCell ? 7 : 8;
  l.IROWH = smallCell ? 14 : 16;
  l.IFONTSZ = (l.ICHARW << 16) | l.IROWH;

  const int W = s.workArea.width();
  const int H = s.workArea.height();
  const int B = s.border, C = s.caption, M = s.menu;
  int A = H - M - C - 2 * B;
  int k = 1;
  if (s.width > 1650) {
    A -= 2;
    k = 2;
  }
  if (s.width == W) {
    l.frameWidth = W - k * l.ICHARW;
    l.ICOLS = W / l.ICHARW - (k + 1);
  } else {
    l.ICOLS = W / l.ICHARW;
    if (W % l.ICHARW < 2 * B + 2) --l.ICOLS;
    l.frameWidth = l.ICOLS * l.ICHARW + 2 * B + 2;
  }
  l.IWINWPX = l.ICOLS * l.ICHARW;

  const int client = A - (C + 4) - (C + 2 * B);
  l.IROWS = client / l.IROWH;
  const int R = client % l.IROWH;
  l.IWINHPX = l.IROWS * l.IROWH;
  l.frameHeight = A - R;
  l.frameX = s.workArea.left();
  l.frameY = s.workArea.top();
  return l;
}

bool ZORWSETUP() {
  const WindowLayout l = windowLayout(screenMetrics());
  WINMETRICS& w = records().winmetrics;
  w.SMALLFONT = l.SMALLFONT;
  if (l.screenTooSmall) {
    messageBox("Please Change Video Mode", "Video Modes less than 800*600 are not supported");
    stopProgram();
    return false;
  }
  w.ICHARW = l.ICHARW;
  w.IROWH = l.IROWH;
  w.IFONTSZ = l.IFONTSZ;
  w.ICOLS = l.ICOLS;
  w.IROWS = l.IROWS;
  w.IWINWPX = l.IWINWPX;
  w.IWINHPX = l.IWINHPX;

  setFrameMaximizable(false);
  if (!setFramePlacement(l.frameX, l.frameY, l.frameWidth, l.frameHeight)) {
    runOnGui([] { QApplication::beep(); });
    messageBox("Vexa", "The frame could not be sized. Press OK to continue.");
  }
  setFrameTitle(kFrameTitle);

  UnitConfig c;
  c.widthPx = w.IWINWPX;
  c.heightPx = w.IWINHPX;
  c.cols = w.ICOLS;
  c.rows = w.IROWS;
  c.charWidth = w.ICHARW;
  c.rowHeight = w.IROWH;
  c.title = " ";
  if (!setUnitConfig(kGraphicsUnit, c) || !openUnit(kGraphicsUnit, UnitKind::Graphics))
    reportInWindow("ERROR IN SETWINDOWCONFIG CHILDWIN", "PAUSED");
  setUnitButtons(kGraphicsUnit, false, false, false);
  if (!setUnitPlacementCells(kGraphicsUnit, 0, 0, w.IROWS, w.ICOLS))
    reportInWindow("ERROR IN SIZING CHILD WINDOW", "PAUSED");
  setUnitTitle(kGraphicsUnit, c.title);

  w.PLOTLIBH = w.IWINHPX;

  // The status-bar item and the separator before it were only there for the start.
  const int help = menuCount();
  const int last = menuItemCount(help);
  if (last >= 2 && menuText(help, last) == "Statusbar") {
    deleteMenuItem(help, last);
    deleteMenuItem(help, last - 1);
  }

  setTextBkColor(kGraphicsUnit, static_cast<ColorRef>(COLORTAB(2)));
  setTextColor(kGraphicsUnit, static_cast<ColorRef>(COLORTAB(1)));
  clearText(kGraphicsUnit);

  w.FONTFAIL = runOnGui([] { return QFontDatabase::families().isEmpty(); });
  return true;
}

void CHILDWINTITLE() {
  if (!unitOpen(kGraphicsUnit)) {
    messageBox("PRESS ANY KEY TO CONT.", "ERROR GETTING CHILD WINDOW HANDLE");
    return;
  }
  std::string_view name = trimRight(records().inputchoice.DATANAME);
  std::string title = name == "**MULTI**" ? "Multiple Data Sets" : std::string(name);
  if (title.size() > kTitleLength) title.resize(kTitleLength);
  setUnitTitle(kGraphicsUnit, title);
}

void WRITESTATUSWIN(int FLAG, std::string_view TEXT) {
  if (FLAG != 1) {
    clearStatusOverride();
    return;
  }
  std::string text(trimRight(TEXT));
  if (text.size() > kStatusLength) text.resize(kStatusLength);
  setStatusOverride(text);
}

}  // namespace vexa
