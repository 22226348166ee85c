#include "formats/column_file.h"
#include "common/blanks.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/text_code.h"
#include "formats/formats_ui.h"

namespace vexa {

namespace {

using Buttons = FormatsUi::Buttons;
using Button = FormatsUi::Button;

constexpr int kMaxCountAfterFirst = 9'999'999;

bool isSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

bool blank(std::string_view s) { return s.find_first_not_of(' ') == std::string_view::npos; }

std::string number(const char* descriptor, std::int64_t v) { return editWrite(descriptor, v); }

// "   2" for a chosen column, blanks for none.
std::string columnField(int col) { return col < 1 ? std::string(4, ' ') : number("I4", col); }

enum class ColumnRead { Ok, Bad, Missing };

std::optional<int> readInteger(std::string_view text) {
  int v = 0;
  if (!readList(text, v).ok()) return std::nullopt;
  return v;
}

// X and uncertainty boxes: blank or 0 is no column.
bool acceptOptional(std::string_view text, int nc, int& col) {
  if (blank(text)) {
    col = 0;
    return true;
  }
  const auto v = readInteger(text);
  if (!v) return false;
  if (*v == 0) {
    col = 0;
    return true;
  }
  if (*v < 1 || *v > nc) return false;
  col = *v;
  return true;
}

enum class DialogOutcome { Chosen, Skipp, Cancel, NewFile };

DialogOutcome chooseColumns(const std::vector<std::string_view>& columns, int& XCOL, int& YCOL,
                            int& SCOL) {
  const int nc = static_cast<int>(columns.size());
  ColumnDialogRequest request;
  request.info = "The input file contains" + number("I3", nc) + " columns of data.";
  for (int k = 1; k <= nc; ++k) request.columnItems.push_back(number("I4", k));
  for (const auto& c : columns) request.columnTexts.push_back(columnText(c));

  while (true) {
    request.currentItem = request.columnItems.front();
    request.contents = request.columnTexts.front();
    request.xText = columnField(XCOL);
    request.intensityText = columnField(YCOL);
    request.uncertaintyText = columnField(SCOL);
    const ColumnDialogResult result = formatsUi().chooseColumns(request);
    switch (result.exit) {
      case ColumnDialogResult::Exit::Skipp: return DialogOutcome::Skipp;
      case ColumnDialogResult::Exit::Cancel: return DialogOutcome::Cancel;
      case ColumnDialogResult::Exit::NewFile: return DialogOutcome::NewFile;
      case ColumnDialogResult::Exit::Ok: break;
    }
    // Each accepted value is kept when a later one sends the dialog back.
    if (!acceptOptional(result.xText, nc, XCOL)) continue;
    const auto y = readInteger(result.intensityText);
    if (!y || *y < 1 || *y > nc) continue;
    YCOL = *y;
    if (!acceptOptional(result.uncertaintyText, nc, SCOL)) continue;
    const bool identical =
        SCOL == 0 ? XCOL == YCOL : (YCOL == SCOL || XCOL == YCOL || XCOL == SCOL);
    if (identical) {
      formatsUi().message("Input Error", "Column numbers cannot be identical");
      continue;
    }
    return DialogOutcome::Chosen;
  }
}

bool askSkip(std::string_view caption, const std::string& text) {
  return formatsUi().message(caption, text, Buttons::YesNo) == Button::Yes;
}

constexpr const char* kCountReadError = "Read error while counting number of lines in file";

}  // namespace

std::vector<std::string_view> splitColumns(std::string_view line) {
  std::vector<std::string_view> columns;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && isSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !isSeparator(line[i])) ++i;
    if (i > start) columns.push_back(line.substr(start, i - start));
  }
  return columns;
}

std::string columnText(std::string_view column) {
  std::string text(firstCharacters(column, 20));
  if (decodeText(text).size() == 20) text += "...";
  for (char& c : text) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F) c = '?';
  }
  return text;
}

int ANALYZE_COLUMN(TextReader& in, int& NLINES, int& XCOL, int& YCOL, int& SCOL) {
  return ANALYZE_COLUMN([&in](std::string& line) { return in.readLine(line); }, NLINES, XCOL, YCOL,
                        SCOL);
}

int READ_COLUMN(TextReader& in, int NPTS, int XCOL, int YCOL, int SCOL, std::span<double> X,
                std::span<double> I, std::span<double> W) {
  return READ_COLUMN([&in](std::string& line) { return in.readLine(line); }, NPTS, XCOL, YCOL, SCOL,
                     X, I, W);
}

int ANALYZE_COLUMN(const ColumnLines& lines, int& NLINES, int& XCOL, int& YCOL, int& SCOL) {
  int ISTAT = 0;
  NLINES = 0;
  std::string line;
  bool found = false;
  while (!found) {
    const LineStatus st = lines(line);
    if (st == LineStatus::EndOfFile) break;
    if (st == LineStatus::Error) {
      formatsUi().message("Read Error", kCountReadError);
      return -1;
    }
    const std::string lineNo = number("I3", ISTAT + 1);
    const std::string_view text = trimRight(line);
    if (text.size() < 3) {
      if (!askSkip("Empty line?", "Line" + lineNo + " contains < 3 characters - skipp this line ?")) {
        return -1;
      }
      ++ISTAT;
      continue;
    }
    const char last = text.back();
    if (last == ',' || last == ';' || last == '\t') {
      if (!askSkip("Error in textline", "Line" + lineNo +
                                            " ends on a separation character (, ; or tab)" +
                                            " - skipp this line ?")) {
        return -1;
      }
      ++ISTAT;
      continue;
    }
    if (st == LineStatus::Cut &&
        formatsUi().message("Too Long Line", "Only the first 256 characters in each line will be used",
                            Buttons::OkCancel) != Button::Ok) {
      return -1;
    }
    const std::vector<std::string_view> columns = splitColumns(text);
    if (columns.size() < 2) {
      if (!askSkip("Not Enough Data",
                   "Line" + lineNo + " contains at most one column - skipp this line ?")) {
        return -1;
      }
      ++ISTAT;
      continue;
    }
    switch (chooseColumns(columns, XCOL, YCOL, SCOL)) {
      case DialogOutcome::Skipp: ++ISTAT; continue;
      case DialogOutcome::Cancel: ISTAT = -1; break;
      case DialogOutcome::NewFile: ISTAT = -2; break;
      case DialogOutcome::Chosen: break;
    }
    found = true;
  }

  int count = 0;
  if (found) {
    count = 1;
    while (count <= kMaxCountAfterFirst) {
      const LineStatus st = lines(line);
      if (st == LineStatus::EndOfFile) break;
      if (st == LineStatus::Error) {
        formatsUi().message("Read Error", kCountReadError);
        NLINES = count;
        return -1;
      }
      if (blank(line)) break;
      ++count;
    }
  }
  NLINES = count;
  if (NLINES <= 1) {
    formatsUi().message("Not Enough Data", "This file contains at most one line ! ");
    ISTAT = -1;
  }
  return ISTAT;
}

int READ_COLUMN(const ColumnLines& lines, int NPTS, int XCOL, int YCOL, int SCOL,
                std::span<double> XDATA, std::span<double> IDATA, std::span<double> WDATA) {
  const auto n = static_cast<std::size_t>(std::max(NPTS, 0));
  assert(XDATA.size() >= n && IDATA.size() >= n && WDATA.size() >= n);
  if (XDATA.size() < n || IDATA.size() < n || WDATA.size() < n) return 1;
  const auto X = [&](int i) -> double& { return XDATA[static_cast<std::size_t>(i - 1)]; };
  const auto I = [&](int i) -> double& { return IDATA[static_cast<std::size_t>(i - 1)]; };
  const auto W = [&](int i) -> double& { return WDATA[static_cast<std::size_t>(i - 1)]; };
  const int maxcol = std::max({XCOL, YCOL, SCOL});
  // A line that cannot be read at all fails at the first column the walk would read.
  int firstcol = maxcol;
  for (int c : {XCOL, YCOL, SCOL})
    if (c > 0) firstcol = std::min(firstcol, c);
  std::string line;
  for (int i = 1; i <= NPTS; ++i) {
    const std::string lineNo = number("I5", i);
    if (XCOL == 0) X(i) = i;
    const LineStatus st = lines(line);
    if (st == LineStatus::EndOfFile) {
      formatsUi().message("Error", "End-of-file before all points were read");
      return 1;
    }
    if (st == LineStatus::Error) {
      formatsUi().message("Data Read Error", "Read error in data line" + lineNo + " column" + number("I5", firstcol));
      return 1;
    }
    std::string_view text = trimRight(line);
    while (!text.empty() && (text.back() == '\t' || text.back() == ',' || text.back() == ';')) {
      text.remove_suffix(1);
    }
    if (text.empty()) {
      formatsUi().message("Not Enough Data", "Line" + lineNo + " does not contain enough data ! ");
      return 1;
    }
    const std::vector<std::string_view> columns = splitColumns(text);
    for (int k = 1; k <= maxcol; ++k) {
      if (k > static_cast<int>(columns.size())) {
        formatsUi().message("Not Enough Data", "Line" + lineNo + " does not contain enough columns !");
        return 1;
      }
      if (k != XCOL && k != YCOL && k != SCOL) continue;
      const std::string_view col = columns[static_cast<std::size_t>(k - 1)];
      // A number that reaches the cut end of a long line may have lost its tail.
      const bool cutShort = st == LineStatus::Cut && col.data() + col.size() == line.data() + line.size();
      double v = 0.0;
      if (cutShort || !readList(col, v).ok()) {
        formatsUi().message("Data Read Error",
                            "Read error in data line" + lineNo + " column" + number("I5", k));
        return 1;
      }
      if (k == XCOL) X(i) = v;
      if (k == YCOL) I(i) = v;
      if (k == SCOL) W(i) = 1.0 / std::max(v * v, 1.0);
    }
  }
  if (SCOL == 0) {
    for (int i = 1; i <= NPTS; ++i) W(i) = 1.0 / std::max(std::abs(I(i)), 1.0);
  }
  return 0;
}

std::optional<std::string> CBCOL(int ID, std::string_view comboText,
                                 const std::vector<std::string>& columnTexts) {
  if (ID != 1512) return std::nullopt;
  const auto k = readInteger(comboText);
  if (!k || *k < 1 || *k > static_cast<int>(columnTexts.size())) return std::nullopt;
  return columnTexts[static_cast<std::size_t>(*k - 1)];
}

}  // namespace vexa
