// The typed view: X range by channels or X values, and the Y limits.

#include "common/records.h"
#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "input/view_commands.h"
#include "platform/msgbox.h"
#include "plot/xundo.h"
#include "plot/zorce.h"
#include "shell/dialog_titles.h"
#include "shell/dialog_values.h"
#include "shell/menu_command.h"
#include "shell/submenu_commands.h"

#include <algorithm>
#include <cmath>

namespace vexa {

namespace {

constexpr int kIndexDialog = 103;
constexpr int kXUnitsDialog = 104;
constexpr int kYMaxDialog = 101;
constexpr int kYMinDialog = 102;
constexpr int kFullRange = 1000;
constexpr int kAutoScale = 1000;
constexpr int kYBox = 1001;
constexpr int kStartIndex = 1004;
constexpr int kEndIndex = 1002;
constexpr int kStartX = 1005;
constexpr int kSpanX = 1002;
constexpr int kUnitsNote = 1008;
constexpr std::uint32_t kRed = 255;

// A Y limit, its edit box and its checks.
struct YLimit {
  int dialog;
  int caption;       // IDLGCAP on a linear plot; the log plot's is the next
  const char* wide;  // descriptor of values above 10
  double (*shown)(const PLOTSCALE&);
  bool (*acceptable)(const PLOTSCALE&, double t);
  double automatic;
  double PLOTSCALE::*request;
  const char* refusal;
};

const YLimit kYMax{kYMaxDialog, 201, "I17",
                   [](const PLOTSCALE& p) { return p.YHIGH; },
                   [](const PLOTSCALE& p, double t) { return t >= p.YLOW; },
                   0.0, &PLOTSCALE::YMAXREQ, "YMAX < YMIN. Please chose a new value"};
const YLimit kYMin{kYMinDialog, 203, "I10",
                   [](const PLOTSCALE& p) { return p.YLOW; },
                   [](const PLOTSCALE& p, double t) { return t <= p.YHIGH; },
                   -9.0, &PLOTSCALE::YMINREQ, "YMIN > YMAX. Please chose a new value"};

void setYBox(DLGREC& dlg, double y, const char* wide) {
  const double a = std::fabs(y);
  if (a < sp(1e-4f))
    setBoxNumber(dlg, kYBox, "1PE12.4", y);
  else if (a <= 10.0)
    setBoxNumber(dlg, kYBox, "F10.5", y);
  else
    setBoxNumber(dlg, kYBox, wide, y);
}

void typeYLimit(const YLimit& limit) {
  PLOTSCALE& p = records().plotscale;
  for (;;) {
    const bool log = p.LOGPLOT;
    records().imagedlg.IDLGCAP = limit.caption + (log ? 1 : 0);
    DLGREC dlg;
    if (!DLGINIT(limit.dialog, dlg)) return;
    DlgScope scope(dlg);
    const double y = limit.shown(p);
    setYBox(dlg, log ? std::exp(y) : y, limit.wide);
    DLGSETSUB(dlg, limit.dialog, DlgCallback(&CBTITLE));
    const int button = modalGrayed(dlg);
    if (button == 2) return;
    if (button == kAutoScale) {
      p.*limit.request = limit.automatic;
    } else if (button == 1) {
      const auto v = boxReal(dlg, kYBox);
      // A limit of zero or below has no logarithm on a log plot.
      if (!v || (log && *v <= 0.0)) continue;
      if (!limit.acceptable(p, log ? std::log(*v) : *v)) {
        messageBox("Error!", limit.refusal);
        continue;
      }
      p.*limit.request = *v;
    }
    menuHooks().CLEAR02(2);
    return;
  }
}

}  // namespace

void SUBCHA(bool) {
  PLOTSCALE& p = records().plotscale;
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(kIndexDialog, dlg)) return;
    DlgScope scope(dlg);
    setBoxNumber(dlg, kStartIndex, "I10", p.IPLOT1);
    setBoxNumber(dlg, kEndIndex, "I10", p.IPLOT2);
    const int button = modalGrayed(dlg);
    if (button == 2) return;
    pushXUndo(true);
    if (button == kFullRange) {
      p.RCH1 = 1;
      p.RCH2 = records().dataset.NDATA;
    } else if (button == 1) {
      const auto first = boxInt(dlg, kStartIndex);
      if (!first) continue;
      p.RCH1 = std::max(*first, 1);
      const auto last = boxInt(dlg, kEndIndex);
      if (!last) continue;
      p.RCH2 = std::min(std::max(*last, 2), records().dataset.NDATA);
    }
    sessionCodes({11});
    return;
  }
}

void SUBXRG(bool) {
  PLOTSCALE& p = records().plotscale;
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(kXUnitsDialog, dlg)) return;
    DlgScope scope(dlg);
    const bool calibrated = xRangeCalibrated();
    const double low = calibrated ? ZORCE(p.XLOW) : p.XLOW;
    const double high = calibrated ? ZORCE(p.XHIGH) : p.XHIGH;
    DLGSETCHAR(dlg, kUnitsNote,
               calibrated ? "Use X-values in Calibrated Scale" : "Use Input X-units");
    setBoxNumber(dlg, kStartX, "F11.1", low);
    setBoxNumber(dlg, kSpanX, "F11.3", high - low);
    DLGSETINT(dlg, kUnitsNote, static_cast<int>(kRed), DX_TEXTCOLOR);
    const int button = modalGrayed(dlg);
    if (button == 2) return;
    pushXUndo(true);
    if (button == kFullRange) {
      p.RCH1 = kFullRangeRequest;
    } else if (button == 1) {
      const auto start = boxReal(dlg, kStartX);
      const auto span = boxReal(dlg, kSpanX);
      if (!start || !span) continue;
      const double end = *start + *span;
      if (!(*start <= end && std::fabs(*span) >= sp(1e-10f))) continue;
      p.RCH1 = *start;
      p.RCH2 = end;
    }
    sessionCodes({15});
    return;
  }
}

void SUBYMA(bool) { typeYLimit(kYMax); }
void SUBYMI(bool) { typeYLimit(kYMin); }

}  // namespace vexa
