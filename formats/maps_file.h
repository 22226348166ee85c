#pragma once

// The MAPS spectrometer file (".mps"): a header, a text parameter block, the
// acquisition words, the X values and one frame per exposure. Readers over a byte
// source, free of windows: refusals go to the caller's message sink.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/array1.h"
#include "common/free_read.h"
#include "common/imginfo.h"
#include "common/mapswords.h"
#include "formats/byte_source.h"

namespace vexa {

// A message box with an OK button: caption, then text.
using MapsMessage = std::function<void(std::string_view caption, std::string_view text)>;

// The seven information lines (at most 80 characters each; "EMPTY" for a line the
// file does not have).
using MapsText = Array1<std::string, 7>;

// NPTS: the points per frame; -1 the file cannot be read (no message); -2 a file of
// the wrong kind (the message shown). Leaves the file at the first X value.
void GETMAPS1(ByteSource& unit, int& NPTS, IMGINFO& INFO, MapsText& TEXT, MapsGrating& grating,
              const MapsMessage& message);

// The next block into A (MODE -1, the X values), B (a frame) and, for the first
// frame (MODE 0) of processed data (INFO(10) not 0), C. False when the block is cut
// by the end of the file or its count is not N; the arrays then hold no new values.
bool GETMAPS2(ByteSource& unit, std::span<double> A, std::span<double> B, std::span<double> C, int N,
              int MODE, const IMGINFO& INFO);

// The bias file of a MAPS exposure, a text file of "X bias sigma" records: the first N
// records into BIAS and BIASVAR (sigma squared). 0 when all were read, else the number of
// the first record that cannot be read or holds no finite value; the arrays are then left
// as they were.
int readMapsBias(const LineSource& lines, int N, std::vector<double>& BIAS, std::vector<double>& BIASVAR);

inline constexpr const char* kWrongMapsCaption = "Wrong MAPS File";

}  // namespace vexa
