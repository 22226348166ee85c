#pragma once

// The state of one edit run, shared by the editor's loop, its keys, its mouse steps and the
// peak-list commands.

#include "common/text_code.h"
#include "shell/radedit.h"

#include <functional>
#include <string>
#include <string_view>

namespace vexa {

inline constexpr int kLineWidth = 80;
inline constexpr int kEditCancelled = -8058;  // IEDEXIT of a cancelled run (F12's code)

// Position of the last non-blank character (0 for a blank line).
int lastNonBlank(std::string_view line);
int lastNonBlank(std::u32string_view cells);

struct EditRun {
  int& N;
  EditLines& LINES;
  int NFIX;
  EditLines& FIXLINES;
  int MAXLEN = 74;
  // Caret line, row and column; the caret line's length. Columns count text cells as the row
  // shows them, and the caret stands only at the first cell of a letter.
  int K = 1, R = 1, C = 1, L = 0;
  LineCells EDLINE = LineCells(kLineWidth, U' ');
  bool drag = false;        // an accepted drag step since the press
  bool mouseHeld = false;   // MOUSE_UM is registered

  LineCells line(int k);    // line k, blank outside the run
  std::string shown(int k); // line k as its row shows it, up to its last non-blank letter
  void fetch(int k);        // EDLINE := line k (kept outside the run); L from it
  void store();             // EDLINE as line K
  void toCaret();           // text position (R, C)
  void writeAt(int row, int col, std::string_view text);
  char32_t& at(int col) { return EDLINE[static_cast<std::size_t>(col - 1)]; }
  // Cell col holds the second half of a wide letter (false outside the line).
  bool rest(int col) const;
  int cellsAt(int col) const { return rest(col + 1) ? 2 : 1; }  // of the letter at col
  // A column on the second half of a wide letter goes to the letter's first.
  int letterStart(int col) const { return rest(col) ? col - 1 : col; }
  // The text of cells c1..c2 (empty when c2 < c1).
  std::string cols(int c1, int c2) const;
};

void editKey(EditRun& run, int key);
void editPress(EditRun& run);
void editDrag(EditRun& run);
void editRelease(EditRun& run);

// The peak-list editor's own commands on the caret line and the selected rows (EDPEAKMODE 1).
struct PeakListEditCommands {
  std::function<void(EditRun&)> reference;   // Tab, "Insert Reference"
  std::function<void(EditRun&)> sort;        // F12, "Sort"
  std::function<void(EditRun&)> deleteRows;  // Backspace or Delete on selected rows
};
PeakListEditCommands& peakListEditCommands();

}  // namespace vexa
