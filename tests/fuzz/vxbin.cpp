// The binary data file (.vxbin): its header, the range dialog and the points. Answer bytes:
// the reading situation, the dialog's exit and mode, the typed start, the typed end (low four
// bits) and whether the file is taken as it is (high bit); otherwise the harness builds it. A
// later file of a series shows no dialog: there the same answers give the range its series
// stored (see storedByTheSeries).

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "common/free_read.h"
#include "input/binary_reader.h"
#include "tests/fuzz/text_result.h"

using namespace vexa;

namespace {

// A file the reader takes has a whole header record before its points, 24576 bytes that
// mutations seldom leave whole. Built, the input's first bytes are the header's fields and the
// start-X table of up to four records (the most the largest input holds), zero-filled to a
// whole record as the program writes it, and the rest are the data records.
constexpr std::size_t kHeaderBytes = kBinTableOffset + 4 * 4;

std::string builtFile(std::string_view input) {
  const std::size_t head = std::min(input.size(), kHeaderBytes);
  std::string file(kBinRecordLength, '\0');
  file.replace(0, head, input.substr(0, head));
  file.append(input.substr(head));
  return file;
}

// What the series' first file stored, from answers as its dialog takes them: none (answer 1 a
// multiple of 4, or ends that do not read), an index or X range (bit 2), the ends answers 2 and 3
// pick. Without it a later file would only ever be read whole.
BINRANGE storedByTheSeries(const fuzz::FuzzInput& in) {
  BINRANGE b;
  if (in.answer(1) % 4 == 0) return b;
  const char* start = fuzz::typedText(in.answer(2));
  const char* end = fuzz::typedText(in.answer(3));
  if ((in.answer(1) >> 2 & 1u) != 0) {
    double s = 0.0, e = 0.0;
    if (readList(start, s).ok() && readList(end, e).ok()) b = {2, 0, 0, s, e};
  } else {
    int s = 0, e = 0;
    if (readList(start, s).ok() && readList(end, e).ok()) b = {1, s, e, 0.0, 0.0};
  }
  return b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const fuzz::FuzzInput in(data, size, 4);
  const bool asItIs = (in.answer(3) & 0x80u) != 0;
  const std::string built = asItIs ? std::string() : builtFile(in.file());
  const std::string_view file = asItIs ? in.file() : std::string_view(built);
  BinSource src;
  src.size = static_cast<std::int64_t>(file.size());
  src.read = [file](std::int64_t offset, std::span<std::uint8_t> out) -> std::size_t {
    if (offset < 0 || static_cast<std::size_t>(offset) >= file.size()) return 0;
    const std::size_t n = std::min(out.size(), file.size() - static_cast<std::size_t>(offset));
    std::memcpy(out.data(), file.data() + offset, n);
    return n;
  };
  BinReadContext ctx;
  ctx.text = fuzz::contextOf(in.answer(0));
  // Only the program's first file comes from its command line.
  ctx.commandLine = (in.answer(0) & 0x80u) != 0 && !ctx.text.laterSet && !ctx.text.laterSeriesFile;
  BINRANGE range = ctx.text.laterSeriesFile ? storedByTheSeries(in) : BINRANGE{};
  BinaryFile bin;
  int shown = 0;
  const BinRangeDialog dialog = [&](const BinDialogShown&, const BINRANGE&) {
    BinDialogAnswer a;
    const unsigned k = in.answer(1) + static_cast<unsigned>(shown);
    if (++shown > 20) return a;  // Cancel, as a user would after a few tries
    a.exit = k % 4 == 0 ? BinDialogAnswer::Exit::Cancel
             : k % 4 == 1 ? BinDialogAnswer::Exit::NewFile
                          : BinDialogAnswer::Exit::Ok;
    a.mode = 1 + static_cast<int>(k >> 2 & 1u);
    a.start = fuzz::typedText(in.answer(2) + static_cast<unsigned>(shown));
    a.end = fuzz::typedText(in.answer(3));
    return a;
  };
  const TextReadResult r = readBinaryFile(src, ctx, range, bin, fuzz::quietHooks(), dialog);
  fuzz::checkTextResult(r, ctx.text, true);
  if (r.exit == ReadExit::Done) fuzz::accepted();
  return 0;
}
