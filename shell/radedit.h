#pragma once

// The line editor: an edit run over 80-column lines in the editor window (IEDUNIT), until
// Ctrl+S or "Save and Exit" (IEDEXIT 27), or Esc or "Exit/Cancel" (IEDEXIT -8058). Every
// edit is stored at once, so a cancelled run leaves its edits in the lines too.

#include "common/text_code.h"

#include <string>
#include <string_view>
#include <vector>

namespace vexa {

// The lines as their bytes: UTF-8, or an older file's Latin-1 (a byte that is no UTF-8 is its
// Latin-1 letter); 80 text cells each, shorter ones count as padded with blanks. Element 0 is
// line 1.
using EditLines = std::vector<std::string>;

// A line as the editor edits it: 80 text cells, one a letter; a wide letter (East Asian width
// W or F) takes two, its second holding kWideRest.
using LineCells = std::u32string;

// Runs on the caller's thread; the editor words (EditorWords) are set beforehand.
void RADEDIT(int& N, EditLines& LINES, int NFIX, EditLines& FIXLINES);

// Line K of the run: K <= 0 is FIXLINES(NFIX+K), K >= 1 is LINES(K). MODE 1 fetches it into
// LINE, MODE 0 stores LINE; outside 1-NFIX..N nothing happens. A line stored as it was
// fetched keeps its bytes; a changed one is stored whole in UTF-8.
void LINESTORAD(int MODE, LineCells& LINE, int K, int N, EditLines& LINES, int NFIX,
                EditLines& FIXLINES);

// Scrolls the view: 0 to the end, above 999900 to the top, 1..999899 that many rows up,
// negative that many rows down; 999900 does nothing.
void SCRWIN(int N);
void SETCARETW(int W);  // a W-pixel caret; negative: none
// The first row at least nine tenths visible is the integer part.
float GETFIRSTLINE(int& DUMMY);

// Mouse routines of the editor window (GUI thread): they record positions for the editor.
void MOUSE_EDIT(int UNIT, int EVENT, int KEYSTATE, int X, int Y);
void MOUSE_UM(int UNIT, int EVENT, int KEYSTATE, int X, int Y);
// Shows a selection in the normal colours again and forgets it.
void DESELECT(int N, EditLines& LINES, int NFIX, EditLines& FIXLINES);

// Clipboard of the editor: 0 done, negative failed.
int COPYTOCLIPMULTI(int N, EditLines& LINES, int NFIX, EditLines& FIXLINES);
int COPYTOCLIPBOARD(std::string_view TEXT, int I1, int I2);  // cells I1..I2 of TEXT
int COPYFROMCLIPBOARD(std::string& TEXT, int& NCHAR);

}  // namespace vexa
