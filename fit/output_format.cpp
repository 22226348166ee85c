#include "fit/output_format.h"

#include <array>

#include "common/edit_format.h"
#include "common/records.h"
#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "engine/result_format.h"
#include "fit/fit_branch.h"
#include "platform/msgbox.h"

namespace vexa {
namespace {

constexpr int kOk = 1;
constexpr int kPositionEdit = 1518;
constexpr int kIntensityEdit = 1519;
constexpr int kHelp = 1488;
constexpr int kHelpList = 1311;
constexpr std::size_t kDescriptorLength = 10;
constexpr std::size_t kHelpItemLength = 80;

constexpr std::array<std::string_view, 21> kHelpItems = {
    "Vexa writes peak position and intensity/area on a single line on the screen",
    "and to the peak file. This line must not exceed a total width of 22 characters.",
    "Positions are always written as a real number, i.e. with a decimal point,",
    "whereas you may choose either real or integer format for the intensity.",
    "",
    "A FORTRAN real format is specified by:",
    "Fw.d",
    "where w is the total width of the string including the decimal point",
    "and a possible negative sign, and d is the desired number of decimals.",
    "A FORTRAN integer format is specified by:",
    "Iw",
    "where w is the total width of the string.",
    "",
    "Since Vexa does not insert any spaces and both numbers are written right-",
    "adjusted the intensity format should be wider than necessary to provide some",
    "separation between the numbers.",
    "",
    "Vexa automatically makes the following adjustments to the intensity format:",
    "Use F10.6 if the current plot maximum (ymax) is between 10^(-4) and 9.9.",
    "Use 1PE11.3 if ymax < 10^(-4) or > 10^7.",
    "",
};

std::string trim(std::string_view s) {
  const auto a = s.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  return std::string(s.substr(a, s.find_last_not_of(' ') - a + 1));
}

// A descriptor as the 10-character entry holds it.
std::string entry(DLGREC& dlg, int id) {
  std::string s;
  DLGGETCHAR(dlg, id, s);
  s.resize(kDescriptorLength, ' ');
  return s;
}

std::size_t lengthToLastNonBlank(std::string_view s) {
  const auto last = s.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : last + 1;
}

bool holdsI(std::string_view s) { return s.find_first_of("Ii") != std::string_view::npos; }

void showHelp() {
  DLGREC dlg;
  if (!DLGINIT(records().winmetrics.SMALLFONT == 1 ? 274 : 275, dlg)) return;
  DlgScope scope(dlg);
  DLGSETINT(dlg, kHelpList, static_cast<int>(kHelpItems.size()), DX_NITEMS);
  for (std::size_t k = 0; k < kHelpItems.size(); ++k) {
    std::string item(kHelpItems[k]);
    item.resize(kHelpItemLength, ' ');
    DLGSETCHAR(dlg, kHelpList, item, static_cast<int>(k + 1));
  }
  DLGMODAL(dlg);
}

// The checks of the typed entries; the combined format, or nothing after a message.
std::optional<std::string> checkedFormat(DLGREC& dlg) {
  Records& r = records();
  const std::string pos = entry(dlg, kPositionEdit);
  if (lengthToLastNonBlank(pos) < 2) {
    messageBox("Read Error", "Position format must be specified");
    return std::nullopt;
  }
  if (holdsI(pos)) {
    messageBox("Input Error", "Position format must be real (F or E)");
    return std::nullopt;
  }
  if (pos.find('.') == std::string::npos) {
    messageBox("Input Error", "Position format must contain a \".\"");
    return std::nullopt;
  }
  const std::string in = entry(dlg, kIntensityEdit);
  if (lengthToLastNonBlank(in) < 2) {
    messageBox("Read Error", "Intensity format must be specified");
    return std::nullopt;
  }
  r.outformats.INTFMTI = holdsI(in);
  if (!r.outformats.INTFMTI && in.find('.') == std::string::npos) {
    messageBox("Input Error", "Real format intensity must contain a \".\"");
    return std::nullopt;
  }
  return "(" + trim(pos) + "," + trim(in) + ")";
}

// The trial write of 1 and 1 into the panel's 22 characters; a format longer than the 20
// characters of its record is refused too, never cut.
bool trialFits(const std::string& WORKFMT) {
  if (WORKFMT.size() > static_cast<std::size_t>(OUTFORMATS::kFormatLength)) return false;
  if (editFormatError(WORKFMT)) return false;
  return resultLine({WORKFMT, records().outformats.INTFMTI}, 1.0, 1.0).has_value();
}

}  // namespace

double outputFormatSmallBound() { return sp(9.9f); }

std::string& classFormat(double smallBound) {
  Records& r = records();
  OUTFORMATS probe;
  probe.OUTFMT = "M";
  probe.OUTFMTF = "F";
  probe.OUTFMTE = "E";
  const ResultFormat chosen =
      chooseResultFormat(probe, r.plotscale.YHIGH, r.plotscale.LOGPLOT, smallBound);
  OUTFORMATS& f = r.outformats;
  return chosen.format == "F" ? f.OUTFMTF : chosen.format == "E" ? f.OUTFMTE : f.OUTFMT;
}

FormatParts splitFormat(std::string_view WORKFMT) {
  FormatParts p{"F12.4", "I8"};
  const auto comma = WORKFMT.size() > 1 ? WORKFMT.find(',', 1) : std::string_view::npos;
  if (comma == std::string_view::npos) return p;
  p.position = std::string(WORKFMT.substr(1, comma - 1));
  const auto close = WORKFMT.find(')', comma + 1);
  if (close != std::string_view::npos) p.intensity = std::string(WORKFMT.substr(comma + 1, close - comma - 1));
  return p;
}

void OUTFORMAT_dialog() {
  FitBranchHooks& h = fitBranchHooks();
  h.GRAYMENUS();
  std::string& stored = classFormat(outputFormatSmallBound());
  std::string WORKFMT = stored;
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(286, dlg)) break;
    DlgScope scope(dlg);
    const FormatParts parts = splitFormat(WORKFMT);
    DLGSETCHAR(dlg, kPositionEdit, parts.position);
    DLGSETCHAR(dlg, kIntensityEdit, parts.intensity);
    const int answer = DLGMODAL(dlg);
    if (answer == kHelp) {
      showHelp();
      continue;
    }
    if (answer != kOk) break;
    const auto typed = checkedFormat(dlg);
    if (!typed) continue;
    WORKFMT = *typed;
    if (!trialFits(WORKFMT)) {
      messageBox("Format Error",
                 "Output of peak position and intensity exceeds 22 characters using the current "
                 "format:\r" +
                     WORKFMT + "\rOr something else is wrong");
      continue;
    }
    stored = WORKFMT;
    break;
  }
  h.ENABLEMENUS();
}

}  // namespace vexa
