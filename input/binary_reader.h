#pragma once

// Input format 6, the program's own binary data file: the header checks, the choice
// of the range (whole file, the series' stored range, or the dialog "Binary Direct
// Access Input") and the reading of only the records that hold it.

#include <cstdint>
#include <functional>
#include <span>
#include <string>

#include "common/binfile.h"
#include "common/binrange.h"
#include "input/binary_layout.h"
#include "input/text_reader.h"

namespace vexa {

// The open file: its size and a read of bytes at an offset (the count read).
struct BinSource {
  std::int64_t size = 0;
  std::function<std::size_t(std::int64_t offset, std::span<std::uint8_t> out)> read;
};

struct BinDialogShown {
  std::string titleLine, countLine, rangeLine;
  int N = 0;
};
struct BinDialogAnswer {
  enum class Exit { Ok, NewFile, Cancel } exit = Exit::Cancel;
  int mode = 1;  // 1 index range, 2 X-value range
  std::string start, end;
};
// Shows the dialog with BINRANGE's mode and values (its radio buttons refill Start and
// End from BINRANGE) and returns how it ended.
using BinRangeDialog = std::function<BinDialogAnswer(const BinDialogShown&, const BINRANGE&)>;

// Start and End as the dialog shows them for `mode`, the end index at most endLimit.
std::pair<std::string, std::string> binRangeTexts(int mode, const BINRANGE& b, int endLimit);

struct BinReadContext {
  TextReadContext text;
  bool commandLine = false;  // CMDLINEFILE: the whole file without dialog
  int SMALLFONT = 0;
};

inline constexpr const char* kBinTooLargeText = "You can have at most the same number of points as in set 1 !";

TextReadResult readBinaryFile(const BinSource& src, const BinReadContext& ctx, BINRANGE& range,
                              BinaryFile& bin, const TextReaderHooks& hooks, const BinRangeDialog& dialog);

// The dialog on the dialog layer, with CB_RANGE_BIN on its radio buttons.
BinRangeDialog binRangeDialog();

}  // namespace vexa
