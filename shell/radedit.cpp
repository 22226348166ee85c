#include "shell/radedit.h"

#include "common/records.h"
#include "common/text_code.h"
#include "shell/editor_handover.h"
#include "shell/editor_run.h"
#include "shell/editor_screen.h"

#include <algorithm>

namespace vexa {

namespace {

EditorWords& words() { return records().editorwords; }

// The stored line's 80 cells; a wide letter that would cross the last cell is left out.
LineCells lineCells(std::string_view stored) {
  LineCells cells = textToCells(stored);
  if (cells.size() > kLineWidth) {
    const bool split = cells[kLineWidth] == kWideRest;
    cells.resize(kLineWidth);
    if (split) cells.back() = U' ';
  }
  cells.resize(kLineWidth, U' ');
  return cells;
}

std::u32string_view trimmed(std::u32string_view cells) {
  return cells.substr(0, static_cast<std::size_t>(lastNonBlank(cells)));
}

// Ends the run's hold on the window's keys and mouse however the run ends.
struct RunEnd {
  EditRun& run;
  ~RunEnd() {
    KILL_INCHAR();
    if (run.mouseHeld) editorScreen().unregisterMouse(words().EDMASK);
    editorScreen().setDirectionKeys(false);
  }
};

}  // namespace

int lastNonBlank(std::string_view line) {
  const auto p = line.find_last_not_of(' ');
  return p == std::string_view::npos ? 0 : static_cast<int>(p) + 1;
}

int lastNonBlank(std::u32string_view cells) {
  const auto p = cells.find_last_not_of(U' ');
  return p == std::u32string_view::npos ? 0 : static_cast<int>(p) + 1;
}

LineCells EditRun::line(int k) {
  LineCells s(kLineWidth, U' ');
  LINESTORAD(1, s, k, N, LINES, NFIX, FIXLINES);
  return s;
}

std::string EditRun::shown(int k) { return cellsToText(trimmed(line(k))); }

void EditRun::fetch(int k) {
  LINESTORAD(1, EDLINE, k, N, LINES, NFIX, FIXLINES);
  L = std::min(lastNonBlank(EDLINE), MAXLEN);
  // A wide letter across the limit counts whole, so the caret never stands on its half.
  if (rest(L + 1)) ++L;
}

bool EditRun::rest(int col) const {
  return col >= 1 && col <= static_cast<int>(EDLINE.size()) &&
         EDLINE[static_cast<std::size_t>(col - 1)] == kWideRest;
}

void EditRun::store() { LINESTORAD(0, EDLINE, K, N, LINES, NFIX, FIXLINES); }

void EditRun::toCaret() { editorScreen().setTextPosition(R, C); }

void EditRun::writeAt(int row, int col, std::string_view text) {
  EditorScreen& s = editorScreen();
  s.setTextPosition(row, col);
  s.write(text);
}

std::string EditRun::cols(int c1, int c2) const {
  if (c2 < c1) return {};
  return cellsToText(std::u32string_view(EDLINE).substr(static_cast<std::size_t>(c1 - 1),
                                                        static_cast<std::size_t>(c2 - c1 + 1)));
}

void LINESTORAD(int MODE, LineCells& LINE, int K, int N, EditLines& LINES, int NFIX,
                EditLines& FIXLINES) {
  if (K > N || K <= -NFIX) return;
  EditLines& lines = K <= 0 ? FIXLINES : LINES;
  const int index = K <= 0 ? NFIX + K - 1 : K - 1;
  if (index < 0 || index >= static_cast<int>(lines.size())) return;
  std::string& target = lines[static_cast<std::size_t>(index)];
  if (MODE == 1) {
    LINE = lineCells(target);
  } else if (MODE == 0) {
    // What the row showed stays in the bytes it was read as (an older file's Latin-1 too).
    if (trimmed(lineCells(target)) != trimmed(LINE)) target = cellsToText(LINE);
  }
}

void SCRWIN(int N) {
  EditorScreen& s = editorScreen();
  if (N == 0)
    s.scroll(Scroll::Bottom);
  else if (N > 999900)
    s.scroll(Scroll::Top);
  else if (N >= 1 && N <= 999899)
    for (int i = 0; i < N; ++i) s.scroll(Scroll::LineUp);
  else if (N < 0)
    for (int i = 0; i < -N; ++i) s.scroll(Scroll::LineDown);
}

void SETCARETW(int W) {
  if (W < 0) {
    editorScreen().caret(-1, 0);
    return;
  }
  words().EDCARETW = W;
  editorScreen().caret(W, words().EDCARETH);
}

float GETFIRSTLINE(int& DUMMY) {
  DUMMY = 0;
  const float h = static_cast<float>(std::max(1, records().winmetrics.IROWH));
  const float p = static_cast<float>(editorScreen().scrollPixels());
  return (p + 0.9f * h) / h + 1.0f;
}

void RADEDIT(int& N, EditLines& LINES, int NFIX, EditLines& FIXLINES) {
  EditorWords& w = words();
  EditorScreen& screen = editorScreen();
  const int rows = records().winmetrics.IROWS - 2;
  EditRun run{N, LINES, NFIX, FIXLINES};
  run.MAXLEN = std::min(w.EDMAXLEN, kLineWidth);
  screen.setDirectionKeys(true);
  EditorLoop loop;
  RunEnd end{run};
  w.EDSEL = false;
  w.IEDEXIT = kEditCancelled;  // what a run left by an exception reads as
  if (w.EDSCROLL && NFIX + w.EDSTARTLINE + 1 > rows) {
    SCRWIN(0);
    if (N - w.EDSTARTLINE > rows) SCRWIN(N - w.EDSTARTLINE - rows);
  }
  run.K = w.EDSTARTLINE + 1;
  run.fetch(run.K);
  run.C = run.L + 1;
  run.R = NFIX + run.K;
  run.toCaret();
  w.EDSELLINES = false;
  screen.focus();
  screen.attachKeys(IFUNC_INCHAR);

  int exitCode = kEditCancelled;  // also when the program stops under the run
  bool atTop = true;
  for (;;) {
    if (atTop && !loop.top()) break;
    atTop = true;
    const EditorNext next = loop.next();
    if (next.kind == EditorNext::Stop) break;
    if (next.kind == EditorNext::Key) {
      SETCARETW(2);
      if (next.value == 27) break;
      if (next.value == 136) {
        exitCode = 27;
        break;
      }
      editKey(run, next.value);
    } else if (next.kind == EditorNext::Command) {
      if (next.value == 1) {
        exitCode = 27;
        break;
      }
      if (next.value == 2) break;
      editKey(run, next.value == 3 ? 9 : kKeyF12);
    } else if (next.kind == EditorNext::Press) {
      editPress(run);
    } else if (next.kind == EditorNext::Drag) {
      editDrag(run);
    } else {
      editRelease(run);
      atTop = false;
    }
  }
  w.IEDEXIT = exitCode;
}

}  // namespace vexa
