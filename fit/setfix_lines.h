#pragma once

// The Set/Fix lines: one 80-column line per fit parameter of the current model with its
// name, value and free (1) / fixed (0) flag, written from the peak table and read back into
// it. No windows here; the editor session lives in the shell.

#include <string>
#include <vector>

namespace vexa {

struct Records;

inline constexpr const char* kSetFixCaption = "Set, fix or free fit parameters";
// The column header above the lines, spelt as the users have always seen it.
inline constexpr const char* kSetFixHeader = "Paramameter     Value    Fix(0)/Free(1)";
inline constexpr const char* kSetFixSeparator =
    " End of fixed separation section - start free peaks";

// The size of model 6's group with fixed separations, never more than the peaks there are.
int setFixGroupSize(const Records& r);
// Lines of the model's layout; 0 when IMODEL has none.
int setFixLineCount(const Records& r);
// The title line of the model (blank for a model without a layout).
std::string setFixTitle(int IMODEL);

// Every line of the layout, each 80 characters, from the tables.
std::vector<std::string> setFixLines(const Records& r);
// The model's lines again from the tables, the background lines kept as they are.
void rewriteModelLines(const Records& r, std::vector<std::string>& lines);

// Reads the lines back in order, each value and flag stored as soon as its line is read.
// True when every line was read: HOLDMODE is then IMODEL when a parameter is fixed, else 0.
// False at the first unreadable line; the tables keep what was stored before it.
bool readSetFixLines(const std::vector<std::string>& lines, Records& r);

}  // namespace vexa
