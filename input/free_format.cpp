#include "input/free_format.h"

#include "input/weights.h"

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/memory_hint.h"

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

// Format 5's points read while the count runs, so that a file is read once: from the first data
// line on, as the read after the count takes them, until a line it would refuse. Its dI stay in
// WDATA until the weights are set.
class PointsAhead {
 public:
  bool reading() const { return reading_; }
  std::size_t rows() const { return rows_; }
  bool withUncertainty() const { return withUncertainty_; }

  // The first data line, when it follows the skipped lines directly.
  void start(std::string_view line, InputLine st, std::int64_t bytesLeft) {
    std::vector<double> v;
    withUncertainty_ = readNumbers(line, st, 3, v) == NumberRead::Ok;
    if (!withUncertainty_ && readNumbers(line, st, 2, v) != NumberRead::Ok) return;
    columns_ = withUncertainty_ ? 3 : 2;
    reading_ = true;
    // Room for as many lines as the rest of the file holds when they are as long as this one.
    if (bytesLeft > 0) {
      const auto lines = static_cast<std::size_t>(bytesLeft) / (line.size() + 1);
      if (!room(std::min<std::size_t>(lines + kChunk, kMaxFileLines), true)) return;
    }
    add(v);
  }
  // The next data line; reading stops at one the read would refuse.
  void line(std::string_view text, InputLine st) {
    if (!reading_) return;
    if (st == InputLine::Error || readNumbers(text, st, columns_, values_) != NumberRead::Ok) {
      reading_ = false;
      return;
    }
    add(values_);
  }
  // Lines read straight from the file's block, at most maxRows; gives how many.
  std::size_t plainRows(InputLines& src, std::size_t maxRows) {
    std::size_t total = 0;
    while (reading_ && total < maxRows) {
      // Within the room reserved while it lasts: growing past it copies every point.
      const std::size_t reserved = r_.XDATA.capacity();
      if (!room(rows_ < reserved ? std::min(rows_ + kChunk, reserved) : rows_ + kChunk, false)) break;
      double* const at[] = {r_.XDATA.data() + rows_, r_.IDATA.data() + rows_, r_.WDATA.data() + rows_};
      const std::size_t want = std::min(maxRows - total, r_.XDATA.size() - rows_);
      const std::size_t got = src.readPlainRows(columns_, at, want);
      rows_ += got;
      total += got;
      if (got < want) break;
    }
    return total;
  }
  // The first m points, read as the read after the count would have read them.
  TextReadResult take(int m) {
    TextReadResult r = std::move(r_);
    r.lineCounter = m;
    r.cutPlotRange = !withUncertainty_;
    shrinkTo(r, m);
    return r;
  }

 private:
  static constexpr std::size_t kChunk = 4096;

  bool room(std::size_t rows, bool reserve) {
    try {
      if (reserve) {
        for (std::vector<double>* a : {&r_.XDATA, &r_.IDATA, &r_.WDATA}) {
          a->reserve(rows);
          preferHugePages(a->data(), a->capacity() * sizeof(double));
        }
      } else if (r_.XDATA.size() < rows) {
        r_.XDATA.resize(rows);
        r_.IDATA.resize(rows);
        r_.WDATA.resize(rows);
      }
      return true;
    } catch (const std::bad_alloc&) {
      // The read after the count allocates again, and says so when that fails too.
      r_ = TextReadResult{};
      rows_ = 0;
      reading_ = false;
      return false;
    }
  }
  void add(const std::vector<double>& v) {
    if (!room(rows_ + 1, false)) return;
    r_.XDATA[rows_] = v[0];
    r_.IDATA[rows_] = v[1];
    r_.WDATA[rows_] = withUncertainty_ ? v[2] : 0.0;
    ++rows_;
  }

  TextReadResult r_;
  std::size_t rows_ = 0;
  std::size_t columns_ = 2;
  bool reading_ = false;
  bool withUncertainty_ = false;
  std::vector<double> values_;
};

// Header search and count of formats 5 and 7: `needed` numbers make a data line. With `ahead`,
// format 5's points are read on the way.
Count headerSearchAndCount(InputLines& src, std::size_t needed, const TextReaderHooks& hooks,
                           const FreeFormatDialogs& dialogs, PointsAhead* ahead = nullptr) {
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
      if (ahead && c.skip == n - 1) ahead->start(line, st, src.bytesLeft());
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
    if (ahead && ahead->reading()) {
      const auto rows = static_cast<int>(ahead->plainRows(src, static_cast<std::size_t>(kMaxFileLines - n)));
      if (rows > 0) {
        n += rows;
        last = c.lineCounter = n;
        if (n >= kMaxFileLines) break;
      }
    }
    c.lineCounter = ++n;
    const InputLine st = src.readLineView(line, storage);
    if (st == InputLine::Error) return {ReadExit::ReadError, n, 0, c.skip};
    if (st == InputLine::End || blankLine(line)) break;
    last = n;
    if (ahead) ahead->line(line, st);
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

// The weights of format 5's points, their dI held in WDATA, and the note when there are none.
TextReadResult finishFormat5(TextReadResult r, bool withUncertainty, const TextReadContext& ctx,
                             const TextReaderHooks& hooks) {
  if (withUncertainty) {
    // dI = 0 would give a weight without a finite value: that point takes the Poisson weight.
    for (std::size_t k = 0; k < r.WDATA.size(); ++k) {
      const double w = 1.0 / (r.WDATA[k] * r.WDATA[k]);
      r.WDATA[k] = std::isfinite(w) ? w : poissonWeight(r.IDATA[k]);
    }
  } else {
    for (std::size_t k = 0; k < r.WDATA.size(); ++k) r.WDATA[k] = poissonWeight(r.IDATA[k]);
  }
  r.exit = ReadExit::Done;
  if (withUncertainty) return r;
  if (hooks.restoreStatus) hooks.restoreStatus();
  const bool onePercent = onePercentWeights(r.IDATA, r.WDATA);
  noteUncertainties(r, ctx, hooks, onePercent, false);
  return r;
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
    PointsAhead ahead;
    const Count c = headerSearchAndCount(src, 2, hooks, dialogs, &ahead);
    if (c.exit != ReadExit::Done) return exitWith(c.exit, c.lineCounter);
    session.headerSkip = c.skip;
    session.seriesCount = limitToFirstSet(c.ndata, ctx, hooks);
    // The first m lines all read on the way: no second reading.
    const int m = session.seriesCount;
    if (m >= 1 && ahead.rows() >= static_cast<std::size_t>(m))
      return finishFormat5(ahead.take(m), ahead.withUncertainty(), ctx, hooks);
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
  r.XDATA[0] = v[0];
  r.IDATA[0] = v[1];
  r.WDATA[0] = withUncertainty ? v[2] : 0.0;
  int read = 1;
  const std::size_t needed = withUncertainty ? 3 : 2;
  // With uncertainties only an early end of the file cuts the shown range.
  r.cutPlotRange = !withUncertainty;
  for (int j = 2; j <= m;) {
    double* const at[] = {&r.XDATA[j - 1], &r.IDATA[j - 1], &r.WDATA[j - 1]};
    const auto rows = static_cast<int>(src.readPlainRows(needed, at, static_cast<std::size_t>(m - j + 1)));
    if (rows > 0) {
      read = j + rows - 1;
      r.lineCounter = read;
      j += rows;
      if (j > m) break;
    }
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
    r.WDATA[j - 1] = withUncertainty ? v[2] : 0.0;
    read = j;
    ++j;
  }
  shrinkTo(r, read);
  return finishFormat5(std::move(r), withUncertainty, ctx, hooks);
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
    // The choice of the last file is offered again and kept as the dialog left it.
    const ColumnAnalysis a = columns.ANALYZE_COLUMN(src, session.XCOL, session.YCOL, session.SCOL);
    session.XCOL = a.XCOL;
    session.YCOL = a.YCOL;
    session.SCOL = a.SCOL;
    if (a.status == -1) return exitWith(ReadExit::Abandon);
    if (a.status == -2) return exitWith(ReadExit::NewFile);
    if (a.status < 0) return exitWith(ReadExit::Abandon);
    session.columnHeader = a.status;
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
