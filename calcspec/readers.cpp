#include "calcspec/readers.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "common/blanks.h"
#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"

namespace vexa {

namespace {

constexpr int kRangeDialog = 155;
constexpr int kCowanDialog = 157;
constexpr int kReadErrorDialog = 142;
constexpr int kCaption = 1120;
constexpr int kWhole = 1219;
constexpr int kLowest = 1221;
constexpr int kHighest = 1222;
constexpr int kA = 1013;
constexpr int kB = 1002;
constexpr int kWavelength = 1223;
constexpr int kWaveNumbers = 1224;
constexpr int kGA = 1225;
constexpr int kGf = 1226;
constexpr int kAllConf = 1220;
constexpr int kLowConf = 1227;
constexpr int kHighConf = 1228;
constexpr double kZeroFactor = 1e-15;

CalcSpecUi standIns() {
  CalcSpecUi u;
  u.message = [](std::string_view, std::string_view) {};
  u.stopping = [] { return false; };
  return u;
}

void message(std::string_view caption, std::string_view text) { calcSpecUi().message(caption, text); }

std::string scaleText(double v) { return editWrite("1P,E13.6", v); }

void setScale(DLGREC& d) {
  const CALCSPEC& cs = records().calcspec;
  DLGSETCHAR(d, kA, scaleText(cs.CSPA));
  DLGSETCHAR(d, kB, scaleText(cs.CSPB));
}

void setRangeControls(DLGREC& d) {
  DLGSETLOG(d, kWhole, true);
  DLGSETCHAR(d, kLowest, "");
  DLGSETCHAR(d, kHighest, "");
  DLGSETSUB(d, kWhole, CSPINP);
  DLGSETSUB(d, kLowest, CSPINP);
  DLGSETSUB(d, kHighest, CSPINP);
}

// The range of a closed dialog; nothing when a limit does not read.
std::optional<CspRange> readRange(DLGREC& d) {
  CspRange r;
  r.whole = dlgChecked(d, kWhole);
  if (r.whole) return r;
  if (!readField(dlgText(d, kLowest), r.lo) || !readField(dlgText(d, kHighest), r.hi)) return std::nullopt;
  return r;
}

// Dialog 155 until it reads; nothing when the frame closes meanwhile.
std::optional<CspRange> rangeDialog(std::string_view caption, bool freeFormat) {
  CALCSPEC& cs = records().calcspec;
  for (;;) {
    DLGREC d;
    if (!DLGINIT(kRangeDialog, d)) return std::nullopt;
    DlgScope scope(d);
    DLGSETCHAR(d, kCaption, caption);
    setRangeControls(d);
    setScale(d);
    DLGMODAL(d);
    if (calcSpecUi().stopping()) return std::nullopt;
    const std::optional<CspRange> range = readRange(d);
    if (!range) continue;
    double a = 0.0, b = 0.0;
    if (!readField(dlgText(d, kA), a)) continue;
    cs.CSPA = a;
    if (!readField(dlgText(d, kB), b)) continue;
    if (freeFormat && std::fabs(b) < kZeroFactor) {
      message("Error Transformation", "Linear factor cannot be zero!");
      continue;
    }
    cs.CSPB = b;
    return range;
  }
}

// Reports what went wrong and, on success, hands the lines to CALCSPEC.
int finish(CspDecoded d) {
  if (d.noHeader) message("Error !", "Could Not Find The Beginning Of The Spectrum");
  if (d.status == -1 && !d.noHeader) cspReadErrorDialog(d.errorLine);
  if (d.status == -2)
    message("No Peaks Found", "Sorry, No Peaks Found Within The Specified Range ");
  if (d.tooMany) message("Too Many Peaks On File", "Sorry, Only The First 5000 Peaks Can Be Used");
  if (d.status != 0) return d.status;
  CALCSPEC& cs = records().calcspec;
  cs.CSPX.v = std::move(d.x);
  cs.CSPI.v = std::move(d.i);
  cs.NCSPPEAK = cs.CSPX.size();
  return 0;
}

}  // namespace

CalcSpecUi& calcSpecUi() {
  static CalcSpecUi u = standIns();
  return u;
}
void resetCalcSpecUi() { calcSpecUi() = standIns(); }

std::string dlgText(DLGREC& d, int id) {
  std::string s;
  DLGGETCHAR(d, id, s);
  return s;
}

bool dlgChecked(DLGREC& d, int id) {
  bool v = false;
  DLGGETLOG(d, id, v);
  return v;
}

bool readField(std::string_view t, double& value) {
  double v = 0.0;
  const ReadResult r = readList(t, v);
  if (!r.ok() || r.count < 1) return false;
  value = v;
  return true;
}

bool readField(std::string_view t, int& value) {
  int v = 0;
  const ReadResult r = readList(t, v);
  if (!r.ok() || r.count < 1) return false;
  value = v;
  return true;
}

void cspReadErrorDialog(int line) {
  DLGREC d;
  if (!DLGINIT(kReadErrorDialog, d)) return;
  DlgScope scope(d);
  DLGSETCHAR(d, 1120, "Read Error in Data Line" + editWrite("I6", std::int64_t{line}));
  DLGSETCHAR(d, 1121, trimRight(records().calcspec.CSPFILE));
  DLGMODAL(d);
}

void CSPINP(DLGREC& d, int id, int) {
  if (id == kWhole) {
    if (dlgChecked(d, kWhole)) {
      DLGSETCHAR(d, kLowest, "");
      DLGSETCHAR(d, kHighest, "");
    }
  } else if (id == kLowest || id == kHighest) {
    // Blanking the limits from the box above is no change of the user's.
    if (!trimRight(dlgText(d, id)).empty()) DLGSETLOG(d, kWhole, false);
  }
}

void CSPCOW(DLGREC& d, int id, int) {
  switch (id) {
    case kWavelength: DLGSETLOG(d, kWaveNumbers, !dlgChecked(d, kWavelength)); break;
    case kWaveNumbers: DLGSETLOG(d, kWavelength, !dlgChecked(d, kWaveNumbers)); break;
    case kGA: DLGSETLOG(d, kGf, !dlgChecked(d, kGA)); break;
    case kGf: DLGSETLOG(d, kGA, !dlgChecked(d, kGf)); break;
    case kAllConf:
      if (dlgChecked(d, kAllConf)) {
        DLGSETCHAR(d, kLowConf, "");
        DLGSETCHAR(d, kHighConf, "");
      }
      break;
    case kLowConf:
    case kHighConf:
      if (!trimRight(dlgText(d, id)).empty()) DLGSETLOG(d, kAllConf, false);
      break;
    default: break;
  }
}

int CSPFREEINP(const RewindableLines& file) {
  const std::optional<CspRange> range = rangeDialog(" Free Format ", true);
  if (!range) return -1;
  return finish(decodeFreeFormat(file, *range));
}

int CSPHTRANS(const RewindableLines& file) {
  const std::optional<CspRange> range = rangeDialog("HTRANS Format", false);
  if (!range) return -1;
  return finish(decodeHtrans(file, *range));
}

int CSPCOWAN(const RewindableLines& file) {
  CALCSPEC& cs = records().calcspec;
  CowanChoice c;
  for (;;) {
    DLGREC d;
    if (!DLGINIT(kCowanDialog, d)) return -1;
    DlgScope scope(d);
    DLGSETLOG(d, kWavelength, true);
    DLGSETLOG(d, kWaveNumbers, false);
    DLGSETLOG(d, kGA, true);
    DLGSETLOG(d, kGf, false);
    setRangeControls(d);
    DLGSETLOG(d, kAllConf, true);
    DLGSETCHAR(d, kLowConf, "");
    DLGSETCHAR(d, kHighConf, "");
    setScale(d);
    for (int id : {kWavelength, kWaveNumbers, kGA, kGf, kAllConf, kLowConf, kHighConf})
      DLGSETSUB(d, id, CSPCOW);
    // Either button reads on with what the dialog shows.
    DLGMODAL(d);
    if (calcSpecUi().stopping()) return -1;
    const std::optional<CspRange> range = readRange(d);
    if (!range) continue;
    c.range = *range;
    c.allConfigurations = dlgChecked(d, kAllConf);
    if (!c.allConfigurations &&
        (!readField(dlgText(d, kLowConf), c.lowConf) || !readField(dlgText(d, kHighConf), c.highConf)))
      continue;
    double a = 0.0, b = 0.0;
    if (!readField(dlgText(d, kA), a)) continue;
    cs.CSPA = a;
    if (!readField(dlgText(d, kB), b)) continue;
    cs.CSPB = b;
    c.wavelength = dlgChecked(d, kWavelength);
    c.gA = dlgChecked(d, kGA);
    break;
  }
  return finish(decodeCowan(file, c));
}

}  // namespace vexa
