#pragma once

// Session command 42: the working data set into the binary data file BINFILE.

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "input/binary_layout.h"

namespace vexa {

// The header of a set with stored X values X (N >= 1); calibrated(x) gives the X value
// written, calibrating whether an X calibration is in force, aboveLinear whether its
// degree is above 1. `refusal` holds the message when the set cannot be written.
struct BinExportPlan {
  BinHeader header;
  std::string refusal;
};
BinExportPlan planBinExport(std::span<const double> X, const std::function<double(double)>& calibrated,
                            bool aboveLinear, const std::string& title);

// Where the records go: the direct-access writer unless a test puts another in.
struct BinRecordSink {
  std::function<bool(const std::string& path)> begin;
  std::function<bool(std::int64_t k, std::span<const std::uint8_t> bytes)> writeRecord;
  std::function<bool()> commit;
  std::function<void()> discard;
  std::function<std::string()> error;
  // What a failure that gave no error left of the file, asked after the discard.
  std::function<std::string()> left;
};
// `made`: BINFILE is the empty file the export made when its name was chosen; a failed
// write takes it away again.
BinRecordSink directFileSink(bool made = false);

// Writes the points (X already as written) as records 2.. after the header; the error
// text, naming the file and the reason (where the writer gave one) and what it left, or nullopt.
std::optional<std::string> writeBinFile(const std::string& path, const BinHeader& h,
                                        std::span<const double> X, std::span<const double> I,
                                        std::span<const double> W, BinRecordSink sink);

// Session command 42 on the working data set; a refusal or failure is shown in a box.
void writeBinaryCommand();
// The sink command 42 uses (tests inject failures).
void setBinRecordSink(std::optional<BinRecordSink> sink);

inline constexpr const char* kBinNotAscendingText =
    "This data set cannot be written: its first X-value is not below its last";
inline constexpr const char* kBinTooManyText =
    "Sorry, at most 6146048 points with unequal X spacing fit into a binary file";

}  // namespace vexa
