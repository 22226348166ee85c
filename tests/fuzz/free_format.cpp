// Formats 5 and 7 and the General Column format 14 with the column file routines.
// Answer bytes: format, reading situation, the header-line answers, dialog 138's
// button and texts, dialog 282's columns.
// The fast reads of format 5 are held to the general read on the same bytes: each line the
// plain-number read or the block read takes has the values the general read gives that line
// alone, and format 5 read without the block read ends exactly as with it.

#include <algorithm>
#include <bit>
#include <cstring>
#include <span>
#include <string>
#include <vector>

#include "common/free_read.h"
#include "common/records.h"
#include "formats/formats_ui.h"
#include "input/column_routines.h"
#include "input/free_format.h"
#include "tests/fuzz/text_result.h"

using namespace vexa;

namespace {

// 287: "Skipp" for the first lines the answer byte marks, then Abort or Other.
// A dialog asked again and again gets up after a few showings, as a user would.
std::function<HeaderAnswer(int, std::string_view, std::string_view)> headerAnswers(unsigned bits, int& shown) {
  return [bits, &shown](int, std::string_view, std::string_view) mutable {
    if (++shown > 40) return HeaderAnswer::Abort;
    const unsigned k = bits & 3u;
    bits >>= 2;
    return k == 0 ? HeaderAnswer::Skipp : k == 1 ? HeaderAnswer::Abort : HeaderAnswer::Other;
  };
}

bool sameBits(double a, double b) { return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b); }

// The values the general read gives a line alone, or false when it refuses the line.
bool generalValues(const std::string& line, InputLine status, std::size_t n, std::vector<double>& out) {
  return readNumbersInGeneral(line, status, n, out) == NumberRead::Ok;
}

// The lines of the file as the program reads them, and where each starts in its bytes.
struct FileLineList {
  std::vector<std::string> text;
  std::vector<InputLine> status;
  std::vector<std::size_t> start;  // one more: past the last line's LF (one added where it has none)
};

FileLineList fileLines(const std::string& path, std::string_view bytes) {
  FileLineList l;
  TextReader reader;
  fuzz::check(reader.open(path), "the file opens again");
  FileLines lines(reader);
  for (std::string line;;) {
    const InputLine s = lines.readLine(line);
    if (s == InputLine::End || s == InputLine::Error) break;
    l.text.push_back(line);
    l.status.push_back(s);
  }
  for (std::size_t at = 0; at < bytes.size();) {
    l.start.push_back(at);
    const auto lf = bytes.find('\n', at);
    at = lf == std::string_view::npos ? bytes.size() : lf + 1;
  }
  l.start.push_back(bytes.size() + (bytes.empty() || bytes.back() == '\n' ? 0 : 1));
  fuzz::check(l.start.size() == l.text.size() + 1, "a file line for every LF");
  return l;
}

// Every line the plain-number read takes, and every line the block read takes in its runs
// (its layout kept from line to line), against the general read of that line alone.
void checkPlainLines(const FileLineList& lines, std::string_view bytes) {
  std::vector<double> general;
  for (std::size_t k = 0; k < lines.text.size(); ++k) {
    if (lines.status[k] != InputLine::Ok) continue;
    for (std::size_t n = 1; n <= 3; ++n) {
      double fast[3];
      if (!readPlainNumbers(lines.text[k], std::span<double>(fast, n))) continue;
      fuzz::check(generalValues(lines.text[k], InputLine::Ok, n, general), "a plain line is a data line");
      for (std::size_t v = 0; v < n; ++v) fuzz::check(sameBits(fast[v], general[v]), "a plain line reads as in general");
    }
  }
  // The bytes as a block holds them, the readable window after the last line filled; a last
  // line without its LF gets one, as the general read ends it there too.
  std::string block(bytes);
  block += '\n';
  block.append(kPlainLineWindow, '7');
  const std::size_t rowsAll = lines.text.size();
  std::vector<double> a(rowsAll + 1), b(rowsAll + 1), c(rowsAll + 1);
  double* const columns[] = {a.data(), b.data(), c.data()};
  for (std::size_t n = 1; n <= 3; ++n) {
    std::size_t row = 0;
    while (row < rowsAll) {
      std::size_t used = 0;
      double* const at[] = {columns[0] + row, columns[1] + row, columns[2] + row};
      const std::size_t start = lines.start[row];
      const std::size_t rows = readPlainLines(block.data() + start, block.size() - start, n, at, rowsAll - row, used);
      for (std::size_t k = row; k < row + rows; ++k) {
        fuzz::check(lines.status[k] == InputLine::Ok, "the block read takes no cut line");
        fuzz::check(generalValues(lines.text[k], InputLine::Ok, n, general), "a line of the block read is a data line");
        for (std::size_t v = 0; v < n; ++v)
          fuzz::check(sameBits(columns[v][k], general[v]), "a line of the block read reads as in general");
      }
      row += rows;
      fuzz::check(start + used == lines.start[row], "the block read ends at a line's end");
      ++row;  // the line that stopped the run goes the general way
    }
  }
}

// The same reading of format 5 without the block read.
class LineByLine : public InputLines {
 public:
  explicit LineByLine(InputLines& lines) : lines_(lines) {}
  InputLine readLine(std::string& line) override { return lines_.readLine(line); }
  InputLine readLineView(std::string_view& line, std::string& storage) override {
    return lines_.readLineView(line, storage);
  }
  bool rewind() override { return lines_.rewind(); }
  std::int64_t bytesLeft() override { return lines_.bytesLeft(); }

 private:
  InputLines& lines_;
};

struct Format5 {
  TextReadResult r;
  FreeFormatSession session;
  std::vector<std::string> said;
};

Format5 readFormat5(InputLines& src, FreeFormatSession session, const TextReadContext& ctx,
                    const TextReaderHooks& quiet, unsigned headerBits) {
  Format5 o;
  TextReaderHooks hooks = quiet;
  hooks.message = [&o](std::string_view text, std::string_view caption) {
    o.said.push_back(std::string(caption) + "|" + std::string(text));
  };
  hooks.showStatus = [&o](std::string_view text) { o.said.push_back("status " + std::string(text)); };
  int shown = 0;
  FreeFormatDialogs d;
  d.headerLine = [&o, answer = headerAnswers(headerBits, shown)](int n, std::string_view label,
                                                                 std::string_view text) mutable {
    o.said.push_back("header " + std::to_string(n) + " " + std::string(label) + "|" + std::string(text));
    return answer(n, label, text);
  };
  o.r = readFreeFormat(src, session, ctx, hooks, d);
  o.session = session;
  return o;
}

void checkSameFormat5(const Format5& a, const Format5& b) {
  fuzz::check(a.r.exit == b.r.exit && a.r.lineCounter == b.r.lineCounter && a.r.NDATA == b.r.NDATA &&
                  a.r.cutPlotRange == b.r.cutPlotRange && a.r.STATUSTEXT == b.r.STATUSTEXT,
              "format 5 ends alike with and without the block read");
  fuzz::check(a.session == b.session && a.said == b.said, "format 5 asks and keeps alike without the block read");
  fuzz::check(a.r.XDATA.size() == b.r.XDATA.size() && a.r.IDATA.size() == b.r.IDATA.size() &&
                  a.r.WDATA.size() == b.r.WDATA.size(),
              "format 5 reads as many points without the block read");
  for (std::size_t k = 0; k < a.r.XDATA.size(); ++k)
    fuzz::check(sameBits(a.r.XDATA[k], b.r.XDATA[k]) && sameBits(a.r.IDATA[k], b.r.IDATA[k]) &&
                    sameBits(a.r.WDATA[k], b.r.WDATA[k]),
                "format 5 reads the same points without the block read");
}

}  // namespace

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
  const FreeFormatSession start = session;
  int shown = 0;
  FreeFormatDialogs d;
  d.headerLine = headerAnswers(in.answer(2), shown);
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
    case 0: {
      const Format5 fast = readFormat5(src, session, ctx, hooks, in.answer(2));
      TextReader again;
      fuzz::check(again.open(file.reader.path()), "the file opens again");
      FileLines againLines(again);
      LineByLine lineByLine(againLines);
      checkSameFormat5(fast, readFormat5(lineByLine, start, ctx, hooks, in.answer(2)));
      checkPlainLines(fileLines(file.reader.path(), in.file()), in.file());
      r = fast.r;
      break;
    }
    case 1: r = readFreeFormatOnlyI(src, session, ctx, hooks, d); break;
    default: r = readGeneralColumn(src, session, ctx, hooks, columnRoutines()); break;
  }
  fuzz::checkTextResult(r, ctx);
  if (r.exit == ReadExit::Done) fuzz::accepted();
  ui = FormatsUi{};
  return 0;
}
