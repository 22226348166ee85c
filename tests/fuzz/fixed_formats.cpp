// Formats 1, 2, 3, 4 and 12: .zor, JET, Old BFS (through its header reader), Bochum and
// Gremlin. Answer bytes: format, reading situation, dialog buttons and typed texts.

#include <string>

#include "input/fixed_formats.h"
#include "tests/fuzz/text_result.h"

using namespace vexa;

namespace {

int buttonOf(unsigned k) {
  switch (k % 4) {
    case 0: return kCancelButton;
    case 1: return kNewFileButton;
    default: return 1;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 6);
  fuzz::TextFile file(in);
  InputLines& src = file.lines;
  const TextReadContext& ctx = file.ctx;
  const TextReaderHooks& hooks = file.hooks;
  FixedFormatSession session;
  if (ctx.laterSeriesFile) {
    session.NDATA = 1 + static_cast<int>(in.answer(5)) % 40;
    session.a = 1.0;
    session.b = 0.5;
  }
  FixedFormatDialogs d;
  // A dialog shown again and again is cancelled after a few showings, as a user would.
  int shown = 0;
  auto button = [&] { return ++shown > 20 ? kCancelButton : buttonOf(in.answer(2) + static_cast<unsigned>(shown) - 1); };
  auto plain = [&](const FormatDialogShown&) { return button(); };
  d.zornik = d.jet = d.gremlin = plain;
  d.bfs = [&](const FormatDialogShown&) {
    const int b = button();
    return BfsAnswer{b, fuzz::typedText(in.answer(3) + static_cast<unsigned>(shown))};
  };
  d.bochum = [&](const FormatDialogShown&) {
    const int b = button();
    const unsigned k = in.answer(3) + static_cast<unsigned>(shown);
    return BochumAnswer{b, (k & 1u) != 0, fuzz::typedText(k >> 1), fuzz::typedText(in.answer(4)),
                        fuzz::typedText(in.answer(4) >> 4)};
  };
  d.GETSET = [](InputLines& lines) { return readBfsHeader(lines, [](std::string_view, std::string_view) {}); };
  int DLGSKIP = static_cast<int>(in.answer(5) & 1u);
  TextReadResult r;
  switch (in.answer(0) % 5) {
    case 0: r = readZornik(src, session, DLGSKIP, ctx, hooks, d); break;
    case 1: r = readJet(src, session, ctx, hooks, d); break;
    case 2: r = readOldBfs(src, session, ctx, hooks, d); break;
    case 3: r = readBochum(src, session, ctx, hooks, d); break;
    default: r = readGremlin(src, session, ctx, hooks, d); break;
  }
  fuzz::checkTextResult(r, ctx);
  if (r.exit == ReadExit::Done) fuzz::accepted();
  return 0;
}
