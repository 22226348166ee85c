#pragma once

// The checks every text reader's outcome must pass, and window hooks that only count.

#include <cmath>
#include <cstddef>
#include <sstream>
#include <string>

#include "input/text_lines.h"
#include "input/text_reader.h"
#include "tests/fuzz/fuzz_input.h"

namespace vexa::fuzz {

// A read that is Done holds 1..limit points, each finite with a weight not below zero (the
// binary file's weights are taken as stored).
inline void checkTextResult(const TextReadResult& r, const TextReadContext& ctx, bool storedWeights = false) {
  if (r.exit != ReadExit::Done) return;
  check(r.NDATA >= 1, "a finished read has a point");
  const auto n = static_cast<std::size_t>(r.NDATA);
  check(r.XDATA.size() >= n && r.IDATA.size() >= n && r.WDATA.size() >= n, "arrays hold NDATA points");
  if (ctx.laterSet) check(r.NDATA <= ctx.NPTS1, "a later set keeps at most the points of set 1");
  for (std::size_t k = 0; k < n; ++k) {
    check(std::isfinite(r.XDATA[k]) && std::isfinite(r.IDATA[k]) && std::isfinite(r.WDATA[k]),
          "every value finite");
    check(storedWeights || r.WDATA[k] >= 0.0, "weights not below zero");
  }
}


inline TextReaderHooks quietHooks() {
  TextReaderHooks h;
  h.message = [](std::string_view, std::string_view) {};
  h.showStatus = [](std::string_view) {};
  h.restoreStatus = [] {};
  h.waitCursor = [](bool) {};
  return h;
}

// The reading situation from an answer byte: first file, later file of a series, or a later
// set of a multiple input (a series is never a multiple input).
inline TextReadContext contextOf(unsigned k) {
  TextReadContext c;
  c.laterSeriesFile = k % 3 == 1;
  c.laterSet = k % 3 == 2;
  c.NPTS1 = c.laterSet ? 1 + static_cast<int>(k / 3) % 50 : 0;
  c.ISET = c.laterSet ? 2 : 1;
  c.NSETS = c.laterSet ? 2 : 1;
  return c;
}

// What a text reader reads in: the file bytes as the program's own file lines (with their
// block reads and bytes left), the situation from answer byte 1, window hooks that only listen.
struct TextFile {
  explicit TextFile(const FuzzInput& in) : ctx(contextOf(in.answer(1))), hooks(quietHooks()) {
    check(reader.open(writeScratch("input.txt", in.file())), "scratch file reads");
  }
  ~TextFile() { reader.close(); }
  TextReader reader;
  FileLines lines{reader};
  TextReadContext ctx;
  TextReaderHooks hooks;
};

}  // namespace vexa::fuzz
