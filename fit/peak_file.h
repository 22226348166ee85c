#pragma once

// The peak file commands: 'Y' adds the fitted peaks to the user's peak list, -89 shows the
// list; both hand the lines to the peak-list editor, whose save is the only writer of the file.

#include <string>
#include <vector>

namespace vexa {

// Peak I as a line of the peak file: position and |intensity| (|area| in area mode) through
// the format of the plot maximum's class, blank-padded to 80 characters.
std::string peakFileLine(int I);

// Command 'Y' (89) or -89.
void peakFileCommand(int code);

}  // namespace vexa
