#pragma once

// Header readers of the bitmap, FITS and WinView/WinSpec image files. Each takes the file
// at its first byte, reads its header and leaves the file where the caller goes on (the
// bitmap's palette, the FITS data array, the SPE pixels at byte 4100).

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/array1.h"
#include "common/imginfo.h"
#include "formats/byte_source.h"

namespace vexa {

// A message box with an OK button: caption, then text.
using ImageMessage = std::function<void(std::string_view caption, std::string_view text)>;

// Two bytes as an unsigned little-endian value; IERR 1 on a read error. At the end of the
// file IERR stays 0 and the value is meaningless (0).
int IGETUNSIGNEDINT(ByteSource& unit, int& IERR);
// Four bytes as a signed little-endian value; -1 when the end of the file or an error comes.
double XGETUNSI4(ByteSource& unit);

// Where the parts of a bitmap lie, beside IMGINFO.
struct BmpLayout {
  int headerSize = 40;    // biSize
  std::int64_t pixelOffset = 54;  // bfOffBits
  int paletteCount = 0;   // palette entries of an 8-bit file (biClrUsed, 0 meaning 256)
};

// Width, or -1 not a bitmap, -2 compressed, -3 not 8, 16, 24 or 32 bits, -4 the file ends
// in a header field or before its palette or pixels. The file is left where the palette
// (or, without one, the information header's end) begins.
int GETBMP1(ByteSource& unit, IMGINFO& INFO, BmpLayout& layout, const ImageMessage& message);

// IERR 0, 1 read error or no END card (no message), 2 to 6 after the message box.
// SCALE(1) BZERO, SCALE(2) BSCALE; INFO(10) 1 when they apply. The value is BZERO + BSCALE x
// the stored value; with INFO(3) 17 the BZERO of 32768 stays out of SCALE(1) but counts too.
int GETFITS1(ByteSource& unit, IMGINFO& INFO, Array1<double, 20>& SCALE, const ImageMessage& message);

// The x dimension, or -1 when the 4100 bytes cannot be read. TEXT: the acquisition date.
int GETSPE1(ByteSource& unit, IMGINFO& INFO, std::string& TEXT);

inline constexpr std::int64_t kSpeHeaderBytes = 4100;
inline constexpr std::int64_t kFitsBlock = 2880;

}  // namespace vexa
