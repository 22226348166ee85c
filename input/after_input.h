#pragma once

#include <span>
#include <string_view>

#include "common/outformats.h"

namespace vexa {

// The result lines' run-time formats for format IFORM from the initialisation
// file's descriptors: (position,intensity), (position,F10.6), (position,1PE11.3).
OUTFORMATS outputFormats(int IFORM, std::string_view POSFMTX, std::string_view POSFMTPIX,
                         std::string_view INTFMTINI);

// Every step of X differs from the first by at most 0.001 X units.
bool equidistant(std::span<const double> X);

}  // namespace vexa
