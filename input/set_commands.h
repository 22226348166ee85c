#pragma once

// The commands that change the active set and how the sets are shown (session codes
// 25-29 and 49), the index shift that aligns up to four sets (47), and the
// " Active Set:" line under the plot they share with the arithmetic.

#include <array>
#include <functional>
#include <string>

#include "common/records.h"

namespace vexa {

// Fit-session and plot routines the set commands call; the input command wires them.
struct SetCommandHooks {
  std::function<void(int)> ZORAPP;  // the fit command in ICMD
  std::function<void()> ZORLIM;     // apply the requested range and redraw
  std::function<void()> ZORHIS;     // redraw
  std::function<void()> RESET;      // the fit state for a new set
};

void setCommand(Records& r, int code, int& ISETSEL, const SetCommandHooks& hooks);

// " Active Set:" with IACTSET (I3) at row IROWS - 3 in the active set's colour.
void writeActiveSetLine(const Records& r);

// The answers of "Shift Data Index - Align Different Sets": the typed shifts of sets 1-4,
// or nothing on Cancel.
using ShiftDialog = std::function<bool(int NSETS, std::array<std::string, 4>& typed)>;

// Code 47 with its dialog.
void shiftSetIndex(Records& r, const ShiftDialog& dialog, const SetCommandHooks& hooks);

// The dialog on the dialog layer.
ShiftDialog shiftDialog();

}  // namespace vexa
