#include "engine/reflines.h"

#include <algorithm>
#include <cstdint>
#include <span>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/text_code.h"
#include "common/text_file.h"
#include "engine/orthopoly.h"

namespace vexa {
namespace {

// Columns count text cells, as the editor shows the line: a letter beyond ASCII is one (a
// Latin-1 byte of an older file too), a wide letter two.
constexpr std::size_t kMarkColumn = 55;  // "R" of a reference line
constexpr std::size_t kLastKeptColumn = 54;

// Where column `col` begins in the line's bytes; npos when no letter begins there.
std::size_t columnStart(std::string_view line, std::size_t col) {
  const std::string_view head = cellsHead(line, col - 1);
  return textCells(head) == col - 1 ? head.size() : std::string_view::npos;
}

bool isReference(const std::string& line) {
  const std::size_t at = columnStart(line, kMarkColumn);
  return at < line.size() && line[at] == 'R';
}

std::string_view valueField(const std::string& line) {
  if (!isReference(line)) return {};
  const std::string_view rest = std::string_view(line).substr(columnStart(line, kMarkColumn) + 1);
  return cellsHead(rest, kPeakFileLineLength - kMarkColumn);
}

bool isBlank(const std::string& line) { return line.find_first_not_of(" \t") == std::string::npos; }

std::optional<double> firstNumber(const std::string& line) {
  double v = 0.0;
  if (!readList(line, v).ok()) return std::nullopt;
  return v;
}

const char* calibratedFormat(double v) {
  if (v <= 1.0 || v > 99999.0) return "(1P,E13.5,A)";
  if (v <= 200.0) return "(F10.5,A)";
  return "(F10.4,A)";
}

// The line from the first blank after its first word up to its last non-blank
// character or column 54, whichever comes first.
std::string restOfLine(const std::string& line) {
  const auto start = line.find_first_not_of(" \t");
  const auto blank = line.find_first_of(" \t", start);
  if (blank == std::string::npos) return {};
  const auto last = line.find_last_not_of(" \t");
  const std::size_t end = std::min(last + 1, cellsHead(line, kLastKeptColumn).size());
  return end > blank ? line.substr(blank, end - blank) : std::string();
}

}  // namespace

PeakFileText readPeakFile(const std::string& path) {
  PeakFileText text;
  // Room for 80 cells of the longest letters: a line the editor wrote is read whole.
  TextReader in(static_cast<std::size_t>(kPeakFileLineLength) * kMaxCharacterBytes);
  if (!in.open(path)) {
    text.error = in.error();
    return text;
  }
  std::string line;
  while (static_cast<int>(text.lines.size()) < kPeakFileMaxLines) {
    const LineStatus st = in.readLine(line);
    if (st == LineStatus::EndOfFile) break;
    if (st == LineStatus::Error) {
      text.error = in.error();
      text.lines.clear();
      break;
    }
    line.resize(cellsHead(line, kPeakFileLineLength).size());  // 80 cells, whole letters
    text.lines.push_back(line);
  }
  return text;
}

RefReadResult readReferenceLines(const std::vector<std::string>& lines, REFLINES& ref) {
  RefReadResult res;
  res.nlines = std::min(static_cast<int>(lines.size()), kPeakFileMaxLines);
  for (int i = 0; i < res.nlines; ++i)
    if (isReference(lines[static_cast<std::size_t>(i)])) ++res.nref;
  ref.NREF = res.nref;
  if (res.nref == 0) res.status = RefReadResult::Status::NoReference;
  if (res.nref == 1) res.status = RefReadResult::Status::OneReference;
  if (res.nref > kMaxRefLines) res.status = RefReadResult::Status::TooMany;
  if (res.status != RefReadResult::Status::Ok) return res;

  int k = 0;
  for (int i = 0; i < res.nlines; ++i) {
    const std::string& line = lines[static_cast<std::size_t>(i)];
    if (!isReference(line)) continue;
    ++k;
    double truth = 0.0, u = 0.0;
    const auto measured = firstNumber(line);
    const ReadResult rv = readList(valueField(line), truth, u);
    // An uncertainty of 0 would weigh the line infinitely.
    if (!measured || rv.count < 1 || (rv.count >= 2 && u == 0.0)) {
      res.status = RefReadResult::Status::LineError;
      res.errorLine = i + 1;
      return res;
    }
    ref.REFMEAS(k) = *measured;
    ref.REFVAL(k) = truth;
    ref.REFWT(k) = rv.count >= 2 ? 1.0 / u / u : 1.0;
  }
  return res;
}

std::string referenceCountText(int nref, int nlines) {
  return editWrite("(I3,'  Reference lines found out of ',I4,' lines totally')",
                   static_cast<std::int64_t>(nref), static_cast<std::int64_t>(nlines));
}

std::string readErrorText(int line) {
  return editWrite("('Read Error in Line',I6)", static_cast<std::int64_t>(line));
}

std::optional<CalFitTexts> SUBLSQBUTT(REFLINES& ref, POLYFIT& pf, int id) {
  const int degree = id == kCalButton2 ? 2 : id == kCalButton3 ? 3 : 1;
  const int n = ref.NREF;
  if (n < 1 || n > kMaxRefLines) return std::nullopt;
  POLYFIT trial = pf;
  double sx = 0.0, sy = 0.0;
  for (int k = 1; k <= n; ++k) {
    sx += ref.REFMEAS(k);
    sy += ref.REFVAL(k);
  }
  trial.OPX0 = sx / n;
  trial.OPY0 = sy / n;
  const std::span<const double> x(ref.REFMEAS.data(), kMaxRefLines), y(ref.REFVAL.data(), kMaxRefLines),
      w(ref.REFWT.data(), kMaxRefLines);
  if (MINKVA2(trial, degree, true, 0, x, y, w, 1, n) != PolyFitStatus::Ok) return std::nullopt;
  pf = trial;
  ref.REFDEG = degree;

  auto coefficient = [&](const char* label, int m) {
    return editWrite("(A,1P,E13.5,' +-',E8.1)", std::string(label), pf.PCOEF(m), pf.DPCOEF(m));
  };
  CalFitTexts t;
  t.chi2 = editWrite("('Chi2: ',1P,E9.2)", pf.OPVAR);
  t.a = coefficient("          a: ", 1);
  t.b = coefficient("          b: ", 2);
  if (degree >= 2) t.c = coefficient("          c: ", 3);
  if (degree == 3) t.d = coefficient("          d: ", 4);
  return t;
}

void applyCalibration(XCalibration& xcal, const POLYFIT& pf, int REFDEG) {
  xcal.XCALDEG = REFDEG;
  xcal.XCAL(1) = pf.PCOEF(1);
  xcal.XCAL(2) = pf.PCOEF(2);
  xcal.XCAL(3) = REFDEG >= 2 ? pf.PCOEF(3) : 0.0;
  xcal.XCAL(4) = REFDEG == 3 ? pf.PCOEF(4) : 0.0;
  xcal.XCALON = true;
}

std::string calibratedPeakList(const std::vector<std::string>& lines, const POLYFIT& pf, int REFDEG) {
  const std::size_t count = std::min(lines.size(), static_cast<std::size_t>(kPeakFileMaxLines));
  // One descriptor for the whole file, from the first line that carries a number.
  const char* format = nullptr;
  for (std::size_t i = 0; i < count && !format; ++i) {
    if (isBlank(lines[i])) continue;
    if (const auto v = firstNumber(lines[i])) format = calibratedFormat(ORTO2(pf, *v, REFDEG));
  }
  std::string out;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string& line = lines[i];
    if (isBlank(line)) continue;
    const auto v = firstNumber(line);
    out += v ? editWrite(format, ORTO2(pf, *v, REFDEG), restOfLine(line)) : line;
    out += '\n';
  }
  return out;
}

}  // namespace vexa
