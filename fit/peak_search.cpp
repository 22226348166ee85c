#include "fit/peak_search.h"

#include <chrono>
#include <cmath>
#include <string>
#include <thread>
#include <utility>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "common/sp.h"
#include "engine/commands/peakfind_dialogs.h"
#include "engine/peakfind.h"
#include "fit/fit_session.h"
#include "fit/fit_words.h"
#include "fit/marking.h"
#include "fit/reset.h"
#include "fit/text_panel.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "plot/canvas.h"
#include "plot/colors.h"
#include "plot/pen.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

bool bcgUnset() { return std::fabs(records().peaktab.BCGCONST + sp(1.11f)) < sp(0.001f); }

// The limit always on the peak side of the background.
void checkIntensityLimit() {
  Records& r = records();
  const double b = r.peaktab.BCGCONST;
  double& limit = r.fitcontrol.PFPARAM(2);
  const PLOTSCALE& ps = r.plotscale;
  if (!r.absorption.ABSORPTION) {
    if (b > limit) limit = b + sp(0.1f) * std::fabs(ps.YHIGH - b);
  } else if (b < limit) {
    limit = b - sp(0.1f) * std::fabs(b - ps.YLOW);
  }
}

void clampFitRange() {
  Records& r = records();
  int& first = r.fitstate.IFIRST;
  int& last = r.fitstate.ILAST;
  first = std::max(first, r.plotscale.IPLOT1);
  last = std::min(last, r.plotscale.IPLOT2);
  if (first >= last) std::swap(first, last);
}

PeakFindHooks windowHooks() {
  PeakFindHooks h;
  h.drawMarkers = [](const std::vector<PeakMarker>& markers) {
    plotCanvas().setColor(foreground());
    for (const PeakMarker& m : markers) {
      MOVABS(m.column, m.top);
      DRWABS(m.column, m.top - m.length);
    }
  };
  h.tooManyPeaks = [] { messageBox(kTooManyPeaksCaption, kTooManyPeaksText); };
  h.noPeaksDialog = runNoPeaksDialog;
  h.enableRepeat = [] { modifyMenuState(10, 0, MenuState::Enabled); };
  return h;
}

// Clamp, check, forget the earlier peaks and search; the number of peaks found.
int search() {
  clampFitRange();
  checkIntensityLimit();
  const std::array<double, 5> P = peakFindArguments();
  if (records().fitstate.NPEAK > 0) RESET2();
  PeakFindHooks hooks = windowHooks();
  return PEAKFIND(records(), P, hooks).found;
}

bool readNumber(const std::string& text, double& target) {
  double v = 0.0;
  const ReadTarget t[] = {v};
  if (!readList(text, t).ok()) return false;
  target = v;
  return true;
}

// Controls 1096, 1100, 1102 and 1130 in that order; false at the first unreadable edit.
bool readBack(const PeakFindAnswer& a) {
  auto& P = records().fitcontrol.PFPARAM;
  if (!readNumber(a.intervals, P(1))) return false;
  P(1) = std::max(1.0, P(1));
  if (!readNumber(a.badPeak, P(3))) return false;
  if (!readNumber(a.points, P(4))) return false;
  P(4) = std::max(1.0, P(4));
  P(5) = a.fixedWidth ? 0.0 : 1.0;
  return true;
}

// A click in the plot for a level; false when none came.
bool pickLevel(const char* prompt, double& target) {
  setPrompt(prompt);
  if (waitClick() == 0) return false;
  const double y = fitSession().YMOUSE;
  target = records().plotscale.LOGPLOT ? std::exp(y) : y;
  return true;
}

}  // namespace

std::array<double, 5> peakFindArguments() {
  const auto& F = records().fitcontrol.PFPARAM;
  return {F(2), F(4), F(3), F(1), std::fabs(F(5)) > sp(0.1f) ? 1.0 : 0.0};
}

std::function<void()>& peakSearchPause() {
  static std::function<void()> pause = [] {
    fitSessionHooks().CH_MOUSE(2);
    std::this_thread::sleep_for(std::chrono::seconds(2));
    fitSessionHooks().CH_MOUSE(-1);
  };
  return pause;
}

void autoPeakSearch() {
  clampFitRange();
  if (bcgUnset()) takeBackgroundEstimate();
  search();
}

void peakSearchParameters() {
  Records& r = records();
  if (bcgUnset()) takeBackgroundEstimate();
  checkIntensityLimit();
  const bool absorption = r.absorption.ABSORPTION;
  for (;;) {
    const PeakFindAnswer a = runPeakFindDialog();
    switch (a.button) {
      case kPfClearPlot:
        ZORHIS();
        break;
      case kPfLevelPick:
        pickLevel(absorption ? "Click At The Highest Acceptable Intensity"
                             : "Click at the Lowest Acceptable Intensity incl. the Background",
                  r.fitcontrol.PFPARAM(2));
        break;
      case kPfBackgroundPick:
        pickLevel(absorption ? "Click at the Estimated Position of a Constant Continuum"
                             : "Click at the Estimated Position of a Constant Background",
                  r.peaktab.BCGCONST);
        break;
      case 1:
      case kPfTestFit:
        if (!readBack(a)) break;
        if (a.button == 1) return;
        if (search() > 0) peakSearchPause()();
        break;
      default:
        return;
    }
  }
}

void listBackground() {
  Records& r = records();
  const FITSTATE& fs = r.fitstate;
  if (fs.IMODEL < 0) return;
  if (!r.peaktab.PKRESULTS || fs.NPEAK == 0) {
    messageBox("Cannot Perform Miracles !", "Sorry, no fit results are available!");
    return;
  }
  if (fs.NBCG < 2) return;
  if (fitWords().IERR == 1) messageBox("Warning !", "The estimated uncertainties may be unreliable");
  const int colour = QSETCOLOR2();
  fitSession().RESCOLOR = colour;
  WR2TB(-1);
  WR2TB(0, "   Bcgr        Dbcgr", colour);
  for (int i = 1; i <= fs.NBCG; ++i) WR2TB(0, editWrite("(1P,E10.3,E11.1)", fs.BCG(i), fs.DBCG(i)), colour);
  WR2TB(0, "", colour);
  WR2TB(1);
}

}  // namespace vexa
