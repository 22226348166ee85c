#pragma once

// What the intensity and the X transformation share below their dialogs: the operations,
// the function list, the domain checks and the refusal texts. Pure: arrays in, arrays or a
// refusal out; nothing here changes the records.

#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vexa {

enum class Operation {
  None,
  TimesX,      // I' = x * I
  Invert,      // I' = Imax - I
  Subtract,    // v' = v - a
  Multiply,    // v' = a * v
  Power,       // v' = v ^ a
  Calibrated,  // x' = ZORCE(x)
  Sin, Cos, Tan, Asin, Acos, Atan, Exp, Ln,
};

// The nine five-character entries of the list; entry k is function number k.
inline constexpr std::string_view kFunctionList = " None  SIN  COS  TAN ASIN ACOS ATAN  EXP   LN";
inline constexpr int kFunctionCount = 9;
std::string_view functionEntry(int k);
// Function number of the list's selected text (blank-padded comparison); 1 when none matches.
int functionNumber(std::string_view selected);
// Sin..Ln for 2..9, None otherwise.
Operation functionOperation(int k);

// A refused press: the message box's text (lines joined by CR) and caption.
struct Refusal {
  std::string text;
  std::string caption;
  bool operator==(const Refusal&) const = default;
};

// A check that failed: at point `index` (from 1), or, with index 0, a refusal whose text is
// `line1` alone.
struct Failure {
  std::string line1;
  std::string caption;
  int index = 0;
};

// New values and the values the weights are propagated from (the power's zeros replaced).
struct Applied {
  std::vector<double> base;
  std::vector<double> result;
};

// Texts that differ between the dialogs: the exponential's and an overflow's whole text,
// and line 1 of the negative whole power's refusal.
struct ValueTexts {
  std::string_view tooLarge;
  std::string_view divideByZero;
};

// Subtract, Multiply, Power and the functions on v; `high` is the top of the axis the
// exponential is refused by (above 99). A result that is not finite refuses the press as
// too large.
std::variant<Applied, Failure> applyToValues(Operation op, double a, std::span<const double> v,
                                             double high, const ValueTexts& texts);

// Refuses with the texts' overflow when some value is not finite.
std::variant<Applied, Failure> finiteOrTooLarge(Applied applied, const ValueTexts& texts);

// The three lines of a refusal at a point: the problem, `indexLine`, and that nothing changed.
Refusal refusalAt(std::string_view line1, std::string_view caption, std::string_view indexLine);
// A failure as the message of a dialog: `indexLine(k)` gives line 2 for point k.
template <class IndexLine>
Refusal refusalOf(const Failure& f, IndexLine indexLine) {
  if (f.index == 0) return {f.line1, f.caption};
  return refusalAt(f.line1, f.caption, indexLine(f.index));
}

// "(index,x,y) = " and "(index,x) = " with the point's values.
std::string indexLineXY(int k, double x, double y);
std::string indexLineX(int k, double x);

// The text box 1327 shows for a: F8.5 from 1e-5 below 10, the truncated I8 up to 1e7,
// 1PE15.6 otherwise.
std::string aText(double a);

// "Transformation number" with n in I3 and " done".
std::string countText(int n);

// The smallest of v; 0 when v is empty.
double minimumOf(std::span<const double> v);

}  // namespace vexa
