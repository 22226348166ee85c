#pragma once

// Choosing the peak file or the log file: dialog 140 or 141, the system's open dialog on
// request, and for the log file the open itself, with other writers denied.

#include <cstdio>
#include <functional>
#include <string>

namespace vexa {

inline constexpr int kPeakUnit = 13;
inline constexpr int kLogUnit = 14;
inline constexpr int kPeakListKind = 1;

// Control ids of dialogs 140 and 141.
inline constexpr int kOverwriteButton = 1173;
inline constexpr int kAppendButton = 1174;
inline constexpr int kConfirmOverwrite = 1181;

// The log file as OPENUTFIL leaves it: open at its end, locked against other writers, and
// whether the user asked for appending. An overwrite is left to the caller, who replaces
// the old content only once the new header is safely on disk. `made`: the file the open
// created, empty (where the name is a link, the file it links to); blank when it created none.
struct OpenedLog {
  std::FILE* file = nullptr;
  bool APPEND = true;
  std::string made;
};

// KIND 1: the peak file's name is chosen into NAME and nothing is opened. Any other KIND:
// the log file is chosen and opened into `log` (a failed open says why and asks again).
// KIND comes back -1 when the user cancelled.
void OPENUTFIL(int IUNIT, std::string& NAME, int& KIND, OpenedLog* log = nullptr);

// For tests: called right after the log's open succeeded, before OPENUTFIL returns.
std::function<void()>& afterLogOpen();

// The state of "Please Confirm Overwrite" after radio button ID of dialog 141 was chosen:
// enabled and cleared by "Overwrite", cleared and disabled by "Append the New Data".
struct ConfirmBox {
  bool enabled = false;
  bool checked = false;
};
ConfirmBox OVERWRITE(int ID);

}  // namespace vexa
