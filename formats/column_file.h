#pragma once

// General column files ("csv", "vxcol"): header lines, then one point a line with
// its values in columns separated by blanks, tabulators, commas or semicolons.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/text_file.h"

namespace vexa {

// The columns of a line: maximal runs of characters other than blank, tab, ','
// and ';'.
std::vector<std::string_view> splitColumns(std::string_view line);
// A column as the dialog shows it: up to 19 characters as they are, longer ones
// cut to 20 and followed by "..."; control bytes show as "?".
std::string columnText(std::string_view column);

// The next line of the open file, at most 256 characters, as TextReader::readLine
// gives it (a longer line is reported as cut).
using ColumnLines = std::function<LineStatus(std::string& line)>;

// Finds the first data line of the file (positioned at its start), asking about
// each line that cannot be one, lets the user choose the columns and counts the
// data lines into NLINES. Returns ISTAT: the number of lines before the first data
// line, -1 when the input is abandoned, -2 when the user asks for another file.
int ANALYZE_COLUMN(const ColumnLines& lines, int& NLINES, int& XCOL, int& YCOL, int& SCOL);
int ANALYZE_COLUMN(TextReader& in, int& NLINES, int& XCOL, int& YCOL, int& SCOL);

// Reads NPTS data lines from the current position into points 1..NPTS of X, I and
// W, which the caller sizes (at least NPTS each). Returns IERR: 0 success, 1 failure
// after its message; the points read before a failure stay in the arrays.
int READ_COLUMN(const ColumnLines& lines, int NPTS, int XCOL, int YCOL, int SCOL,
                std::span<double> X, std::span<double> I, std::span<double> W);
int READ_COLUMN(TextReader& in, int NPTS, int XCOL, int YCOL, int SCOL, std::span<double> X,
                std::span<double> I, std::span<double> W);

// The callback of the column list (control 1512) of dialog 282: the column text of
// column K, K being the list's current text, for the contents box (1513); nullopt
// (nothing to change) for other controls, unreadable texts and K outside 1..NC.
std::optional<std::string> CBCOL(int ID, std::string_view comboText,
                                 const std::vector<std::string>& columnTexts);

}  // namespace vexa
