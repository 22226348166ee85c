#pragma once

// The PostScript file: its name, opening, header, prolog and page set-up, the
// line writer FILLER and the end of the page. One file is open at a time; the
// state between calls is records().psstate.

#include <ctime>
#include <functional>
#include <string>
#include <string_view>

namespace vexa {

// Outcome of opening or finishing the file: empty error on success, otherwise
// a sentence that names the file and the reason.
struct PsStatus {
  std::string error;
  bool ok() const { return error.empty(); }
};

void NEWDEV(std::string_view name);
PsStatus PSINIT(bool portrait);
void FILLER();
void FACTOR(float f);
int LENSTR(std::string_view s, int n);
// The non-blank characters of IN(1:N) in order (their count is M).
std::string BLKSTP(std::string_view in);

// Local date and time for the creation line; tests inject a fixed one.
using PsClock = std::function<std::tm()>;
void setPsClock(PsClock clock);  // empty: the system clock

}  // namespace vexa
