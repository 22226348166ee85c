#pragma once

// The three readers of line lists: each asks for its range and position scale in its dialog,
// decodes the file and, only when that succeeds, fills CSPX, CSPI and NCSPPEAK of CALCSPEC.
// Status 0 read, -1 unreadable (the user has been told), -2 no line in range (told too).

#include <functional>
#include <string>
#include <string_view>

#include "calcspec/decoders.h"
#include "dialogs/records.h"

namespace vexa {

// What the readers need of the windows; the start-up wiring installs the real ones.
struct CalcSpecUi {
  std::function<void(std::string_view caption, std::string_view text)> message;
  std::function<bool()> stopping;  // the frame is closing: no dialog is shown again
};
CalcSpecUi& calcSpecUi();
void resetCalcSpecUi();

int CSPFREEINP(const RewindableLines& file);
int CSPCOWAN(const RewindableLines& file);
int CSPHTRANS(const RewindableLines& file);

// Control callbacks of dialogs 155 and 157.
void CSPINP(DLGREC& dlg, int id, int cbtype);
void CSPCOW(DLGREC& dlg, int id, int cbtype);

// "Error Reading Input Data" for a line of CSPFILE.
void cspReadErrorDialog(int line);

// A control's text and check mark.
std::string dlgText(DLGREC& dlg, int id);
bool dlgChecked(DLGREC& dlg, int id);

// An edit field's value in free format; false when empty or not a number.
bool readField(std::string_view text, double& value);
bool readField(std::string_view text, int& value);

}  // namespace vexa
