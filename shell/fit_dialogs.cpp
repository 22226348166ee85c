// Background degree, iteration control, the plot of the fitted functions and the active set.

#include "common/edit_format.h"
#include "common/records.h"
#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "platform/frame.h"
#include "platform/msgbox.h"
#include "plot/plot_func.h"
#include "shell/dialog_values.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_command.h"

#include <string>

namespace vexa {

namespace {

constexpr int kBackgroundDialog = 143;
constexpr int kDegreeBox = 1177;
constexpr int kDegreeSpinner = 1420;
constexpr int kBackgroundCancel = 1119;
constexpr int kMaxDegree = 9;
constexpr int kFreedParameters = 301;

constexpr int kIterationDialog = 167;
constexpr int kFactorBox = 1258;
constexpr int kIterationBox = 1259;

constexpr int kSetDialog = 108;
constexpr int kManySetDialog = 173;
constexpr int kSetList = 1019;
constexpr int kOnlyThis = 1020;
constexpr int kActiveSetText = 1127;

constexpr int kCentroidModel = 20;
constexpr int kPolynomialModel = -2;
constexpr int kMostListedPeaks = 21;

void selectBackground() {
  FITSTATE& f = records().fitstate;
  const int old = f.NBCG;
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(kBackgroundDialog, dlg)) return;
    DlgScope scope(dlg);
    setBoxNumber(dlg, kDegreeBox, "I3", f.NBCG - 1);
    DLGSETINT(dlg, kDegreeSpinner, 0, DX_RANGEMIN);
    DLGSETINT(dlg, kDegreeSpinner, kMaxDegree, DX_RANGEMAX);
    DLGSETINT(dlg, kDegreeSpinner, f.NBCG - 1, DX_POSITION);
    // Only its own Cancel button refuses: the close box takes the degree as OK does.
    if (DLGMODAL(dlg) == kBackgroundCancel) return;
    const auto degree = boxInt(dlg, kDegreeBox);
    if (!degree || *degree < 0 || *degree > kMaxDegree) continue;
    f.NBCG = *degree + 1;
    if (old <= kMaxBcg - 1 && f.NBCG > old)
      for (int i = old + 1; i <= kMaxBcg; ++i) f.BCG(i) = 0.0;
    if (f.NBCG < old)
      for (int i = old; i <= kMaxBcg; ++i) f.BCG(i) = 0.0;
    for (int j = 1; j <= kFreedParameters; ++j) records().fixsep.FIX(j) = 1.0;
    return;
  }
}

void iterationControl() {
  FITCONTROL& c = records().fitcontrol;
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(kIterationDialog, dlg)) return;
    DlgScope scope(dlg);
    setBoxNumber(dlg, kFactorBox, "F6.2", c.CONVFAC);
    setBoxNumber(dlg, kIterationBox, "I3", c.MAXITER);
    if (DLGMODAL(dlg) == 2) return;
    const auto factor = boxReal(dlg, kFactorBox);
    if (!factor) continue;
    c.CONVFAC = *factor < sp(0.01f) ? 5.0 : *factor;
    const auto most = boxInt(dlg, kIterationBox);
    if (!most) continue;
    c.MAXITER = *most >= 1 && *most <= 50 ? *most : 10;
    return;
  }
}

int plotFuncTemplate() {
  const bool few = records().fitstate.NPEAK <= kMostListedPeaks;
  if (records().winmetrics.SMALLFONT == 1) return few ? 197 : 196;
  return few ? 145 : 107;
}

void fillCurveList(DLGREC& dlg) {
  const FITSTATE& f = records().fitstate;
  std::vector<std::string> items;
  if (f.IMODEL == kPolynomialModel) {
    items = {"Polynomial"};
  } else if (f.IMODEL <= -3 && f.IMODEL >= -10) {
    items = {"Non-spec. func."};
  } else {
    items = {"Background", "Total Function"};
    for (int k = 1; k <= f.NPEAK; ++k) items.push_back("Component" + editWrite("I3", std::int64_t{k}));
  }
  DLGSETINT(dlg, kPlotFuncList, static_cast<int>(items.size()), DX_NITEMS);
  for (std::size_t i = 0; i < items.size(); ++i)
    DLGSETCHAR(dlg, kPlotFuncList, items[i], static_cast<int>(i) + 1);
  DLGSETLOG(dlg, kPlotAll, items.size() > 1, DX_ENABLED);
}

PlotFuncCalls plotFuncCalls() {
  PlotFuncCalls c;
  c.DRAWF2 = [](int which) { menuHooks().DRAWF2(which); };
  c.CLEAR02 = [](int mode) { menuHooks().CLEAR02(mode); };
  c.ZORHIS = [] { menuHooks().ZORHIS(); };
  c.ZORNIK = [](int code) { menuHooks().ZORNIK(code); };
  c.fitCommand = [](int code) { fitCode(code); };
  c.closeResiduals = [] { closeUnit(kResultUnit); };
  return c;
}

void plotFunctions() {
  Records& r = records();
  if (!r.peaktab.PKRESULTS || r.fitstate.IMODEL == kCentroidModel) {
    messageBox("Cannot Perform Miracles !", "Sorry, No Fit Results Are Available!");
    return;
  }
  MenuBracket grayed(Bracket::Editor);
  const int entryFirst = r.plotscale.IPLOT1;
  const int entryLast = r.plotscale.IPLOT2;
  FZSTACK& z = r.fzstack;
  z.NFZ = 0;
  const PlotFuncCalls calls = plotFuncCalls();
  for (;;) {
    z.RESIDOPEN = 0;
    DLGREC dlg;
    if (!DLGINIT(plotFuncTemplate(), dlg)) return;
    DlgScope scope(dlg);
    fillCurveList(dlg);
    for (int id : {kPlotAll, kClearPlot, kResidues, kDoubleYmax, kHalfYmax, 1, kUnzoom})
      DLGSETSUB(dlg, id, DlgCallback([calls](DLGREC& d, int i, int cb) { SUBPLOTALL(d, i, cb, calls); }));
    const int button = DLGMODAL(dlg);
    if (z.RESIDOPEN == 1) {
      calls.closeResiduals();
      z.RESIDOPEN = 0;
    }
    if (button == kZoom) {
      pushZoom(r.plotscale.IPLOT1, r.plotscale.IPLOT2);
      calls.ZORNIK(41);
      continue;
    }
    if (z.NFZ != 0) {
      // Back to the range shown when the command began.
      r.plotscale.RCH1 = entryFirst;
      r.plotscale.RCH2 = entryLast;
      calls.ZORNIK(40);
    }
    return;
  }
}

void selectActiveSet() {
  SETSTATE& s = records().setstate;
  if (!s.MULTISET && !s.ONLYACTIVE) return;
  MenuBracket grayed(Bracket::Menus);
  DLGREC dlg;
  if (!DLGINIT(s.NSETS < 12 ? kSetDialog : kManySetDialog, dlg)) return;
  DlgScope scope(dlg);
  DLGSETINT(dlg, kSetList, s.NSETS, DX_NITEMS);
  for (int k = 1; k <= s.NSETS; ++k) DLGSETCHAR(dlg, kSetList, editWrite("I4", std::int64_t{k}), k);
  setBoxNumber(dlg, kActiveSetText, "I3", s.IACTSET);
  DLGSETLOG(dlg, kOnlyThis, s.ONLYACTIVE);
  if (DLGMODAL(dlg) != 1) return;
  int chosen = 0;
  DLGGETINT(dlg, kSetList, chosen, 1);
  bool only = false;
  DLGGETLOG(dlg, kOnlyThis, only);
  PLOTSCALE& p = records().plotscale;
  p.RCH1 = chosen > 0 ? chosen : s.IACTSET;
  p.RCH2 = only ? -1.0 : 1.0;
  sessionCodes({25, 26, 29});
  menuHooks().CSPPLOT();
}

}  // namespace

void SUBSELBCG(bool) { menuCommand(&SUBSELBCG, false, Bracket::Menus, selectBackground); }
void SUBITERCON(bool) { menuCommand(&SUBITERCON, false, Bracket::Menus, iterationControl); }
void SUBZORAPP1(bool) { menuCommand(&SUBZORAPP1, true, Bracket::None, plotFunctions); }
void SUBACT(bool) { menuCommand(&SUBACT, true, Bracket::None, selectActiveSet); }

}  // namespace vexa
