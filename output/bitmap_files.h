#pragma once

// Bitmap files the program writes: the 54-byte header with the palette of its depth, and
// the choice of the file that the image window's picture is saved to.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "common/filedlg.h"

namespace vexa {

// The header and, for BITS 1, 4 or 8, the palette after it: 62, 118 or 1078 bytes
// (54 for any other depth). NBYTES: the size of the pixel data.
std::vector<std::uint8_t> IMHEADER(int WIDTH, int HEIGHT, int NBYTES, int BITS);

// The default bitmap name of a data file: up to and including its last "." then "bmp", or
// the whole name and ".bmp" when it has no ".".
std::string defaultBitmapName(const std::string& DATAFILE);

// The system's save dialog on the request it is given: the chosen path, or empty on cancel.
using SaveDialog = std::function<std::string(const FILEDLG& request)>;

// ISTAT 0 with NAME the chosen file, 1 when the user cancelled.
int SAVEBITIM(const std::string& DATAFILE, std::string& NAME, const SaveDialog& save);

}  // namespace vexa
