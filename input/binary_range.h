#pragma once

// The part of a binary data file to read: the index or X range typed in its dialog,
// and the conversion of an X range to points, which fetches at most the records that
// hold the range's ends. Pure: records come through a callback.

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "common/binrange.h"
#include "input/binary_layout.h"

namespace vexa {

// Data record r (1-based) of the file, or nullopt when it cannot be read.
using BinRecordFetch = std::function<std::optional<std::vector<BinPoint>>(int r)>;

// A range the dialog accepts (I1 < I2 or a single point of an X range), or nullopt
// when the dialog comes back. BINRANGE keeps what was typed, as the dialog rules say.
std::optional<std::pair<int, int>> indexRange(int start, int end, int N, BINRANGE& b);
std::optional<std::pair<int, int>> xRange(double start, double end, const BinHeader& h, BINRANGE& b,
                                          const BinRecordFetch& fetch);

// Points I1..I2 of the X range XA < XB; nullopt when the file gives no points for it
// (a range stored for a series that misses a later file) or a record cannot be read.
std::optional<std::pair<int, int>> xRangeToPoints(const BinHeader& h, double XA, double XB,
                                                  const BinRecordFetch& fetch);

// The range a later file of a series takes from BINRANGE; nullopt when it does not fit.
std::optional<std::pair<int, int>> storedRange(const BinHeader& h, const BINRANGE& b,
                                               const BinRecordFetch& fetch);

// Points I1..I2 into X, I, W. The point number of a value that is not finite, or of the
// first point of a record that cannot be read, is returned; 0 when all went well.
int readBinPoints(int I1, int I2, const BinRecordFetch& fetch, std::vector<double>& X,
                  std::vector<double>& I, std::vector<double>& W);

}  // namespace vexa
