#pragma once

// The three line-list decoders: each reads a line list from a source that can start again
// from the top and returns positions and intensities in its own vectors, or what went wrong.
// No window is touched here; the readers show the messages.

#include <functional>
#include <string>
#include <vector>

#include "common/read_status.h"

namespace vexa {

// Successive lines of the file and a way back to its first line.
struct RewindableLines {
  std::function<ReadStatus(std::string& line)> next;
  std::function<bool()> rewind;
};

// Lines of a text held in memory (tests, the example files).
RewindableLines linesOf(std::vector<std::string> lines);

// "Whole file", or the lowest and highest position in the file's units.
struct CspRange {
  bool whole = true;
  double lo = 0.0;
  double hi = 0.0;
};

struct CspDecoded {
  int status = 0;         // 0 read, -1 unreadable (errorLine or noHeader), -2 no line in range
  int errorLine = 0;      // the line (free format: the pair) that could not be read
  bool noHeader = false;  // Cowan: the table's header was not found
  bool tooMany = false;   // Cowan: only the first 5000 lines were kept
  std::vector<double> x;
  std::vector<double> i;
};

inline constexpr int kMaxCspFileLines = 500000;
inline constexpr int kMaxCowanLines = 5000;

CspDecoded decodeFreeFormat(const RewindableLines& src, const CspRange& range);

struct CowanChoice {
  bool wavelength = true;  // columns 79-88, else the wave number of 65-76
  bool gA = true;          // columns 115-123, else gf of 99-105
  CspRange range;
  bool allConfigurations = true;
  int lowConf = 0;
  int highConf = 0;
};
CspDecoded decodeCowan(const RewindableLines& src, const CowanChoice& choice);

CspDecoded decodeHtrans(const RewindableLines& src, const CspRange& range);

}  // namespace vexa
