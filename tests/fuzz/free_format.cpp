// Formats 5 and 7 and the General Column format 14 with the column file routines.
// Answer bytes: format, reading situation, the header-line answers, dialog 138's
// button and texts, dialog 282's columns.

#include <algorithm>
#include <string>

#include "common/records.h"
#include "formats/formats_ui.h"
#include "input/column_routines.h"
#include "input/free_format.h"
#include "tests/fuzz/text_result.h"

using namespace vexa;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 6);
  fuzz::TextFile file(in);
  InputLines& src = file.lines;
  const TextReadContext& ctx = file.ctx;
  const TextReaderHooks& hooks = file.hooks;
  FreeFormatSession session;
  if (ctx.laterSeriesFile) {
    session.headerSkip = static_cast<int>(in.answer(5) % 4);
    session.seriesCount = 1 + static_cast<int>(in.answer(5)) % 30;
    session.columnHeader = session.headerSkip;
    session.XCOL = 1;
    session.YCOL = 2;
    session.SCOL = static_cast<int>(in.answer(5) >> 7);
    session.columnCount = session.seriesCount;
  }
  // 287: "Skipp" for the first lines the answer byte marks, then Abort or Other.
  // A dialog asked again and again gets up after a few showings, as a user would.
  unsigned headerBits = in.answer(2);
  int shown = 0;
  FreeFormatDialogs d;
  d.headerLine = [&](int, std::string_view, std::string_view) {
    if (++shown > 40) return HeaderAnswer::Abort;
    const unsigned k = headerBits & 3u;
    headerBits >>= 2;
    return k == 0 ? HeaderAnswer::Skipp : k == 1 ? HeaderAnswer::Abort : HeaderAnswer::Other;
  };
  d.onlyIntensities = [&](const OnlyIntensitiesShown&) {
    if (++shown > 40) return OnlyIntensitiesAnswer{2, "", ""};
    const unsigned k = in.answer(3) + static_cast<unsigned>(shown) - 1;
    const int button = k % 4 == 0 ? 2 : k % 4 == 1 ? 1154 : 1;
    return OnlyIntensitiesAnswer{button, fuzz::typedText(k >> 2), fuzz::typedText(in.answer(4))};
  };
  // 282: columns typed from the answer bytes; the messages answered Yes or No.
  records() = Records();
  FormatsUi& ui = formatsUi();
  ui = FormatsUi{};
  unsigned columnCalls = 0;
  ui.messageBox = [&](std::string_view, std::string_view, FormatsUi::Buttons b) {
    if (b == FormatsUi::Buttons::Ok) return FormatsUi::Button::Ok;
    if (++shown > 40) return b == FormatsUi::Buttons::YesNo ? FormatsUi::Button::No : FormatsUi::Button::Cancel;
    const bool first = (in.answer(4) >> (columnCalls++ % 8) & 1u) != 0;
    if (b == FormatsUi::Buttons::YesNo) return first ? FormatsUi::Button::Yes : FormatsUi::Button::No;
    return first ? FormatsUi::Button::Ok : FormatsUi::Button::Cancel;
  };
  ui.columnDialog = [&](const ColumnDialogRequest& r) {
    const unsigned k = in.answer(3) + static_cast<unsigned>(shown);
    ColumnDialogResult a;
    if (++shown > 40) return a;
    a.exit = k % 8 == 0 ? ColumnDialogResult::Exit::Cancel
             : k % 8 == 1 ? ColumnDialogResult::Exit::Skipp
             : k % 8 == 2 ? ColumnDialogResult::Exit::NewFile
                          : ColumnDialogResult::Exit::Ok;
    const int n = std::max<int>(1, static_cast<int>(r.columnTexts.size()));
    a.xText = std::to_string(static_cast<int>(in.answer(4) % 4) % (n + 1));
    a.intensityText = std::to_string(1 + static_cast<int>(in.answer(4) >> 2) % (n + 1));
    a.uncertaintyText = (k >> 3) % 3 == 0 ? std::string(fuzz::typedText(k >> 5))
                                          : std::to_string(static_cast<int>(k >> 3) % (n + 1));
    return a;
  };
  TextReadResult r;
  switch (in.answer(0) % 3) {
    case 0: r = readFreeFormat(src, session, ctx, hooks, d); break;
    case 1: r = readFreeFormatOnlyI(src, session, ctx, hooks, d); break;
    default: r = readGeneralColumn(src, session, ctx, hooks, columnRoutines()); break;
  }
  fuzz::checkTextResult(r, ctx);
  ui = FormatsUi{};
  return 0;
}
