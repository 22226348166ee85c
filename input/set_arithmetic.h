#pragma once

// Two sets combined point by point with their uncertainties (session code 31) and the
// vertical offset between stacked sets (code 30).

#include <functional>
#include <optional>
#include <string>

#include "dialogs/records.h"
#include "input/set_commands.h"

namespace vexa {

enum class SetOperator { Plus, Minus, Times, Divide };

struct PointValue {
  double I = 0.0;
  double W = 0.0;
};

// a (op) b with the propagated weight.
PointValue combine(PointValue a, PointValue b, SetOperator op);

struct ArithmeticChoice {
  int A = 0, B = 0;
  SetOperator op = SetOperator::Plus;
};
// "Arithmetic Operations": nothing on Cancel.
using ArithmeticDialog = std::function<std::optional<ArithmeticChoice>(int NSETS)>;
ArithmeticDialog arithmeticDialog();

// Code 31: set A := A (op) B, then only set A is shown and active.
void setArithmetic(Records& r, const ArithmeticDialog& dialog, const SetCommandHooks& hooks);

// What "Offset" shows for SETOFFSET.
struct OffsetShown {
  bool none = false;  // "No Separation (0)"
  bool full = false;  // "Completely Separated (1)"
  std::string text;   // "Other Value"
};
OffsetShown offsetShown(double SETOFFSET);
// The offset the dialog's state gives; nothing when the number cannot be read.
std::optional<double> offsetValue(const OffsetShown& state);

// CB_OFFSET: keeps the two boxes and the edit box consistent.
void CB_OFFSET(DLGREC& dlg, int id, int cbtype);

// The "Offset" dialog once: Test (1), Exit (1233) or Cancel (2), and its state.
struct OffsetAnswer {
  int button = 2;
  OffsetShown state;
};
using OffsetDialog = std::function<OffsetAnswer(const OffsetShown&)>;
OffsetDialog offsetDialog();

// Code 30.
void setOffset(Records& r, const OffsetDialog& dialog, const SetCommandHooks& hooks);

}  // namespace vexa
