#pragma once

// Bitmap files the program writes: the 54-byte header with the palette of its depth, the
// conversions of a screen capture to 1 bit (black on white) and 4 bits (the program's 14
// colours), and the choice of the file that the image window's picture is saved to.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "common/filedlg.h"

namespace vexa {

// The header and, for BITS 1, 4 or 8, the palette after it: 62, 118 or 1078 bytes
// (54 for any other depth). NBYTES: the size of the pixel data.
std::vector<std::uint8_t> IMHEADER(int WIDTH, int HEIGHT, int NBYTES, int BITS);

// Sizes of the complete 1-bit and 4-bit files.
int ITOTSIZE_BMP1(int WIDTH, int HEIGHT);
int ITOTSIZE_BMP4(int WIDTH, int HEIGHT);

// The complete 1-bit and 4-bit file images of a capture. SRC holds the capture's pixel
// rows as they follow its header: bottom-up, 4 bytes a pixel unpadded when IS32, else 3
// bytes a pixel with rows padded to 4 bytes. BLACKBG: the plot's background is black.
std::vector<std::uint8_t> BMP32_TO_1(std::span<const std::uint8_t> SRC, int WIDTH, int HEIGHT,
                                     bool BLACKBG, bool IS32);
std::vector<std::uint8_t> BMP32_TO_4(std::span<const std::uint8_t> SRC, int WIDTH, int HEIGHT,
                                     bool IS32);

// The 4-bit palette index of a colour; colours not among the program's 14 give 0, white.
int I1COLINDEX(std::uint8_t B, std::uint8_t G, std::uint8_t R);

// The default bitmap name of a data file: its extension (in the file name, not in a
// directory name) replaced by "bmp", or ".bmp" added when it has none.
std::string defaultBitmapName(const std::string& DATAFILE);

// The system's save dialog on the request it is given: the chosen path, or empty on cancel.
using SaveDialog = std::function<std::string(const FILEDLG& request)>;

// ISTAT 0 with NAME the chosen file, 1 when the user cancelled.
int SAVEBITIM(const std::string& DATAFILE, std::string& NAME, const SaveDialog& save);

}  // namespace vexa
