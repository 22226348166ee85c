#include "fit/setfix_lines.h"

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "common/sp.h"
#include "common/text_code.h"
#include "engine/layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>

namespace vexa {

namespace {

constexpr std::size_t kWidth = 80;
constexpr int kFlagCol = 33;
constexpr int kLastReadCol = 75;

struct Row {
  std::string label;
  double* value = nullptr;  // nullptr: the separator line
  int valueCol = 0;
  std::string format;
  int fix = 0;              // index into FIX
  double* sep = nullptr;    // the separation shown after the value
  int readFrom = 8;
  bool background = false;
};

std::string nn(int n) { return editWrite("I2", std::int64_t{n}); }

void put(std::string& line, int col, std::string_view text) {
  const std::size_t at = static_cast<std::size_t>(col - 1);
  line.replace(at, std::min(text.size(), kWidth - at), text.substr(0, kWidth - at));
}

// The rows of the model's layout, in the order of its parameters. The tables are only
// pointed at here; writing reads them, reading back stores into them.
std::vector<Row> layout(Records& r) {
  FITSTATE& fs = r.fitstate;
  PEAKTAB& pt = r.peaktab;
  const int B = fs.NBCG, N = fs.NPEAK, K = setFixGroupSize(r);
  std::vector<Row> rows;
  int k = 0;  // the parameter of the next row
  auto add = [&](std::string label, double* v, int col, const char* fmt, double* sep = nullptr,
                 int readFrom = 8) {
    rows.push_back(Row{std::move(label), v, col, fmt, ++k, sep, readFrom, false});
  };
  auto sepOf = [&](int i) { return i >= 2 ? &r.fixsep.SEP(i - 1) : nullptr; };
  auto common = [&](const char* label, double* v) { add(label, v, 14, "F11.4"); };
  auto intensity = [&](int label, int i, double* sep = nullptr) {
    add("  I(" + nn(label) + ")", &pt.PKINT(i), 10, "F13.2", sep);
  };
  auto position = [&](int label, int i) { add("  X(" + nn(label) + ")", &pt.PKPOS(i), 9, "F17.5"); };
  auto width = [&](int i) { add(" FW(" + nn(i) + ")", &pt.PKFWHM(i), 14, "F11.4"); };
  auto gauss = [&](int i) { add("  FW-G(" + nn(i) + ")", &pt.PKFWHM(i), 14, "F11.4", nullptr, 11); };
  auto lorentz = [&](int i) {
    add("  FW-L(" + nn(i) + ")", &pt.PKFWHML(i), 14, "F11.4", nullptr, 11);
  };
  auto xref = [&] { add("  X-ref", &pt.PKPOS(1), 10, "F16.5"); };

  switch (fs.IMODEL) {
    case 1: case 3: case 4: case 5: case 6: case 7: case 8: case 9: case 10: case 11: case 12:
    case 13:
      break;
    default:
      return rows;
  }
  if (B == 1) {
    add("  Bcgr", &pt.BCGCONST, 12, "F11.2");
  } else {
    for (int i = 1; i <= B; ++i) add(" Bg(" + nn(i) + ")", &fs.BCG(i), 12, "1PE11.2");
  }
  for (Row& row : rows) row.background = true;

  switch (fs.IMODEL) {
    case 1:
    case 8:
      common("  FWHM", &pt.FWHMC);
      for (int i = 1; i <= N; ++i) intensity(i, i), position(i, i);
      break;
    case 3:
      common("  FWHM", &pt.FWHMC);
      xref();
      for (int i = 1; i <= N; ++i) intensity(i, i, sepOf(i));
      break;
    case 4:
      common("  FWHM", &pt.FWHMC);
      xref();
      add("  I-ref", &pt.PKINT(1), 10, "F13.2");
      break;
    case 5:
    case 9:
      for (int i = 1; i <= N; ++i) intensity(i, i), position(i, i), width(i);
      break;
    case 6:
      common("  FWHM", &pt.FWHMC);
      xref();
      for (int i = 1; i <= K; ++i) intensity(i, i, sepOf(i));
      rows.push_back(Row{kSetFixSeparator, nullptr, 0, "", 0, nullptr, 8, false});
      for (int j = 1; j <= N - K; ++j) intensity(j, K + j), position(j, K + j);
      break;
    case 7:
      xref();
      intensity(1, 1);
      width(1);
      for (int i = 2; i <= N; ++i) intensity(i, i, sepOf(i)), width(i);
      break;
    case 10:
      common("  FW-G", &pt.FWHMC);
      common("  FW-L", &pt.FWHMLC);
      for (int i = 1; i <= N; ++i) intensity(i, i), position(i, i);
      break;
    case 11:
      common("  FW-L", &pt.FWHMLC);
      for (int i = 1; i <= N; ++i) intensity(i, i), position(i, i), gauss(i);
      break;
    case 12:
      common("  FW-G", &pt.FWHMC);
      for (int i = 1; i <= N; ++i) intensity(i, i), position(i, i), lorentz(i);
      break;
    default:  // 13
      for (int i = 1; i <= N; ++i) intensity(i, i), position(i, i), gauss(i), lorentz(i);
      break;
  }
  return rows;
}

// Laying out never changes the tables.
std::vector<Row> layout(const Records& r) { return layout(const_cast<Records&>(r)); }

std::string written(const Row& row, const Records& r) {
  std::string line(kWidth, ' ');
  put(line, 1, row.label);
  if (!row.value) return line;
  put(line, row.valueCol, editWrite(row.format, *row.value));
  const double flag = std::trunc(r.fixsep.FIX(row.fix) + sp(0.01f));
  put(line, kFlagCol, editWrite("I1", static_cast<std::int64_t>(flag)));
  if (row.sep) {
    put(line, 37, "Separation:");
    put(line, 48, editWrite("F12.5", *row.sep));
  }
  return line;
}

// Columns as the editor shows them: text cells, a letter beyond ASCII typed there is one.
std::string_view columns(const std::string& line, int from, int to) {
  const std::string_view rest =
      std::string_view(line).substr(cellsHead(line, static_cast<std::size_t>(from - 1)).size());
  return cellsHead(rest, static_cast<std::size_t>(to - from + 1));
}

// Up to `want` numbers from the text; a slash ends the reading, and what it leaves unread
// keeps its value. Nothing is stored unless the whole text reads.
bool readNumbers(std::string_view text, double* values, int want, int& got) {
  const std::size_t slash = text.find('/');
  const bool ended = slash != std::string_view::npos;
  if (ended) text = text.substr(0, slash);
  double v[2] = {values[0], want > 1 ? values[1] : 0.0};
  const ReadTarget t[2] = {ReadTarget(v[0]), ReadTarget(v[1])};
  const ReadResult res = readList(text, std::span<const ReadTarget>(t, static_cast<std::size_t>(want)));
  if (res.status == ReadStatus::Error) return false;
  if (!ended && res.count < want) return false;
  got = res.count;
  for (int i = 0; i < got; ++i) values[i] = v[i];
  return true;
}

bool readRow(const Row& row, const std::string& line, Records& r) {
  if (!row.value) return true;
  double v[2] = {*row.value, r.fixsep.FIX(row.fix)};
  int got = 0;
  if (!readNumbers(columns(line, row.readFrom, kLastReadCol), v, 2, got)) return false;
  // A flag other than 0 or 1 would make the fit's matrix singular or escape the fixed mode.
  if (got >= 2 && v[1] != 0.0 && v[1] != 1.0) return false;
  if (got >= 1) *row.value = v[0];
  if (got >= 2) r.fixsep.FIX(row.fix) = v[1];
  if (!row.sep) return true;
  const std::string_view head = columns(line, 1, kLastReadCol);
  const std::size_t colon = head.find(':');
  if (colon == std::string_view::npos) return true;
  double s = *row.sep;
  if (!readNumbers(head.substr(colon + 1), &s, 1, got)) return false;
  *row.sep = s;
  return true;
}

}  // namespace

int setFixGroupSize(const Records& r) {
  const int K = NGROUPof(r.fixsep.SEP(200));
  // The group size itself lives in SEP(200): a 201st group peak would overwrite it.
  return std::clamp(K, 0, std::min(r.fitstate.NPEAK, 200));
}

int setFixLineCount(const Records& r) { return static_cast<int>(layout(r).size()); }

std::string setFixTitle(int IMODEL) {
  static const int kMenuNumber[14] = {0, 1, 0, 2, 3, 5, 4, 6, 7, 8, 9, 10, 11, 12};
  static const char* const kTitles[13] = {
      "",
      "                     Function: Gauss with common FWHM",
      "        Function: Gauss with common FWHM and fixed separations",
      "  Function: Gauss with common FWHM, fixed separations and intensities",
      "    Gauss with common FWHM, fixed separations mixed with free peaks",
      "                      Function: Gauss with free FWHM",
      "         Function: Gauss with free FWHM and fixed separations",
      "                    Function: Lorentz with common FWHM",
      "                     Function: Lorentz with free FWHM",
      "         Function: Voigt with common FWHM-G and common FWHM-L",
      "           Function: Voigt with common FWHM-L and free FWHM-G",
      "           Function: Voigt with common FWHM-G and free FWHM-L",
      "            Function: Voigt with free FWHM-G and free FWHM-L",
  };
  if (IMODEL < 1 || IMODEL > 13) return "";
  return kTitles[kMenuNumber[IMODEL]];
}

std::vector<std::string> setFixLines(const Records& r) {
  std::vector<std::string> lines;
  for (const Row& row : layout(r)) lines.push_back(written(row, r));
  return lines;
}

void rewriteModelLines(const Records& r, std::vector<std::string>& lines) {
  const std::vector<Row> rows = layout(r);
  for (std::size_t i = 0; i < rows.size() && i < lines.size(); ++i)
    if (!rows[i].background) lines[i] = written(rows[i], r);
}

bool readSetFixLines(const std::vector<std::string>& lines, Records& r) {
  const std::vector<Row> rows = layout(r);
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string line = i < lines.size() ? lines[i] : std::string();
    if (!readRow(rows[i], line, r)) return false;
  }
  bool fixed = false;
  for (const Row& row : rows)
    if (row.value && std::abs(r.fixsep.FIX(row.fix)) < sp(0.01f)) fixed = true;
  r.fitsession.HOLDMODE = fixed ? r.fitstate.IMODEL : 0;
  return true;
}

}  // namespace vexa
