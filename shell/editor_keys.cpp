#include "common/records.h"
#include "common/text_code.h"
#include "platform/keys.h"
#include "shell/editor_run.h"
#include "shell/editor_screen.h"

#include <algorithm>

namespace vexa {

namespace {

EditorWords& words() { return records().editorwords; }

bool characterSelection() { return words().EDSEL && !words().EDSELLINES; }

void deselect(EditRun& run) {
  DESELECT(run.N, run.LINES, run.NFIX, run.FIXLINES);
  run.toCaret();
}

void peakCommand(const std::function<void(EditRun&)>& command, EditRun& run) {
  if (command) command(run);
}

// The characters EDLINE(C..L) move D columns left over the D before the caret; the row is
// rewritten up to its old end. Only columns up to L change, so text beyond MAXLEN stays.
void shiftLeft(EditRun& run, int D) {
  const int oldL = run.L;
  for (int j = run.C; j <= run.L; ++j) run.at(j - D) = run.at(j);
  for (int j = std::max(1, run.L - D + 1); j <= run.L; ++j) run.at(j) = U' ';
  run.L -= D;
  run.writeAt(run.R, 1, run.cols(1, oldL));
  run.store();
  run.C -= D;
}

void removeSelection(EditRun& run) {
  EditorWords& w = words();
  // F1 and F2 move the caret without touching a selection: once the caret no longer stands
  // beside it, the selection is only taken off the screen, never cut from another place.
  const int caretBeside = w.EDSELDIR == -1 ? w.EDSELCOL1 : w.EDSELCOL2 + 1;
  if (w.EDSELROW1 != run.R || run.C != caretBeside || w.EDSELCOL1 < 1 || w.EDSELCOL2 > run.L) {
    deselect(run);
    return;
  }
  const int D = w.EDCLIPLEN;
  w.EDSEL = false;
  if (w.EDSELDIR == -1) {
    run.C += D;
    w.EDSELDIR = 1;
  }
  shiftLeft(run, D);
}

// Puts the letters' cells at the caret, moving the rest of the line right.
void insertAt(EditRun& run, std::u32string_view cells) {
  const int n = static_cast<int>(cells.size());
  if (run.C == run.L + 1) {
    std::copy(cells.begin(), cells.end(), &run.at(run.C));
    run.writeAt(run.R, run.C, run.cols(run.C, run.C + n - 1));
  } else {
    for (int j = run.L; j >= run.C; --j) run.at(j + n) = run.at(j);
    std::copy(cells.begin(), cells.end(), &run.at(run.C));
    run.writeAt(run.R, run.C, run.cols(run.C, run.L + n));
  }
  run.L += n;
  run.C += n;
  run.store();
  run.toCaret();
}

// The letter at the caret goes, with both cells of a wide one.
void deleteAtCaret(EditRun& run) {
  if (run.C > run.L) return;
  const int D = run.cellsAt(run.C);
  for (int j = run.C; j + D <= run.L; ++j) run.at(j) = run.at(j + D);
  for (int j = run.L - D + 1; j <= run.L; ++j) run.at(j) = U' ';
  run.writeAt(run.R, run.C, run.cols(run.C, run.L));
  run.store();
  run.L -= D;
}

void deleteBefore(EditRun& run) {
  if (characterSelection()) {
    removeSelection(run);
    return;
  }
  if (run.C == 1) return;
  shiftLeft(run, run.rest(run.C - 1) ? 2 : 1);
}

bool isLetter(int key) { return key >= 0 && key <= 0x10FFFF && (key < 0xD800 || key > 0xDFFF); }

// Any letter the keyboard gives, within the line's limit in cells.
void insertCharacter(EditRun& run, int key) {
  if (characterSelection()) removeSelection(run);
  if (!isLetter(key)) return;
  const char32_t letter = static_cast<char32_t>(key);
  const int cells = characterCells(letter);
  if (run.L + cells > run.MAXLEN) return;
  const char32_t both[2] = {letter, kWideRest};
  insertAt(run, std::u32string_view(both, static_cast<std::size_t>(cells)));
}

void refusePaste() {
  editorScreen().message("Not Possible to Paste", "Too many characters in Clipboard string");
}

void paste(EditRun& run) {
  EditorWords& w = words();
  if (characterSelection()) removeSelection(run);
  if (run.L >= run.MAXLEN) {
    refusePaste();
    return;
  }
  if (COPYFROMCLIPBOARD(w.EDCLIP, w.EDPASTELEN) < 0 || w.EDPASTELEN == 0) return;
  const std::u32string cells =
      textToCells(std::string_view(w.EDCLIP).substr(0, static_cast<std::size_t>(w.EDPASTELEN)));
  if (run.L + static_cast<int>(cells.size()) >= run.MAXLEN) {
    refusePaste();
    return;
  }
  insertAt(run, cells);
}

void moveLine(EditRun& run, int d) {
  run.R += d;
  run.K += d;
  run.fetch(run.K);
  run.C = run.letterStart(std::min(run.C, run.L + 1));
}

// F1 and F2. A view taller than the lines may show blank rows after the last line: the caret
// stops on the last line rather than on a row whose typing would be stored nowhere.
void goToLineEnd(EditRun& run, int k) {
  run.K = std::min(k, run.N);
  run.R = run.NFIX + run.K;
  run.fetch(run.K);
  run.C = run.L + 1;
  run.toCaret();
}

}  // namespace

PeakListEditCommands& peakListEditCommands() {
  static PeakListEditCommands commands;
  return commands;
}

void editKey(EditRun& run, int key) {
  EditorWords& w = words();
  if (run.N == 0) return;  // every line deleted: only save and cancel act
  if (key == kKeyF1) {
    if (!w.EDSCROLL) return;
    SCRWIN(999999);
    goToLineEnd(run, 1);
    return;
  }
  if (key == kKeyF2) {
    if (!w.EDSCROLL) return;
    SCRWIN(0);
    int dummy;
    goToLineEnd(run, static_cast<int>(GETFIRSTLINE(dummy)) - run.NFIX);
    return;
  }
  if (key == kKeyF12 && w.EDPEAKMODE == 1) {
    peakCommand(peakListEditCommands().sort, run);
    return;
  }
  if (key == kKeyCopy) {
    if (!w.EDSEL) return;
    if (w.EDSELLINES)
      COPYTOCLIPMULTI(run.N, run.LINES, run.NFIX, run.FIXLINES);
    else
      COPYTOCLIPBOARD(w.EDCLIP, 1, w.EDCLIPLEN);
    deselect(run);
    return;
  }
  const bool deletion = key == 8 || key == kKeyDelete;
  if (deletion && w.EDSEL && w.EDSELLINES && w.EDPEAKMODE == 1) {
    peakCommand(peakListEditCommands().deleteRows, run);
    return;
  }

  const bool arrow = key == kKeyUp || key == kKeyDown || key == kKeyArrowLeft ||
                     key == kKeyArrowRight;
  const bool down = key == kKeyDown || key == 13;
  if (key == 9 && (run.K < 1 || w.EDPEAKMODE == 0)) return;
  if (key < 0 && !arrow) return;
  if (key == kKeyUp && run.K == 1 - run.NFIX) return;
  if (down && run.K >= run.N) return;

  if (w.EDSEL && (w.EDSELLINES || key == 9 || key == 13 || key < -4000)) deselect(run);

  if (w.EDSCROLL && (key == kKeyUp || down)) {
    int dummy;
    const int first = static_cast<int>(GETFIRSTLINE(dummy));
    const int last = first + w.EDVIEWPX / std::max(1, records().winmetrics.IROWH) - 1;
    if (key == kKeyUp && run.R <= first)
      SCRWIN(1);
    else if (down && run.R >= last)
      SCRWIN(-1);
  }

  if (key == kKeyUp)
    moveLine(run, -1);
  else if (down)
    moveLine(run, 1);
  else if (key == 9)
    peakCommand(peakListEditCommands().reference, run);
  else if (key == kKeyArrowLeft)
    run.C = run.letterStart(std::max(run.C - 1, 1));
  else if (key == kKeyArrowRight)
    run.C = std::min(run.C + run.cellsAt(run.C), run.L + 1);
  else if (key == kKeyDelete && !w.EDSEL)
    deleteAtCaret(run);
  else if (deletion)
    deleteBefore(run);
  else if (key == 22)
    paste(run);
  else
    insertCharacter(run, key);
  run.toCaret();
}

}  // namespace vexa
