#pragma once

// Starting the two editors from the fit session. The editors and their bars belong to the
// shell, which installs the starts at start-up; the stand-ins say they are not there.

#include <functional>
#include <string>
#include <vector>

namespace vexa {

struct EditorStartHooks {
  // Puts up the peak-list editor bar and starts the editor on the lines (by value; NEDLINES
  // follows them). EDSTARTLINE, EDFILEUNIT and PEAKFILE are set before.
  std::function<void(std::vector<std::string> lines)> peakList;
  // Puts up the plain editor bar and starts the Set/Fix editor.
  std::function<void()> setFix;
  // Puts up the "Total Fit Result" bar (IEDITMODE 3).
  std::function<void()> totalResultBar;
};
EditorStartHooks& editorStartHooks();
void resetEditorStartHooks();

// 'N': the Set/Fix editor, after a fit or when the fit itself asks for it (fromFitPath).
void setFixCommand(bool fromFitPath);

}  // namespace vexa
