#pragma once

// "Old BFS" text files in their two layouts: PAN (37 lines, header words in 8-column
// fields, 100 values) and PAO (25 lines, "BF" in columns 6-7 of line 3, 6-column
// fields, 75 values). Readers free of windows over the file's lines.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/array1.h"
#include "common/free_read.h"

namespace vexa {

// The lines of the open file and the bytes after the last line read (-1 unknown).
struct BfsLines {
  LineSource next;
  std::function<std::int64_t()> bytesLeft;
};

using BfsWords = Array1<std::int32_t, 100>;
using BfsValues = Array1<float, 120>;

inline constexpr int kBfsReadFailed = -999;

// IUNIT: -1 when the file is not a readable Old BFS file (the message shown through
// `message`, caption then text), otherwise unchanged. The lines then stand after the
// layout. IH and R are cleared first.
void GETSET(BfsWords& IH, BfsValues& R, int& IUNIT, std::string& TITLE, int& NPTS, BfsLines& lines,
            const std::function<void(std::string_view caption, std::string_view text)>& message);

// Each layout from its first line; IUNIT = kBfsReadFailed when a line cannot be read.
void GETPAN(BfsWords& IH, BfsValues& R, int& IUNIT, const LineSource& lines);
void GETPAO(BfsWords& IH, BfsValues& R, int& IUNIT, const LineSource& lines);

// Lines of a text held in memory (tests, fuzzing); the text must outlive them.
BfsLines memoryBfsLines(std::string_view text);

}  // namespace vexa
