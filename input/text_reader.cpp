#include "input/text_reader.h"

#include "common/edit_format.h"

#include <new>

namespace vexa {

int limitToFirstSet(int ndata, const TextReadContext& ctx, const TextReaderHooks& hooks) {
  if (!ctx.laterSet || ndata <= ctx.NPTS1) return ndata;
  if (hooks.message) hooks.message(kMoreThanFirstText, kMultipleInputCaption);
  return ctx.NPTS1;
}

bool allocatePoints(TextReadResult& r, int n, const TextReaderHooks& hooks) {
  try {
    r.XDATA.assign(static_cast<std::size_t>(n), 0.0);
    r.IDATA.assign(static_cast<std::size_t>(n), 0.0);
    r.WDATA.assign(static_cast<std::size_t>(n), 0.0);
  } catch (const std::bad_alloc&) {
    r.XDATA = {};
    r.IDATA = {};
    r.WDATA = {};
    if (hooks.message) hooks.message("Sorry, not enough memory to read this file!", "Read Error!");
    return false;
  }
  return true;
}

void shrinkTo(TextReadResult& r, int n) {
  r.NDATA = n;
  r.XDATA.resize(static_cast<std::size_t>(n));
  r.IDATA.resize(static_cast<std::size_t>(n));
  r.WDATA.resize(static_cast<std::size_t>(n));
}

std::string seriesCutNote(int n) {
  return "Only the first " + editWrite("I8", std::int64_t{n}) +
         " points of this file were read, as many as the first file of the series holds";
}

}  // namespace vexa
