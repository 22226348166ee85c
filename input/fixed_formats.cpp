#include "input/fixed_formats.h"
#include "formats/old_bfs.h"
#include "formats/openinfil.h"

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/text_code.h"
#include "input/weights.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace vexa {

namespace {

constexpr std::size_t kTitleLength = 60;
constexpr int kZornikLines = 9000;
constexpr int kJetLines = 9000;
constexpr int kBochumLines = 20000;
constexpr double kMicrometresPerInch = 25400.0;

TextReadResult exitWith(ReadExit e, int lineCounter = 0) {
  TextReadResult r;
  r.exit = e;
  r.lineCounter = lineCounter;
  return r;
}

bool dialogEnds(int button, ReadExit& e) {
  if (button == kNewFileButton) {
    e = ReadExit::NewFile;
    return true;
  }
  if (button == kCancelButton) {
    e = ReadExit::Abandon;
    return true;
  }
  return false;
}

// The lines as the free-format reader takes them across lines; a line cut at the
// buffer would lose or split a value, so it cannot be read.
LineSource acrossLines(InputLines& src) {
  return [&src](std::string& line) {
    switch (src.readLine(line)) {
      case InputLine::Ok: return ReadStatus::Ok;
      case InputLine::End: return ReadStatus::End;
      case InputLine::Cut:
      case InputLine::Error: break;
    }
    return ReadStatus::Error;
  };
}

// A whole line that must be there: the title or a header line.
bool headerLine(InputLines& src, std::string& line) {
  const InputLine st = src.readLine(line);
  return st == InputLine::Ok || st == InputLine::Cut;
}

std::string titleOf(const std::string& line) { return line.substr(0, wholeCharacters(line, kTitleLength)); }

std::string countText(int n) { return "Number of Data Points:" + editWrite("I8", std::int64_t{n}); }

std::int64_t truncated(double v) {
  return static_cast<std::int64_t>(std::clamp(std::trunc(v), -1e15, 1e15));
}

// Counts the lines that follow, up to `limit`; the last one is kept. False at an error.
bool countLines(InputLines& src, int limit, int& lines, std::string& last) {
  std::string line;
  lines = 0;
  while (lines < limit) {
    const InputLine st = src.readLine(line);
    if (st == InputLine::End) return true;
    if (st == InputLine::Error) return false;
    ++lines;
    last = line;
  }
  return true;
}

// A file that ended before its first value.
TextReadResult tooFew(const TextReaderHooks& hooks) {
  if (hooks.message) hooks.message(kTooFewPointsText, kTooFewPointsCaption);
  return exitWith(ReadExit::Abandon);
}

bool readTitleAndAB(InputLines& src, TextReadResult& r, double& a, double& b) {
  std::string line;
  r.lineCounter = 1;
  if (!headerLine(src, line)) return false;
  r.DATATITLE = titleOf(line);
  r.lineCounter = 2;
  if (!headerLine(src, line)) return false;
  return readList(line, a, b).ok();
}

void channelsFromAB(TextReadResult& r, double a, double b) {
  for (int j = 0; j < r.NDATA; ++j) {
    r.XDATA[static_cast<std::size_t>(j)] = a + b * j;
    r.WDATA[static_cast<std::size_t>(j)] = poissonWeight(r.IDATA[static_cast<std::size_t>(j)]);
  }
}

}  // namespace

TextReadResult readZornik(InputLines& src, FixedFormatSession& session, int& DLGSKIP,
                          const TextReadContext& ctx, const TextReaderHooks& hooks,
                          const FixedFormatDialogs& dialogs) {
  TextReadResult r;
  if (!ctx.laterSeriesFile) {
    double a = 0.0, b = 0.0;
    if (!readTitleAndAB(src, r, a, b)) return exitWith(ReadExit::ReadError, r.lineCounter);
    if (DLGSKIP == 1) {
      DLGSKIP = 0;
    } else if (dialogs.zornik) {
      FormatDialogShown shown;
      shown.title = *r.DATATITLE;
      shown.ab = editWrite("('a =',I7,',   b =',I5)", truncated(a), truncated(b));
      ReadExit e;
      if (dialogEnds(dialogs.zornik(shown), e)) return exitWith(e);
    }
    int lines = 0;
    std::string last;
    if (!countLines(src, kZornikLines, lines, last)) return exitWith(ReadExit::ReadError, lines + 2);
    if (lines == 0) return tooFew(hooks);
    std::array<double, 10> probe{};
    const ReadResult lastValues = readList(last, std::span<double>(probe));
    const int onLast = lastValues.ok() ? 10 : std::min(lastValues.count, 10);
    session.NDATA = limitToFirstSet(10 * (lines - 1) + onLast, ctx, hooks);
    if (session.NDATA < 1) return tooFew(hooks);
    if (!src.rewind()) return exitWith(ReadExit::ReadError, 1);
  }
  const int n = session.NDATA;
  if (!allocatePoints(r, n, hooks)) return exitWith(ReadExit::Abandon);
  if (!readTitleAndAB(src, r, session.a, session.b)) return exitWith(ReadExit::ReadError, r.lineCounter);
  const LineSource lines = acrossLines(src);
  int read = 0;
  for (int group = 1; read < n; ++group) {
    r.lineCounter = group;
    const int size = std::min(10, n - read);
    const ReadResult g =
        readList(lines, std::span<double>(r.IDATA.data() + read, static_cast<std::size_t>(size)));
    if (g.status == ReadStatus::Error) return exitWith(ReadExit::ReadError, group);
    read += g.count;
    if (g.status == ReadStatus::End) break;
  }
  // A file that ends early gives the values it holds.
  if (read < 1) return tooFew(hooks);
  shrinkTo(r, read);
  channelsFromAB(r, session.a, session.b);
  r.exit = ReadExit::Done;
  return r;
}

TextReadResult readJet(InputLines& src, FixedFormatSession& session, const TextReadContext& ctx,
                       const TextReaderHooks& hooks, const FixedFormatDialogs& dialogs) {
  TextReadResult r;
  std::string line;
  if (!ctx.laterSeriesFile) {
    if (!headerLine(src, line)) return exitWith(ReadExit::ReadError, 1);
    r.DATATITLE = titleOf(line);
    if (dialogs.jet) {
      FormatDialogShown shown;
      shown.title = *r.DATATITLE;
      ReadExit e;
      if (dialogEnds(dialogs.jet(shown), e)) return exitWith(e);
    }
    int lines = 0;
    std::string last;
    if (!countLines(src, kJetLines, lines, last)) return exitWith(ReadExit::ReadError, lines + 1);
    if (lines == 0) return tooFew(hooks);
    session.NDATA = limitToFirstSet(lines, ctx, hooks);
    if (!src.rewind()) return exitWith(ReadExit::ReadError, 1);
  }
  const int n = session.NDATA;
  if (!allocatePoints(r, n, hooks)) return exitWith(ReadExit::Abandon);
  if (!headerLine(src, line)) return exitWith(ReadExit::ReadError, 0);
  r.DATATITLE = titleOf(line);
  const LineSource lines = acrossLines(src);
  int read = 0;
  for (int j = 1; j <= n; ++j) {
    r.lineCounter = j;
    double v = 0.0;
    const ReadResult one = readList(lines, v);
    if (one.status == ReadStatus::Error) return exitWith(ReadExit::ReadError, j);
    if (one.status == ReadStatus::End) break;
    r.XDATA[static_cast<std::size_t>(j - 1)] = j;
    r.IDATA[static_cast<std::size_t>(j - 1)] = v;
    r.WDATA[static_cast<std::size_t>(j - 1)] = poissonWeight(v);
    read = j;
  }
  if (read < 1) return tooFew(hooks);
  shrinkTo(r, read);
  r.exit = ReadExit::Done;
  return r;
}

TextReadResult readOldBfs(InputLines& src, FixedFormatSession& session,
                          const TextReadContext& ctx, const TextReaderHooks& hooks,
                          const FixedFormatDialogs& dialogs) {
  if (!dialogs.GETSET) return exitWith(ReadExit::Abandon);
  const BfsHeader header = dialogs.GETSET(src);
  if (!header.ok) return exitWith(ReadExit::Abandon);
  TextReadResult r;
  r.DATATITLE = titleOf(header.title);
  int n = header.NPTS;
  if (ctx.laterSeriesFile) {
    // Never past the count of the series' first file.
    if (n > session.NDATA) {
      n = session.NDATA;
      r.STATUSTEXT = seriesCutNote(n);
    }
  } else {
    for (;;) {
      if (!dialogs.bfs) return exitWith(ReadExit::Abandon);
      FormatDialogShown shown;
      shown.title = *r.DATATITLE;
      shown.count = countText(n);
      const BfsAnswer ans = dialogs.bfs(shown);
      ReadExit e;
      if (dialogEnds(ans.button, e)) return exitWith(e);
      double typed = 0.0;
      if (!readList(ans.rate, typed).ok()) continue;
      session.rate = typed / 100.0;
      break;
    }
    n = limitToFirstSet(n, ctx, hooks);
    session.NDATA = n;
  }
  if (n < 1) return tooFew(hooks);
  if (!allocatePoints(r, n, hooks)) return exitWith(ReadExit::Abandon);
  std::string line;
  int read = 0;
  for (int j = 1; j <= n; ++j) {
    r.lineCounter = j;
    const InputLine st = src.readLine(line);
    if (st == InputLine::End) break;
    double x = 0.0, c = 0.0, t = 0.0;
    if (st == InputLine::Error || !readFormatted("(8X,3F8.0)", line, x, c, t).ok())
      return exitWith(ReadExit::ReadError, j);
    const auto k = static_cast<std::size_t>(j - 1);
    r.XDATA[k] = x;
    r.IDATA[k] = c - session.rate * t;
    // An intensity past the largest number cannot be held: that line is in error.
    if (!std::isfinite(r.IDATA[k])) return exitWith(ReadExit::ReadError, j);
    r.WDATA[k] = 1.0 / std::max(std::fabs(c), 1.0);
    read = j;
  }
  if (read < 1) return tooFew(hooks);
  shrinkTo(r, read);
  r.exit = ReadExit::Done;
  return r;
}

TextReadResult readBochum(InputLines& src, FixedFormatSession& session,
                          const TextReadContext& ctx, const TextReaderHooks& hooks,
                          const FixedFormatDialogs& dialogs) {
  TextReadResult r;
  std::string line;
  if (!ctx.laterSeriesFile) {
    if (!headerLine(src, line)) return exitWith(ReadExit::ReadError, 0);
    r.DATATITLE = titleOf(line);
    int lines = 0;
    std::string last;
    if (!countLines(src, kBochumLines, lines, last)) return exitWith(ReadExit::ReadError, lines + 1);
    for (;;) {
      if (!dialogs.bochum) return exitWith(ReadExit::Abandon);
      FormatDialogShown shown;
      shown.title = *r.DATATITLE;
      shown.count = countText(lines);
      const BochumAnswer ans = dialogs.bochum(shown);
      ReadExit e;
      if (dialogEnds(ans.button, e)) return exitWith(e);
      double start = 0.0, step = 0.0;
      if (ans.startStepChannels) {
        if (!readList(ans.start1109, start).ok() || !readList(ans.step1170, step).ok()) continue;
        session.gaugeMode = 1;
        session.step = step;
      } else {
        if (!readList(ans.start1110, start).ok()) continue;
        session.gaugeMode = 2;
      }
      session.start = start;
      break;
    }
    if (lines == 0) return tooFew(hooks);
    session.NDATA = limitToFirstSet(lines, ctx, hooks);
    if (!src.rewind()) return exitWith(ReadExit::ReadError, 0);
  }
  const int n = session.NDATA;
  if (!allocatePoints(r, n, hooks)) return exitWith(ReadExit::Abandon);
  if (!headerLine(src, line)) return exitWith(ReadExit::ReadError, 0);
  r.DATATITLE = titleOf(line);
  const LineSource lines = acrossLines(src);
  double g1 = 0.0;
  int read = 0;
  for (int j = 1; j <= n; ++j) {
    r.lineCounter = j;
    double g = 0.0, v = 0.0;
    const ReadResult two = readList(lines, g, v);
    if (two.status == ReadStatus::Error) return exitWith(ReadExit::ReadError, j);
    if (two.status == ReadStatus::End) break;
    if (j == 1) g1 = g;
    const auto k = static_cast<std::size_t>(j - 1);
    r.XDATA[k] = session.gaugeMode == 1 ? session.start + session.step * (j - 1)
                                        : session.start + (g - g1) / kMicrometresPerInch;
    // A position past the largest number cannot be held: that line is in error.
    if (!std::isfinite(r.XDATA[k])) return exitWith(ReadExit::ReadError, j);
    r.IDATA[k] = v;
    r.WDATA[k] = poissonWeight(v);
    read = j;
  }
  if (read < 1) return tooFew(hooks);
  shrinkTo(r, read);
  r.exit = ReadExit::Done;
  return r;
}

TextReadResult readGremlin(InputLines& src, FixedFormatSession& session,
                           const TextReadContext& ctx, const TextReaderHooks& hooks,
                           const FixedFormatDialogs& dialogs) {
  TextReadResult r;
  std::string line;
  double a = 0.0, b = 0.0;
  int n = 0;
  long long held = std::numeric_limits<int>::max();  // values the data lines can hold
  auto field = [](const std::string& l, std::size_t from) {
    return l.size() > from ? l.substr(from, 80 - from) : std::string();
  };
  r.lineCounter = 1;
  if (!headerLine(src, line)) return exitWith(ReadExit::ReadError, 1);
  r.DATATITLE = titleOf(line);
  r.lineCounter = 2;
  if (!headerLine(src, line) || !readList(field(line, 11), a).ok()) return exitWith(ReadExit::ReadError, 2);
  r.lineCounter = 3;
  if (!headerLine(src, line) || !readList(field(line, 11), b).ok()) return exitWith(ReadExit::ReadError, 3);
  r.lineCounter = 4;
  if (!headerLine(src, line) || !readList(field(line, 6), n).ok()) return exitWith(ReadExit::ReadError, 4);
  if (!headerLine(src, line)) return exitWith(ReadExit::ReadError, 4);
  session.a = a;
  session.b = b;
  if (ctx.laterSeriesFile) {
    if (n > session.NDATA) {
      n = session.NDATA;
      r.STATUSTEXT = seriesCutNote(n);
    }
  } else {
    if (dialogs.gremlin) {
      FormatDialogShown shown;
      shown.title = *r.DATATITLE;
      shown.ab = editWrite("('a =',1P,E17.8,', b =',E17.8)", a, b);
      shown.count = countText(n);
      ReadExit e;
      if (dialogEnds(dialogs.gremlin(shown), e)) return exitWith(e);
    }
    if (n <= 0) return exitWith(ReadExit::Abandon);
    // No array is sized for more values than the file's lines can hold.
    int rest = 0;
    std::string last;
    if (!countLines(src, 2'000'000'000 / 8, rest, last)) return exitWith(ReadExit::ReadError, 5);
    held = 8LL * rest;
    if (!src.rewind()) return exitWith(ReadExit::ReadError, 4);
    for (int k = 0; k < 5; ++k) headerLine(src, line);
    n = limitToFirstSet(n, ctx, hooks);
    session.NDATA = n;
  }
  if (n < 1) return exitWith(ReadExit::Abandon);
  if (n > held) {
    // The file ends inside the data: the values it holds are read for an earlier failure.
    std::vector<double> some(static_cast<std::size_t>(held));
    const ReadResult part = readFormatted("(8F10.4)", acrossLines(src), std::span<double>(some));
    return exitWith(ReadExit::ReadError, part.ok() ? static_cast<int>(held) + 1 : part.count + 1);
  }
  if (!allocatePoints(r, n, hooks)) return exitWith(ReadExit::Abandon);
  const ReadResult all = readFormatted("(8F10.4)", acrossLines(src), std::span<double>(r.IDATA));
  if (!all.ok()) return exitWith(ReadExit::ReadError, all.count + 1);
  r.NDATA = n;
  channelsFromAB(r, a, b);
  r.exit = ReadExit::Done;
  return r;
}

BfsHeader readBfsHeader(InputLines& src, const BfsMessage& message) {
  BfsLines lines;
  lines.next = [&src](std::string& l) {
    const InputLine st = src.readLine(l);
    return st == InputLine::Ok || st == InputLine::Cut ? ReadStatus::Ok
           : st == InputLine::End                      ? ReadStatus::End
                                                       : ReadStatus::Error;
  };
  lines.bytesLeft = [&src] { return src.bytesLeft(); };
  BfsWords IH;
  BfsValues R;
  int IUNIT = kDataUnit;
  BfsHeader h;
  GETSET(IH, R, IUNIT, h.title, h.NPTS, lines, message);
  h.ok = IUNIT != -1;
  return h;
}

}  // namespace vexa
