#pragma once

// The two editor sessions beside the plot: the peak list and the Set/Fix parameters. Each
// runs on a thread of its own in the editor window (IEDUNIT); while the graphics window is
// active the session is held and a button on the plot brings it back.

#include "shell/radedit.h"

#include <string>
#include <optional>
#include <string_view>

namespace vexa {

// Start a session's thread and return at once; false when it could not be started. The
// peak-list editor bar (IEDITMODE 1) or the plain editor bar (2) is already in place. The
// peak list takes its lines by value; EDSTARTLINE and PEAKFILE are set beforehand.
bool startPeakListEditor(EditLines lines);
bool startSetFixEditor();

// Thread routines.
void LINEEDIT(EditLines& LINES);
void HOLD();
// The Set/Fix window around one edit run; IEDEXIT.
int HOLDEDIT(int MODEL, int& N, EditLines& LINES);

// The session frame: the editor window with R rows, its title and EDPEAKMODE, and its end.
void openEditorWindow(int R, std::string_view title, int peakMode);
void closeEditorWindow();

// Cursors: CHANGE_MOUSE watches the editor window UNIT (MODE >= 0: 1 I-beam, 2 hourglass) or
// stops (MODE < 0); CH_MOUSE sets the graphics window's cursor (1 I-beam, 2 hourglass,
// 3 cross, other >= 0 the last chosen; < 0 the one it replaced).
int CHANGE_MOUSE(int UNIT, int MODE);
int CH_MOUSE(int N);
// The key filter of the editor window: MODE 1 on for UNIT, 2 off.
int SETHOOKCHAR1(int MODE, int UNIT);

// The peak-list title for a file path: the name after the last "/", cut to 65 characters.
std::string peakListTitle(std::string_view path);
// Writes the lines to the file whole, each without trailing blanks (a blank line as one
// blank); nullopt on success, else the message shown.
std::optional<std::string> writePeakLines(const std::string& path, const EditLines& lines, int n);

// The peak-list editor's reference mark, sort and row deletion in the line editor.
void usePeakListCommands();

// Installs the activation and move reports, the button's resume, the peak-list commands,
// the close question and the fit session's starts of the editors.
void installEditorSessions();

}  // namespace vexa
