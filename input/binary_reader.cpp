#include "input/binary_reader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/blanks.h"
#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/text_code.h"
#include "input/binary_range.h"
#include "plot/axis_format.h"

namespace vexa {

namespace {

BinRecordFetch fetcher(const BinSource& src, const BinHeader& h) {
  return [&src, N = h.N](int r) -> std::optional<std::vector<BinPoint>> {
    const int count = binRecordPoints(N, r);
    std::vector<std::uint8_t> buffer(kBinRecordLength, 0);
    const std::size_t want = static_cast<std::size_t>(count) * kBinPointBytes;
    const std::int64_t at = static_cast<std::int64_t>(r) * static_cast<std::int64_t>(kBinRecordLength);
    if (src.read(at, std::span(buffer).first(want)) < want) return std::nullopt;
    return decodeBinRecord(buffer, count);
  };
}

std::string rangeLine(const BinHeader& h) {
  int mode = -2;
  std::string format;
  FMTSETX(h.firstX, h.lastX, mode, format);
  format = trimBoth(format);
  auto number = [&](double v) {
    if (mode == -1) return editWrite(format, static_cast<std::int64_t>(v));
    return editWrite(format, v);
  };
  return "X-range: " + number(h.firstX) + " - " + number(h.lastX);
}

TextReadResult exitWith(ReadExit e, int lineCounter = 0) {
  TextReadResult r;
  r.exit = e;
  r.lineCounter = lineCounter;
  return r;
}

}  // namespace

std::pair<std::string, std::string> binRangeTexts(int mode, const BINRANGE& b, int endLimit) {
  if (mode == 2) return {editWrite("1P,E10.3", b.RANGEX1), editWrite("1P,E10.3", b.RANGEX2)};
  return {editWrite("I8", std::int64_t{b.RANGEI1}), editWrite("I8", std::int64_t{std::min(b.RANGEI2, endLimit)})};
}

TextReadResult readBinaryFile(const BinSource& src, const BinReadContext& ctx, BINRANGE& kept,
                              BinaryFile& bin, const TextReaderHooks& hooks, const BinRangeDialog& dialog) {
  // BINRANGE and BINTITLE change only with a file that was read.
  BINRANGE range = kept;
  std::vector<std::uint8_t> headerBytes(kBinRecordLength, 0);
  const std::size_t got = src.read(0, headerBytes);
  const BinHeader h = decodeBinHeader(std::span(headerBytes).first(got));
  if (const auto problem = binHeaderProblem(h, got, src.size)) {
    hooks.message(*problem, kBinErrorCaption);
    return exitWith(ReadExit::Abandon);
  }
  const int N = h.N;
  const BinRecordFetch fetch = fetcher(src, h);

  std::pair<int, int> points{1, N};
  if (ctx.commandLine) {
    range = {1, 1, N, h.firstX, h.lastX};
  } else if (ctx.text.laterSeriesFile) {
    const auto stored = storedRange(h, range, fetch);
    if (!stored) return exitWith(ReadExit::ReadError, N + 1);
    points = *stored;
  } else {
    BinDialogShown shown;
    shown.N = N;
    shown.titleLine = firstCharacters(trimRight(h.title), ctx.SMALLFONT == 1 ? 50 : 60);
    shown.countLine = "Number of Data Points:" + editWrite("I8", std::int64_t{N});
    shown.rangeLine = rangeLine(h);
    if (range.RANGEMODE == -1) range = {1, 1, N, h.firstX, h.lastX};
    for (;;) {
      const BinDialogAnswer a = dialog(shown, range);
      if (a.exit == BinDialogAnswer::Exit::Cancel) return exitWith(ReadExit::Abandon);
      if (a.exit == BinDialogAnswer::Exit::NewFile) return exitWith(ReadExit::NewFile);
      range.RANGEMODE = a.mode;
      std::optional<std::pair<int, int>> chosen;
      if (a.mode == 2) {
        double s = 0.0, e = 0.0;
        if (!readList(a.start, s).ok() || !readList(a.end, e).ok()) continue;
        if (!std::isfinite(s) || !std::isfinite(e)) continue;
        chosen = xRange(s, e, h, range, fetch);
      } else {
        int s = 0, e = 0;
        if (!readList(a.start, s).ok() || !readList(a.end, e).ok()) continue;
        chosen = indexRange(s, e, N, range);
      }
      if (!chosen) continue;
      const int n = chosen->second - chosen->first + 1;
      if (ctx.text.laterSet && n > ctx.text.NPTS1) {
        hooks.message(kBinTooLargeText, a.mode == 2 ? " Too large X-range with multiple sets"
                                                    : " Too large index range with multiple sets");
        continue;
      }
      points = *chosen;
      break;
    }
  }

  if (hooks.waitCursor) hooks.waitCursor(true);
  TextReadResult r;
  const int bad = readBinPoints(points.first, points.second, fetch, r.XDATA, r.IDATA, r.WDATA);
  if (hooks.waitCursor) hooks.waitCursor(false);
  if (bad != 0) return exitWith(ReadExit::ReadError, bad);
  kept = range;
  bin.BINTITLE = std::string(trimRight(h.title));
  r.NDATA = static_cast<int>(r.XDATA.size());
  r.exit = ReadExit::Done;
  return r;
}

}  // namespace vexa
