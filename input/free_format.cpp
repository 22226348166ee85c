#include "input/free_format.h"

#include "input/weights.h"

#include "common/edit_format.h"
#include "common/free_read.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace vexa {

namespace {

constexpr int kHeaderTries = 15;
constexpr int kMaxFileLines = 9'000'000;

// The hourglass while a reader works, the saved cursor on every way out.
class WaitCursor {
 public:
  explicit WaitCursor(const TextReaderHooks& hooks) : hooks_(hooks) {
    if (hooks_.waitCursor) hooks_.waitCursor(true);
  }
  ~WaitCursor() {
    if (hooks_.waitCursor) hooks_.waitCursor(false);
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  const TextReaderHooks& hooks_;
};

TextReadResult exitWith(ReadExit e, int lineCounter = 0) {
  TextReadResult r;
  r.exit = e;
  r.lineCounter = lineCounter;
  return r;
}

bool startsWithT(std::string_view line) {
  const auto p = line.find_first_not_of(" \t");
  return p != std::string_view::npos && (line[p] == 'T' || line[p] == 't');
}

struct Count {
  ReadExit exit = ReadExit::Done;
  int lineCounter = 0;
  int ndata = 0;
  int skip = 0;
};

// Header search and count of formats 5 and 7: `needed` numbers make a data line.
Count headerSearchAndCount(InputLines& src, std::size_t needed, const TextReaderHooks& hooks,
                           const FreeFormatDialogs& dialogs) {
  Count c;
  std::string storage;
  std::string_view line;
  std::vector<double> values;
  int n = 0;
  int last = 0;  // L: the last line of the data block
  bool found = false;
  bool ended = false;
  for (int tries = 0; tries < kHeaderTries; ++tries) {
    c.lineCounter = ++n;
    const InputLine st = src.readLineView(line, storage);
    if (st == InputLine::End) {
      last = n - 1;
      ended = true;
      break;
    }
    if (st == InputLine::Error) return {ReadExit::ReadError, n, 0, c.skip};
    if (!blankLine(line) && !startsWithT(line) &&
        readNumbers(line, st, needed, values) == NumberRead::Ok) {
      found = true;
      last = n;
      break;
    }
    const HeaderAnswer a =
        dialogs.headerLine
            ? dialogs.headerLine(n, "Error Reading line: " + editWrite("I2", std::int64_t{n}),
                                 blankLine(line) ? "Blank line" : shownLine(line))
            : HeaderAnswer::Abort;
    if (a == HeaderAnswer::Abort) return {ReadExit::Abandon, n, 0, c.skip};
    if (a == HeaderAnswer::Skipp) c.skip = n;
  }
  if (!ended && !found) {
    // Line 16 is taken as the first data line untested.
    c.lineCounter = ++n;
    const InputLine st = src.readLineView(line, storage);
    if (st == InputLine::Error) return {ReadExit::ReadError, n, 0, c.skip};
    if (st == InputLine::End) {
      last = n - 1;
      ended = true;
    } else {
      last = n;
    }
  }
  while (!ended && n < kMaxFileLines) {
    c.lineCounter = ++n;
    const InputLine st = src.readLineView(line, storage);
    if (st == InputLine::Error) return {ReadExit::ReadError, n, 0, c.skip};
    if (st == InputLine::End || blankLine(line)) break;
    last = n;
  }
  c.ndata = last - c.skip;
  if (c.ndata <= 1) {
    if (hooks.message)
      hooks.message(kTooFewPointsText, kTooFewPointsCaption);
    c.exit = ReadExit::Abandon;
  }
  return c;
}

// Drops the skipped header lines; false at an end of file or an error.
bool skipHeader(InputLines& src, int lines, int& lineCounter) {
  std::string line;
  for (int k = 1; k <= lines; ++k) {
    lineCounter = k;
    const InputLine st = src.readLine(line);
    if (st == InputLine::End || st == InputLine::Error) return false;
  }
  return true;
}

std::string setPrefix(const TextReadContext& ctx) {
  return "Set #:" + editWrite("I3", std::int64_t{ctx.ISET}) + ". ";
}

// The note on missing uncertainties: stored, and with several sets shown at once.
void noteUncertainties(TextReadResult& r, const TextReadContext& ctx,
                       const TextReaderHooks& hooks, bool onePercent, bool onlyI) {
  const std::string rule =
      onePercent ? "A 1% error is assumed" : "Poisson distributed errors is assumed";
  if (ctx.NSETS > 1) {
    const std::string gap = (onlyI && !onePercent) ? "" : " ";
    r.STATUSTEXT = setPrefix(ctx) + "No input uncertainties." + gap + rule;
    if (hooks.showStatus) hooks.showStatus(r.STATUSTEXT);
  } else {
    r.STATUSTEXT = "No input uncertainties. " + rule;
  }
}

void shrinkTo(TextReadResult& r, int n) {
  r.NDATA = n;
  r.XDATA.resize(static_cast<std::size_t>(n));
  r.IDATA.resize(static_cast<std::size_t>(n));
  r.WDATA.resize(static_cast<std::size_t>(n));
}

}  // namespace

std::string shownLine(std::string_view line) {
  std::string s(line);
  for (auto& c : s) {
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7f) c = '?';
  }
  return s;
}

TextReadResult readFreeFormat(InputLines& src, FreeFormatSession& session,
                              const TextReadContext& ctx, const TextReaderHooks& hooks,
                              const FreeFormatDialogs& dialogs) {
  WaitCursor cursor(hooks);
  if (!ctx.laterSeriesFile) {
    const Count c = headerSearchAndCount(src, 2, hooks, dialogs);
    if (c.exit != ReadExit::Done) return exitWith(c.exit, c.lineCounter);
    session.headerSkip = c.skip;
    session.seriesCount = limitToFirstSet(c.ndata, ctx, hooks);
    if (!src.rewind()) return exitWith(ReadExit::ReadError, c.lineCounter);
  }
  const int m = session.seriesCount;
  if (m < 1) return exitWith(ReadExit::ReadError, 1);
  TextReadResult r;
  if (!allocatePoints(r, m, hooks)) return exitWith(ReadExit::Abandon);
  if (!skipHeader(src, session.headerSkip, r.lineCounter)) return exitWith(ReadExit::ReadError, r.lineCounter);

  std::string storage;
  std::string_view line;
  std::vector<double> v;
  r.lineCounter = 1;
  InputLine st = src.readLineView(line, storage);
  if (st == InputLine::End || st == InputLine::Error || readNumbers(line, st, 2, v) != NumberRead::Ok)
    return exitWith(ReadExit::ReadError, 1);
  const bool withUncertainty = readNumbers(line, st, 3, v) == NumberRead::Ok;
  if (!withUncertainty) readNumbers(line, st, 2, v);
  // dI = 0 would give a weight without a finite value: that point takes the Poisson weight.
  auto weight = [](double i, double di) {
    const double w = 1.0 / (di * di);
    return std::isfinite(w) ? w : poissonWeight(i);
  };
  r.XDATA[0] = v[0];
  r.IDATA[0] = v[1];
  r.WDATA[0] = withUncertainty ? weight(v[1], v[2]) : poissonWeight(v[1]);
  int read = 1;
  const std::size_t needed = withUncertainty ? 3 : 2;
  // With uncertainties only an early end of the file cuts the shown range.
  r.cutPlotRange = !withUncertainty;
  for (int j = 2; j <= m; ++j) {
    r.lineCounter = j;
    st = src.readLineView(line, storage);
    if (st == InputLine::End) {
      r.cutPlotRange = true;
      break;
    }
    if (st == InputLine::Error || readNumbers(line, st, needed, v) != NumberRead::Ok)
      return exitWith(ReadExit::ReadError, j);
    r.XDATA[j - 1] = v[0];
    r.IDATA[j - 1] = v[1];
    r.WDATA[j - 1] = withUncertainty ? weight(v[1], v[2]) : poissonWeight(v[1]);
    read = j;
  }
  shrinkTo(r, read);
  r.exit = ReadExit::Done;
  if (withUncertainty) return r;
  if (hooks.restoreStatus) hooks.restoreStatus();
  const bool onePercent = onePercentWeights(r.IDATA, r.WDATA);
  noteUncertainties(r, ctx, hooks, onePercent, false);
  return r;
}

TextReadResult readFreeFormatOnlyI(InputLines& src, FreeFormatSession& session,
                                   const TextReadContext& ctx, const TextReaderHooks& hooks,
                                   const FreeFormatDialogs& dialogs) {
  if (!ctx.laterSeriesFile) {
    const Count c = headerSearchAndCount(src, 1, hooks, dialogs);
    if (c.exit != ReadExit::Done) return exitWith(c.exit, c.lineCounter);
    session.headerSkip = c.skip;
    for (;;) {
      if (!dialogs.onlyIntensities) return exitWith(ReadExit::Abandon);
      OnlyIntensitiesShown shown;
      shown.NDATA = c.ndata;
      shown.a = session.a;
      shown.b = session.b;
      shown.countText = "Number of Data Points:" + editWrite("I8", std::int64_t{c.ndata});
      shown.aText = editWrite("1P,E13.6", session.a);
      shown.bText = editWrite("1P,E13.6", session.b);
      const OnlyIntensitiesAnswer ans = dialogs.onlyIntensities(shown);
      if (ans.button == 1154) return exitWith(ReadExit::NewFile);
      if (ans.button == 2) return exitWith(ReadExit::Abandon);
      double a = 0.0, b = 0.0;
      const bool aRead = readList(ans.a, a).ok();
      const bool bRead = readList(ans.b, b).ok();
      if (aRead) session.a = a;
      if (bRead) session.b = b;
      if (!aRead || !bRead) continue;
      if (!(b > 0.0)) {
        if (hooks.message)
          hooks.message("b Must Be Positiv, Since Decreasing X-Values Cannot Be Handled", "Sorry!");
        continue;
      }
      break;
    }
    session.seriesCount = limitToFirstSet(c.ndata, ctx, hooks);
    if (!src.rewind()) return exitWith(ReadExit::ReadError, c.lineCounter);
  }
  const int m = session.seriesCount;
  TextReadResult r;
  if (!allocatePoints(r, m, hooks)) return exitWith(ReadExit::Abandon);
  if (!skipHeader(src, session.headerSkip, r.lineCounter)) return exitWith(ReadExit::ReadError, r.lineCounter);
  std::string line;
  std::vector<double> v;
  int read = 0;
  for (int j = 1; j <= m; ++j) {
    r.lineCounter = j;
    const InputLine st = src.readLine(line);
    if (st == InputLine::End) break;
    if (st == InputLine::Error || readNumbers(line, st, 1, v) != NumberRead::Ok)
      return exitWith(ReadExit::ReadError, j);
    // A start and step near the largest number run past it: a read error at that line.
    const double x = session.a + session.b * (j - 1);
    if (!std::isfinite(x)) return exitWith(ReadExit::ReadError, j);
    r.XDATA[j - 1] = x;
    r.IDATA[j - 1] = v[0];
    r.WDATA[j - 1] = poissonWeight(v[0]);
    read = j;
  }
  // A later file of a series may hold nothing after its header: as format 5, a read error.
  if (read < 1) return exitWith(ReadExit::ReadError, 1);
  shrinkTo(r, read);
  r.exit = ReadExit::Done;
  r.cutPlotRange = true;
  if (hooks.restoreStatus) hooks.restoreStatus();
  const bool onePercent = onePercentWeightsOnlyI(r.IDATA, r.WDATA);
  noteUncertainties(r, ctx, hooks, onePercent, true);
  return r;
}

TextReadResult readGeneralColumn(InputLines& src, FreeFormatSession& session,
                                 const TextReadContext& ctx, const TextReaderHooks& hooks,
                                 const ColumnRoutines& columns) {
  if (!ctx.laterSeriesFile) {
    if (!columns.ANALYZE_COLUMN) return exitWith(ReadExit::Abandon);
    const ColumnAnalysis a = columns.ANALYZE_COLUMN(src);
    if (a.status == -1) return exitWith(ReadExit::Abandon);
    if (a.status == -2) return exitWith(ReadExit::NewFile);
    if (a.status < 0) return exitWith(ReadExit::Abandon);
    session.columnHeader = a.status;
    session.XCOL = a.XCOL;
    session.YCOL = a.YCOL;
    session.SCOL = a.SCOL;
    session.columnCount = limitToFirstSet(a.NLINES, ctx, hooks);
  }
  TextReadResult r;
  if (!allocatePoints(r, session.columnCount, hooks)) return exitWith(ReadExit::Abandon);
  if (!src.rewind()) return exitWith(ReadExit::ReadError);
  std::string line;
  for (int k = 0; k < session.columnHeader; ++k) src.readLine(line);
  if (!columns.READ_COLUMN ||
      columns.READ_COLUMN(src, session.columnCount, session.XCOL, session.YCOL, session.SCOL,
                          r.XDATA, r.IDATA, r.WDATA) == 1)
    return exitWith(ReadExit::Abandon);
  r.NDATA = static_cast<int>(r.XDATA.size());
  r.IDATA.resize(r.XDATA.size());
  r.WDATA.resize(r.XDATA.size());
  r.exit = ReadExit::Done;
  if (hooks.restoreStatus) hooks.restoreStatus();
  if (session.SCOL > 0) return r;
  const bool onePercent = onePercentWeights(r.IDATA, r.WDATA);
  noteUncertainties(r, ctx, hooks, onePercent, false);
  return r;
}

}  // namespace vexa
