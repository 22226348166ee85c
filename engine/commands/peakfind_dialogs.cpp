#include "engine/commands/peakfind_dialogs.h"

#include <cmath>
#include <cstdint>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "common/sp.h"

namespace vexa {
namespace {

std::string textOf(DLGREC& dlg, int id) {
  std::string s;
  DLGGETCHAR(dlg, id, s);
  return s;
}

// INT(v) in Iw; a value too wide for any integer fills the field with asterisks too.
std::string intField(double v, int width) {
  const double t = std::trunc(v);
  if (!(std::fabs(t) < 1e15)) return std::string(static_cast<std::size_t>(width), '*');
  return editWrite("(I" + std::to_string(width) + ")", static_cast<std::int64_t>(t));
}

}  // namespace

void runNoPeaksDialog(int rejectedIntensity, int rejectedWidth) {
  DLGREC dlg;
  if (!DLGINIT(kNoPeaksDialog, dlg)) return;
  DlgScope scope(dlg);
  DLGSETCHAR(dlg, 1235, editWrite("('Number Of Peaks Rejected Due To Intensity:',I5)",
                                  static_cast<std::int64_t>(rejectedIntensity)));
  DLGSETCHAR(dlg, 1236, editWrite("('Number Of Peaks Rejected Due To Line Width:',I5)",
                                  static_cast<std::int64_t>(rejectedWidth)));
  DLGMODAL(dlg);
}

void DCB_SETPF(DLGREC& dlg, int ID, int) {
  if (ID != kPfBackground && ID != kPfLevel) return;
  double v = 0.0;
  const ReadTarget t[] = {v};
  if (!readList(textOf(dlg, ID).substr(0, 256), t).ok()) return;
  Records& r = records();
  if (ID == kPfBackground) r.peaktab.BCGCONST = v;
  else r.fitcontrol.PFPARAM(2) = v;
}

PeakFindAnswer runPeakFindDialog() {
  PeakFindAnswer a;
  DLGREC dlg;
  if (!DLGINIT(kPeakFindDialog, dlg)) return a;
  DlgScope scope(dlg);
  const Records& r = records();
  const auto& P = r.fitcontrol.PFPARAM;
  const bool absorption = r.absorption.ABSORPTION;
  DLGSETCHAR(dlg, kPfIntervals, intField(P(1), 4));
  DLGSETCHAR(dlg, 1097, absorption ? "Maximum Intensity to Accept Peak" : "Minimum Intensity to Accept Peak");
  DLGSETCHAR(dlg, kPfLevel, P(2) < 10.0 ? editWrite("(F9.4)", P(2)) : intField(P(2), 7));
  DLGSETCHAR(dlg, 1167, absorption ? "Current Constant Continum Level" : "Current Constant Background");
  DLGSETCHAR(dlg, kPfBackground, editWrite("(F10.1)", r.peaktab.BCGCONST));
  DLGSETCHAR(dlg, 1238, absorption ? "Select Continum Level Graphically" : "Select Background Graphically");
  DLGSETCHAR(dlg, kPfBadPeak, editWrite("(F5.3)", P(3)));
  DLGSETCHAR(dlg, kPfPoints, intField(P(4), 4));
  DLGSETLOG(dlg, kPfFixedWidth, std::fabs(P(5)) <= sp(0.1f));
  for (int id : {kPfLevel, kPfBackground}) DLGSETSUB(dlg, id, DlgCallback(DCB_SETPF));
  a.button = DLGMODAL(dlg);
  a.intervals = textOf(dlg, kPfIntervals);
  a.badPeak = textOf(dlg, kPfBadPeak);
  a.points = textOf(dlg, kPfPoints);
  DLGGETLOG(dlg, kPfFixedWidth, a.fixedWidth);
  return a;
}

}  // namespace vexa
