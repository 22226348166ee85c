#include "shell/window_setup.h"

#include "common/colscheme.h"
#include "common/records.h"
#include "common/text_code.h"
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
#include <QLayout>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>

#include <algorithm>
#include <string>

namespace vexa {

namespace {

constexpr std::string_view kFrameTitle = "Vexa. Spectrum Analyzer 11.0";
constexpr std::size_t kTitleLength = 255;   // a title of 256 characters with its NUL
constexpr std::size_t kStatusLength = 299;  // the status buffer of 300 with its NUL

// Texts from records may also end in NUL padding.
std::string_view trimBlanksAndNuls(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\0')) s.remove_suffix(1);
  return s;
}

// Says what went wrong in the graphics window and waits for the user, then goes on.
void reportInWindow(std::string_view line, std::string_view pause) {
  setTextPosition(kGraphicsUnit, 1, 1);
  outText(kGraphicsUnit, std::string(" ") + std::string(line));
  messageBox(pause, line);
}

// The screen's numbers, with the menu height of the frame's own bar when the runtime reports
// none (its probe is an empty bar).
ScreenMetrics measuredScreen() {
  ScreenMetrics s = screenMetrics();
  if (s.menu <= 0)
    s.menu = runOnGui([] {
      QMainWindow* f = frameWindow();
      return f ? f->menuBar()->sizeHint().height() : 0;
    });
  return s;
}

// The room the frame's workspace leaves beside and below the child windows, as the decorations
// of this desktop draw the frame and them; negative where they reach beyond it.
QSize workspaceRoom() {
  return runOnGui([] {
    QMainWindow* f = frameWindow();
    auto* mdi = f ? qobject_cast<QMdiArea*>(f->centralWidget()) : nullptr;
    if (!mdi) return QSize(0, 0);
    if (f->layout()) f->layout()->activate();
    int right = 0, bottom = 0;
    for (QMdiSubWindow* sub : mdi->subWindowList()) {
      right = std::max(right, sub->geometry().right() + 1);
      bottom = std::max(bottom, sub->geometry().bottom() + 1);
    }
    return QSize(mdi->width() - right, mdi->height() - bottom);
  });
}

// The decorations of the frame and of the child windows differ from desktop to desktop; the
// frame grows, within the work area, until the graphics window shows whole, without scroll bars.
// What the windows need is the client less the room they leave, whatever size the client has
// now: the frame keeps that need when it is fitted again to decorations stated later.
void growFrameToShowGraphicsWindow(const QRect& workArea) {
  const QSize need = runOnGui([] {
    QMainWindow* f = frameWindow();
    return f ? f->size() - workspaceRoom() : QSize();
  });
  if (!need.isEmpty()) setFrameClientAtLeast(need, workArea);
}

// Opens unit 0 in the size of the metrics; a refusal is reported in the window.
void configureGraphicsWindow(const WINMETRICS& w) {
  UnitConfig c;
  c.widthPx = w.IWINWPX;
  c.heightPx = w.IWINHPX;
  c.cols = w.ICOLS;
  c.rows = w.IROWS;
  c.charWidth = w.ICHARW;
  c.rowHeight = w.IROWH;
  c.title = " ";
  // Opened without its buttons: a title bar drawn with them just before they go can stay on the
  // screen (Qt repaints it from a copy kept while the window is being sized).
  if (!setUnitConfig(kGraphicsUnit, c) ||
      !openUnit(kGraphicsUnit, UnitKind::Graphics, UnitButtons{false, false, false}))
    reportInWindow("ERROR IN SETWINDOWCONFIG CHILDWIN", "PAUSED");
  if (!setUnitPlacementCells(kGraphicsUnit, 0, 0, w.IROWS, w.ICOLS))
    reportInWindow("ERROR IN SIZING CHILD WINDOW", "PAUSED");
  setUnitTitle(kGraphicsUnit, c.title);
}

// Whole cells in `pixels`, rounded down, also below 0.
int wholeCells(int pixels, int cell) { return pixels >= 0 ? pixels / cell : -((-pixels + cell - 1) / cell); }

// A frame the compositor sized cannot grow: the graphics window, opened as the layout says (with a
// cell at least, so that its decorations can be measured), keeps the whole columns and rows that
// the frame holds as this desktop decorates it, up to those of the layout. A frame without
// decorations (full screen) is the whole output: there it takes every whole column and row the
// frame holds. False, when not a column or not a row is left: the windows are then laid out anew.
bool fitGraphicsWindowIntoFrame(WINMETRICS& w, bool takeAllItHolds) {
  WINMETRICS opened = w;
  opened.ICOLS = std::max(1, w.ICOLS);
  opened.IROWS = std::max(1, w.IROWS);
  opened.IWINWPX = opened.ICOLS * w.ICHARW;
  opened.IWINHPX = opened.IROWS * w.IROWH;
  configureGraphicsWindow(opened);
  const QSize room = workspaceRoom();
  int cols = opened.ICOLS + wholeCells(room.width(), w.ICHARW);
  int rows = opened.IROWS + wholeCells(room.height(), w.IROWH);
  if (!takeAllItHolds) {
    cols = std::min(cols, w.ICOLS);
    rows = std::min(rows, w.IROWS);
  }
  if (cols < 1 || rows < 1) return false;
  w.ICOLS = cols;
  w.IROWS = rows;
  w.IWINWPX = w.ICOLS * w.ICHARW;
  w.IWINHPX = w.IROWS * w.IROWH;
  if (cols != opened.ICOLS || rows != opened.IROWS) configureGraphicsWindow(w);
  return true;
}

// The outer size of a frame that the compositor sized, when the user restores it: as laid out,
// grown within the size it had until the graphics window shows whole, as the frame of a desktop
// where the program places it grows.
QSize restoredFrameSize(const WindowLayout& l) {
  const QSize given = runOnGui([] {
    QMainWindow* f = frameWindow();
    return f && f->centralWidget() ? framePlacement().size() : QSize();
  });
  if (given.isEmpty()) return QSize();
  // What the windows need is the size given less the room they leave.
  return (given - workspaceRoom()).expandedTo(QSize(l.frameWidth, l.frameHeight)).boundedTo(given);
}

// The frame placed and sized by the program as the layout says.
void placeFrame(const WindowLayout& l) {
  showFrame();  // a frame not shown yet shows first, where it lies, and is placed after
  if (!setFramePlacement(l.frameX, l.frameY, l.frameWidth, l.frameHeight)) {
    runOnGui([] { QApplication::beep(); });
    messageBox("Vexa", "The frame could not be sized. Press OK to continue.");
  }
}

void takeLayout(WINMETRICS& w, const WindowLayout& l) {
  w.ICHARW = l.ICHARW;
  w.IROWH = l.IROWH;
  w.IFONTSZ = l.IFONTSZ;
  w.ICOLS = l.ICOLS;
  w.IROWS = l.IROWS;
  w.IWINWPX = l.IWINWPX;
  w.IWINHPX = l.IWINHPX;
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
  // The frame's own title bar and border, which a frame shown full screen does not have.
  int A = H - M - (s.frameUndecorated ? 0 : C + 2 * B);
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
  ScreenMetrics screen = measuredScreen();
  WindowLayout l = windowLayout(screen);
  WINMETRICS& w = records().winmetrics;
  w.SMALLFONT = l.SMALLFONT;
  if (l.screenTooSmall) {
    messageBox("Please Change Video Mode", "Video Modes less than 800*600 are not supported");
    stopProgram();
    return false;
  }
  setFrameMaximizable(false);
  setFrameTitle(kFrameTitle);
  // The compositor places the frame, and its work area is known only as the size it gives the
  // frame asked to be maximised, in whatever state (full screen, tiled): the windows are laid
  // out in that, when the graphics window keeps a column and a row there. Otherwise the frame
  // asks for its size in the output.
  bool inGivenFrame = false;
  if (screen.windowSystemPlaces) {
    const FrameAnswer answer = maximizeFrame();
    ScreenMetrics given = screen;
    given.workArea = answer.frame;
    given.frameUndecorated = answer.state.testFlag(Qt::WindowFullScreen);
    const WindowLayout inFrame = windowLayout(given);
    takeLayout(w, inFrame);
    inGivenFrame = fitGraphicsWindowIntoFrame(w, given.frameUndecorated);
    if (inGivenFrame) l = inFrame;
  }
  if (inGivenFrame) {
    setFrameNormalSize(restoredFrameSize(l));
  } else {
    placeFrame(l);
    takeLayout(w, l);
    configureGraphicsWindow(w);
    growFrameToShowGraphicsWindow(screen.workArea);
  }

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
  std::string_view name = trimBlanksAndNuls(records().inputchoice.DATANAME);
  std::string title = name == "**MULTI**" ? "Multiple Data Sets" : std::string(name);
  title.resize(wholeCharacters(title, kTitleLength));
  setUnitTitle(kGraphicsUnit, title);
}

void WRITESTATUSWIN(int FLAG, std::string_view TEXT) {
  if (FLAG != 1) {
    clearStatusOverride();
    return;
  }
  std::string text(trimBlanksAndNuls(TEXT));
  text.resize(wholeCharacters(text, kStatusLength));
  setStatusOverride(text);
}

}  // namespace vexa
