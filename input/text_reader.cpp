#include "input/text_reader.h"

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

}  // namespace vexa
