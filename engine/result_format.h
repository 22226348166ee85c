#pragma once

// The run-time format of a result line holding a position and an intensity,
// chosen by the size of the plot, and the 22-character lines of the text panel.

#include <optional>
#include <string>
#include <string_view>

#include "common/outformats.h"

namespace vexa {

inline constexpr std::size_t kPanelLineLength = 22;

struct ResultFormat {
  std::string format;    // trimmed
  bool integer = false;  // write the intensity truncated to an integer
};

// v = |YHIGH|, |exp(YHIGH)| on a log plot: 1e-4 <= v <= smallBound gives OUTFMTF,
// v < 1e-4 or v > 1e7 OUTFMTE, otherwise OUTFMT (integer when INTFMTI).
ResultFormat chooseResultFormat(const OUTFORMATS& formats, double YHIGH, bool LOGPLOT,
                                double smallBound);

// A position and an intensity through `rf`; an integer intensity is truncated while
// 64 bits hold it, and beyond fills its field with asterisks.
std::string resultText(const ResultFormat& rf, double position, double intensity);

// The same, blank-padded; nullopt when the line does not fit the panel's 22 characters.
std::optional<std::string> resultLine(const ResultFormat& rf, double position, double intensity);

// Blank-padded to the panel's line length.
std::string panelLine(std::string_view text);

}  // namespace vexa
