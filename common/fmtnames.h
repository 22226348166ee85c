#pragma once

// The active input formats, in the order the format dialog lists them: display
// name and format position (1..14) of each. Built in: all fourteen formats.

#include <string>

#include "common/array1.h"

namespace vexa {

struct FMTNAMES {
  bool operator==(const FMTNAMES&) const = default;
  static constexpr int kNameLength = 40;

  FMTNAMES() {
    // Display names by format position.
    static const char* const kBuiltIn[14] = {
        "Free format (X, I, (dI))",
        "General Column (.csv)",
        "Free format only I",
        "Binary Direct Access (.vxbin)",
        "WinView/WinSpec CCD data (.spe)",
        "MAPS binary CCD data (.mps)",
        "Astronomical File Format (.fits)",
        "Bitmap image (.bmp)",
        "SpectraSource/Lynx CCD data (.zee)",
        "Zornik (.zor)",
        "JET data",
        "Old BFS",
        "Bochum",
        "Gremlin",
    };
    for (int k = 1; k <= 14; ++k) {
      FMTNAME(k) = kBuiltIn[k - 1];
      FMTPOS(k) = k;
    }
  }

  Array1<std::string, 40> FMTNAME;
  Array1<int, 30> FMTPOS;
  int NFMT = 14;
};

}  // namespace vexa
