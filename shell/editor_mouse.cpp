#include "common/records.h"
#include "platform/mouse.h"
#include "shell/editor_handover.h"
#include "shell/editor_run.h"
#include "shell/editor_screen.h"

#include <algorithm>

namespace vexa {

namespace {

constexpr ColorRef kHighlightText = 0xFFFFFF;
constexpr ColorRef kHighlightBack = 0x404040;

EditorWords& words() { return records().editorwords; }

int textCol(int x) { return (x + 3) / std::max(1, records().winmetrics.ICHARW) + 1; }
int textRow(int y) { return y / std::max(1, records().winmetrics.IROWH) + 1; }

void writeHighlighted(std::string_view text) {
  EditorScreen& s = editorScreen();
  const ColorRef text0 = s.setTextColor(kHighlightText);
  const ColorRef back0 = s.setBkColor(kHighlightBack);
  s.write(text);
  s.setTextColor(text0);
  s.setBkColor(back0);
}

std::string trimmed(const LineCells& line) {
  return cellsToText(std::u32string_view(line).substr(0, static_cast<std::size_t>(lastNonBlank(line))));
}

void characterStep(EditRun& run) {
  EditorWords& w = words();
  const int down = w.EDDOWNCOL.load(), move = w.EDMOVECOL.load();
  w.EDSELROW1 = w.EDSELROW2 = run.R;
  w.EDSELDIR = down > move ? -1 : 1;
  // Whole letters: a wide letter under either end is selected with both its cells.
  w.EDSELCOL1 = run.letterStart(std::max(std::min(down, move), 1));
  w.EDSELCOL2 = std::min(std::max(down, move), run.L);
  if (run.rest(w.EDSELCOL2 + 1)) ++w.EDSELCOL2;
  editorScreen().setTextPosition(run.R, 1);
  if (w.EDSELCOL1 > 1) editorScreen().write(run.cols(1, w.EDSELCOL1 - 1));
  writeHighlighted(run.cols(w.EDSELCOL1, w.EDSELCOL2));
  if (w.EDSELCOL2 < run.L) editorScreen().write(run.cols(w.EDSELCOL2 + 1, run.L));
  const bool rightwards = w.EDSELDIR == 1;
  run.C = rightwards ? w.EDSELCOL2 + 1 : w.EDSELCOL1;
  run.toCaret();
  SETCARETW(rightwards ? 1 : 2);
}

void rowStep(EditRun& run) {
  EditorWords& w = words();
  const int down = w.EDDOWNROW.load(), move = w.EDMOVEROW.load();
  w.EDSELLINES = true;
  w.EDSELROW1 = std::max(std::min(down, move), 1);
  w.EDSELROW2 = std::min(std::max(down, move), run.N + run.NFIX);
  for (int r = w.EDSELROW1; r <= w.EDSELROW2; ++r) {
    editorScreen().setTextPosition(r, 1);
    writeHighlighted(run.shown(r - run.NFIX));
  }
  auto normal = [&](int from, int to) {
    for (int r = from; r <= to; ++r) run.writeAt(r, 1, run.shown(r - run.NFIX));
  };
  if (w.EDSELROW2 < w.EDPAINT2) normal(w.EDSELROW2 + 1, w.EDPAINT2);
  if (w.EDPAINT1 < w.EDSELROW1) normal(w.EDPAINT1, w.EDSELROW1 - 1);
  w.EDPAINT1 = w.EDSELROW1;
  w.EDPAINT2 = w.EDSELROW2;
  run.R = w.EDSELROW2;
  run.K = run.R - run.NFIX;
  run.fetch(run.K);
  run.C = run.L + 1;
  run.toCaret();
}

}  // namespace

void MOUSE_EDIT(int, int EVENT, int, int X, int Y) {
  if (EVENT == kLeftDown) storeMouseEvent(1, textCol(X), textRow(Y));
}

void MOUSE_UM(int, int EVENT, int KEYSTATE, int X, int Y) {
  if (EVENT == kLeftUp) {
    storeMouseEvent(3, textCol(X), textRow(Y));
  } else if (EVENT == kMove) {
    // A move without the button means its release was missed (outside the window).
    storeMouseEvent((KEYSTATE & kKeyLeft) ? 4 : 3, textCol(X), textRow(Y));
  }
}

void DESELECT(int N, EditLines& LINES, int NFIX, EditLines& FIXLINES) {
  EditorWords& w = words();
  if (!w.EDSEL) return;
  for (int r = w.EDSELROW1; r <= w.EDSELROW2; ++r) {
    LineCells line(kLineWidth, U' ');
    LINESTORAD(1, line, r - NFIX, N, LINES, NFIX, FIXLINES);
    editorScreen().setTextPosition(r, 1);
    editorScreen().write(trimmed(line));
  }
  SETCARETW(2);
  w.EDSEL = false;
  w.EDSELLINES = false;
}

void editPress(EditRun& run) {
  EditorWords& w = words();
  w.EDSELDIR = 1;
  SETCARETW(2);
  if (w.EDSEL) DESELECT(run.N, run.LINES, run.NFIX, run.FIXLINES);
  const int col = w.EDDOWNCOL.load();
  const int d = w.EDDOWNROW.load() - run.R;
  if (d != 0) {
    if ((d < 0 && run.K <= 1 - run.NFIX) || (d > 0 && run.K >= run.N)) return;
    run.K = std::max(run.K + d, 1 - run.NFIX);
    if (run.K > run.N) run.K = run.N;
    run.R = run.NFIX + run.K;
    run.fetch(run.K);
  }
  run.C = run.letterStart(std::min(std::max(col, 1), run.L + 1));
  run.toCaret();
  w.EDPAINT1 = run.NFIX + run.N + 10;
  w.EDPAINT2 = -1;
  w.EDMASK = kLeftUp | kMove;
  editorScreen().registerMouse(w.EDMASK, MOUSE_UM);
  run.mouseHeld = true;
}

void editDrag(EditRun& run) {
  EditorWords& w = words();
  const int move = w.EDMOVECOL.load(), row = w.EDMOVEROW.load();
  if (move > run.L || row <= 0 || row > run.N + run.NFIX) return;
  run.drag = true;
  const int downRow = w.EDDOWNROW.load();
  const bool rows = (row == downRow && w.EDSELLINES) || (w.EDDOWNCOL.load() <= 5 && row != downRow);
  if (rows)
    rowStep(run);
  else
    characterStep(run);
}

void editRelease(EditRun& run) {
  EditorWords& w = words();
  editorScreen().unregisterMouse(w.EDMASK);
  run.mouseHeld = false;
  if (!run.drag) return;
  if (!w.EDSELLINES) {
    if (w.EDMOVECOL.load() < w.EDDOWNCOL.load()) w.EDSELDIR = -1;
    w.EDCLIP = run.cols(w.EDSELCOL1, w.EDSELCOL2);
    w.EDCLIPLEN = w.EDSELCOL2 - w.EDSELCOL1 + 1;
  }
  w.EDSEL = true;
  run.drag = false;
}

}  // namespace vexa
