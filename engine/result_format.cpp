#include "engine/result_format.h"

#include <cmath>
#include <cstdint>

#include "common/edit_format.h"

namespace vexa {
namespace {

std::string trimmed(const std::string& s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

}  // namespace

ResultFormat chooseResultFormat(const OUTFORMATS& formats, double YHIGH, bool LOGPLOT,
                                double smallBound) {
  const double v = LOGPLOT ? std::abs(std::exp(YHIGH)) : std::abs(YHIGH);
  if (v >= 1.0e-4 && v <= smallBound) return {trimmed(formats.OUTFMTF), false};
  if (v < 1.0e-4 || v > 1.0e7) return {trimmed(formats.OUTFMTE), false};
  return {trimmed(formats.OUTFMT), formats.INTFMTI};
}

std::string resultText(const ResultFormat& rf, double position, double intensity) {
  // An intensity no integer holds is written as a real, which an I descriptor shows as asterisks.
  return rf.integer && std::isfinite(intensity) && std::abs(intensity) < 9.2e18
             ? editWrite(rf.format, position, static_cast<std::int64_t>(std::trunc(intensity)))
             : editWrite(rf.format, position, intensity);
}

std::optional<std::string> resultLine(const ResultFormat& rf, double position, double intensity) {
  const std::string line = resultText(rf, position, intensity);
  if (line.size() > kPanelLineLength) return std::nullopt;
  return panelLine(line);
}

std::string panelLine(std::string_view text) {
  std::string s(text.substr(0, kPanelLineLength));
  s.resize(kPanelLineLength, ' ');
  return s;
}

}  // namespace vexa
