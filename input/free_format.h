#pragma once

// The three text formats without a fixed layout: 5 "Free format (X, I, (dI))",
// 7 "Free format only I" and 14 "General Column (.csv)". Header lines are offered for
// skipping, and files without uncertainties get the 1 % or the Poisson weights.

#include "input/text_lines.h"
#include "input/text_reader.h"

#include <functional>
#include <string>
#include <string_view>

namespace vexa {

// Choices kept for the whole session and reused by the later files of a series;
// session command 0 sets these start values.
struct FreeFormatSession {
  int headerSkip = 0;   // leading lines skipped (formats 5, 7)
  int seriesCount = 0;  // M: the points counted in the first file (formats 5, 7)
  double a = 1.0;       // format 7: X = a + b (index - 1)
  double b = 1.0;
  // Format 14: header lines, X, intensity and uncertainty column (0 none; -1 not chosen).
  int columnHeader = 0;
  int XCOL = -1, YCOL = -1, SCOL = -1;
  int columnCount = 0;  // NDATA of the first file

  bool operator==(const FreeFormatSession&) const = default;
};

enum class HeaderAnswer { Skipp, Abort, Other };

// What dialog 138 shows: the point count (1122) and the remembered a and b (edits
// 1013 and 1002), as numbers and as the texts the dialog writes.
struct OnlyIntensitiesShown {
  int NDATA = 0;
  double a = 1.0;
  double b = 1.0;
  std::string countText;  // "Number of Data Points:" and NDATA (I8)
  std::string aText;      // (1P,E13.6)
  std::string bText;
};

struct OnlyIntensitiesAnswer {
  int button = 3;  // 1154 "New File", 2 "Cancel", anything else "OK"
  std::string a;   // text of edit 1013
  std::string b;   // text of edit 1002
};

struct FreeFormatDialogs {
  // "Input File Read Error" (287): file line `line`, the text of 1520 ("Error Reading
  // line: " and the number, I2) and the line for 1521 ("Blank line" for a blank one;
  // control bytes shown as "?").
  std::function<HeaderAnswer(int line, std::string_view label, std::string_view text)> headerLine;
  // "Free Format Input Only Intensities (I)" (138).
  std::function<OnlyIntensitiesAnswer(const OnlyIntensitiesShown&)> onlyIntensities;
};

// The General Column routines of the formats layer.
struct ColumnAnalysis {
  int status = -1;  // -1 cancelled or failed, -2 another file, else leading lines
  int NLINES = 0;
  int XCOL = 0, YCOL = 0, SCOL = 0;
};
struct ColumnRoutines {
  // Offers the given column choice; the analysis carries the choice back as left.
  std::function<ColumnAnalysis(InputLines&, int XCOL, int YCOL, int SCOL)> ANALYZE_COLUMN;
  // Fills X, I, W with npts points; returns IERR (1 failure after its own message).
  std::function<int(InputLines&, int npts, int xcol, int ycol, int scol, std::vector<double>& X,
                    std::vector<double>& I, std::vector<double>& W)>
      READ_COLUMN;
};

TextReadResult readFreeFormat(InputLines& src, FreeFormatSession& session,
                              const TextReadContext& ctx, const TextReaderHooks& hooks,
                              const FreeFormatDialogs& dialogs);

TextReadResult readFreeFormatOnlyI(InputLines& src, FreeFormatSession& session,
                                   const TextReadContext& ctx, const TextReaderHooks& hooks,
                                   const FreeFormatDialogs& dialogs);

TextReadResult readGeneralColumn(InputLines& src, FreeFormatSession& session,
                                 const TextReadContext& ctx, const TextReaderHooks& hooks,
                                 const ColumnRoutines& columns);

// A line as a dialog shows it: control bytes become "?".
std::string shownLine(std::string_view line);

}  // namespace vexa
