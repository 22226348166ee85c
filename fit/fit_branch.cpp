#include "fit/log_file.h"
#include "fit/fit_branch.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "common/records.h"
#include "engine/tovdriv.h"
#include "fit/constrained_setup.h"
#include "fit/fit_words.h"
#include "fit/result_block.h"
#include "fit/singular_matrix.h"
#include "fit/text_panel.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "plot/colors.h"
#include "plot/zorlim.h"

namespace vexa {
namespace {

struct FitFunction {
  int code;
  int model;
  int number;
};
constexpr FitFunction kFunctions[] = {
    {'F', 1, 1},  {'L', 3, 2},  {'I', 4, 3},  {12, 6, 4},   {'K', 5, 5},   {'H', 7, 6},
    {'Z', 8, 7},  {'z', 9, 8},  {31, 10, 9},  {32, 11, 10}, {33, 12, 11},  {34, 13, 12}};

constexpr const char* kMiracles = "Cannot Perform Miracles !";
constexpr const char* kBadFit = "Bad Fit!";
constexpr const char* kSingular = "Singular matrix - fit parameters reseted";

int codeOfModel(int IMODEL) {
  for (const auto& f : kFunctions)
    if (f.model == IMODEL) return f.code;
  return 0;
}

bool isConstrainedCode(int code) { return code == 'L' || code == 'H' || code == 'I' || code == 12; }

// The constrained function of this code is the table's already.
bool isSetUp(int code, int IMODEL) {
  return (code == 'L' && IMODEL == 3) || (code == 'H' && IMODEL == 7) ||
         (code == 'I' && IMODEL == 4) || (code == 12 && IMODEL == 6);
}

void standInReset() {
  Records& r = records();
  r.fitstate.NPEAK = 0;
  r.peaktab.PKRESULTS = false;
  for (int i = 1; i <= 301; ++i) r.fixsep.FIX(i) = 1.0;
}

// Calculated lines whose plot positions lie in the fit range: ICSPFIRST, ICSPLAST and their
// count.
int calculatedLinesInRange() {
  Records& r = records();
  const CALCSPEC& cs = r.calcspec;
  FitWords& w = fitWords();
  const int n = std::min(cs.NCSPPEAK, cs.CSPX.size());
  if (cs.ICSPTYPE == -1 || n < 1) return 0;
  // The range as marked in either order.
  const double lo = std::min(fitX(r.fitstate.IFIRST), fitX(r.fitstate.ILAST));
  const double hi = std::max(fitX(r.fitstate.IFIRST), fitX(r.fitstate.ILAST));
  auto P = [&](int i) { return cs.CSPB * cs.CSPX(i) + cs.CSPA; };
  if (n == 1) {
    w.ICSPFIRST = w.ICSPLAST = 1;
    return P(1) >= lo && P(1) <= hi ? 1 : 0;
  }
  int first = 0;
  for (int i = 1; i <= n - 1 && first == 0; ++i)
    if (P(i) >= lo) first = i;
  if (first == 0) return 0;
  int last = n;
  for (int i = first + 1; i <= n; ++i)
    if (P(i) > hi) {
      last = i - 1;
      break;
    }
  w.ICSPFIRST = first;
  w.ICSPLAST = last;
  return std::max(0, last - first + 1);
}

int freeParameters(int code, bool setUp) {
  Records& r = records();
  const int B = r.fitstate.NBCG, N = r.fitstate.NPEAK, G = fitWords().NFIXGRP;
  switch (code) {
    case 'F': case 'Z': return B + 2 * N + 1;
    case 'L': case 'I': case 'H': return setUp ? fitWords().NPARFIT : 1;
    case 12: return r.fitstate.IMODEL == 6 ? 2 * N + B - G + 1 : 1;
    case 'K': case 'z': return 3 * N + B;
    case 31: return B + 2 * N + 2;
    case 32: case 33: return B + 3 * N + 1;
    case 34: return B + 4 * N;
    default: return 0;
  }
}

void runDriver() {
  FitWords& w = fitWords();
  fitBranchHooks().TOVDRIV(w.NITER, w.IERR, w.CHISQR);
  w.FITCHI2 = w.CHISQR;
}

// An automatic series stops at a failed fit; nothing of it is written.
void endAutomaticSeries(const std::string& message) {
  Records& r = records();
  r.fileseries.AUTOFIT = -1;
  std::string name = r.inputchoice.DATAFILE;
  name.erase(0, std::min(name.size(), name.find_first_not_of(' ')));
  name.erase(name.find_last_not_of(' ') + 1);
  r.inputchoice.DATANAME = name;
  fitBranchHooks().ZORHIS();
  messageBox(kBadFit, message);
  messageBox(kBadFit, "Automatic fitting mode terminated - no fit results written");
}

void resetFitFlags() {
  for (int i = 1; i <= 301; ++i) records().fixsep.FIX(i) = 1.0;
}

// Peaks the fit pushed out of the range are dropped, from the high or the low end. False when
// none would be left: the table is reset.
bool dropPeaksOutside(double XA, double XB) {
  Records& r = records();
  FITSTATE& st = r.fitstate;
  PEAKTAB& t = r.peaktab;
  const int colour = QSETCOLOR2();
  auto lastPeakGone = [&] {
    WR2TB(-2, "Outside range - reset", colour);
    fitBranchHooks().RESET();
    return false;
  };
  if (t.PKPOS(st.NPEAK) > XB) {
    while (st.NPEAK >= 1 && t.PKPOS(st.NPEAK) > XB) {
      if (st.NPEAK == 1) return lastPeakGone();
      --st.NPEAK;
      WR2TB(-2, "One High Peak Removed", colour);
    }
  } else {
    while (st.NPEAK >= 1 && t.PKPOS(1) < XA) {
      if (st.NPEAK == 1) return lastPeakGone();
      for (int k = 1; k < st.NPEAK; ++k) {
        t.PKINT(k) = t.PKINT(k + 1);
        t.PKPOS(k) = t.PKPOS(k + 1);
        t.PKFWHM(k) = t.PKFWHM(k + 1);
      }
      --st.NPEAK;
      WR2TB(-2, "One Low Peak Removed", colour);
    }
  }
  return true;
}

void showResults() {
  Records& r = records();
  FitBranchHooks& h = fitBranchHooks();
  FILESERIES& fs = r.fileseries;
  r.peaktab.PKRESULTS = true;
  if (fs.FSMODE >= 0) r.fitsession.LASTFITCMD = codeOfModel(r.fitstate.IMODEL);
  if (fs.AUTOFIT == 0 && fs.AUTOMENU == 2000) {
    fs.AUTOMENU = 3000;
    h.enableAutoFits();
  }
  bool written = true;
  if (!(fs.AUTOFIT == 1 && fs.FILENUM != fs.FSLAST)) {
    h.CLEARVIS();
    h.DRAWF2(-1);
    written = writeResultBlock();
  }
  // A block that overflowed leaves no trace of this fit but the table.
  if (written && r.logstate.LOGON) h.W2LOGFILE(0);
}

}  // namespace

namespace {

FitBranchHooks standIns() {
  FitBranchHooks h;
  h.TOVDRIV = [](int& NITER, int& IERR, double& CHISQR) {
    FitHooks headless;
    vexa::TOVDRIV(NITER, IERR, CHISQR, headless);
  };
  h.RESET = [] {
    fitBranchHooks().note("RESET");
    standInReset();
  };
  h.AREA = [](int K, double&, double&) { fitBranchHooks().note("AREA " + std::to_string(K)); };
  h.CLEARVIS = [] { fitBranchHooks().note("CLEARVIS"); };
  h.DRAWF2 = [](int m) { fitBranchHooks().note("DRAWF2 " + std::to_string(m)); };
  h.ZORHIS = [] {
    fitBranchHooks().note("ZORHIS");
    vexa::ZORHIS();
  };
  h.dispatchAgain = [] {
    const int code = records().cmdword.ICMD;
    fitBranchHooks().note("dispatch " + std::to_string(code));
    if (isFitFunctionCode(code)) fitBranch(code);
  };
  h.GRAYMENUS = [] {
    fitBranchHooks().note("GRAYMENUS");
    records().menustate.MENUSBUSY = true;
  };
  h.ENABLEMENUS = [] {
    fitBranchHooks().note("ENABLEMENUS");
    records().menustate.MENUSBUSY = false;
  };
  h.W2LOGFILE = [](int m) { vexa::W2LOGFILE(m); };
  h.enableFitRepeat = [] {
    for (int m = 1; m <= menuCount(); ++m)
      if (menuText(m, 0) == "Fit &1/Repeat") modifyMenuState(m, 0, MenuState::Enabled);
  };
  h.enableAutoFits = [] {
    for (int m = 1; m <= menuCount(); ++m)
      if (menuText(m, 0) == "Fi&le" && menuItemCount(m) >= 17)
        modifyMenuState(m, 17, MenuState::Enabled);
  };
  return h;
}

}  // namespace

FitBranchHooks& fitBranchHooks() {
  static FitBranchHooks hooks = standIns();
  return hooks;
}

void resetFitBranchHooks() { fitBranchHooks() = standIns(); }

int fitModelOfCode(int code) {
  for (const auto& f : kFunctions)
    if (f.code == code) return f.model;
  return 0;
}

int fitNumberOfModel(int IMODEL) {
  for (const auto& f : kFunctions)
    if (f.model == IMODEL) return f.number;
  return 0;
}

bool isFitFunctionCode(int code) { return fitModelOfCode(code) != 0; }

double fitX(int i) { return records().dataset.XDATA(i); }
double fitY(int i) { return records().dataset.IDATA(i); }

int nearestFitPoint(double x) {
  const FITSTATE& st = records().fitstate;
  int best = st.IFIRST;
  for (int i = st.IFIRST; i <= st.ILAST; ++i)
    if (std::abs(fitX(i) - x) <= std::abs(fitX(best) - x)) best = i;
  return best;
}

void fitBranch(int code) {
  Records& r = records();
  FITSTATE& st = r.fitstate;
  PEAKTAB& t = r.peaktab;
  FitWords& w = fitWords();
  FitBranchHooks& h = fitBranchHooks();
  const int model = fitModelOfCode(code);
  if (model == 0) return;
  // No fit range on the data (nothing loaded): nothing to fit.
  const int n = r.dataset.NDATA;
  if (st.IFIRST < 1 || st.ILAST < 1 || st.IFIRST > n || st.ILAST > n) return;
  const bool constrained = isConstrainedCode(code);
  const bool setUp = isSetUp(code, st.IMODEL);

  const int C = constrained && !setUp ? calculatedLinesInRange() : 0;
  const bool calculated = constrained && C >= 2 && C <= 100;

  if (setUp && code != 12 && st.NPEAK != w.NPEAKCON) {
    messageBox("Added peaks",
               "You cannot add peaks while performing constrained fits - previous number "
               "restored");
    st.NPEAK = w.NPEAKCON;
  }

  if (!calculated) {
    if (st.NPEAK == 0) {
      messageBox(kMiracles,
                 constrained ? "You must select one reference peak (using \"Peak\") before "
                               "performing a constrained fit"
                             : "Please specify start value for peak position(s) using \"Peak\" "
                               "first");
      return;
    }
    if (st.NPEAK > kMaxPeaks) {
      messageBox("Too Many Peaks !", "Maximum number (1000) set");
      st.NPEAK = kMaxPeaks;
    }
  }

  if (st.IFIRST >= st.ILAST) std::swap(st.IFIRST, st.ILAST);
  const double XA = fitX(st.IFIRST), XB = fitX(st.ILAST);
  const int points = st.ILAST - st.IFIRST + 1;

  w.NPARFIT = freeParameters(code, setUp);
  const bool newFunction = st.IMODEL != model;
  if (points < w.NPARFIT) {
    messageBox("Not Enough Data",
               "Degrees of freedom exceeds number of data points. Fit parameters reset!");
    h.RESET();
    return;
  }

  if (!calculated)
    for (int k = 1; k <= st.NPEAK; ++k)
      if (t.PKPOS(k) < XA || t.PKPOS(k) > XB) {
        messageBox(kMiracles, "A peak estimate is outside the start-end interval.");
        return;
      }

  FitSession& fsn = r.fitsession;
  if (fsn.HOLDMODE != 0 && fsn.HOLDMODE != model) {
    for (int i = 1; i <= 300; ++i) r.fixsep.FIX(i) = 1.0;
    fsn.HOLDMODE = 0;
  }
  st.BCGX0 = XA;
  if (newFunction && st.NBCG >= 2) {
    st.BCG(1) = fitY(st.IFIRST);
    st.BCG(2) = (fitY(st.ILAST) - fitY(st.IFIRST)) / (XB - XA);
    for (int i = 3; i <= st.NBCG; ++i) st.BCG(i) = 0.0;
  }
  if (constrained && !setUp) {
    const SetUpDialog dialog = code == 'I' ? SetUpDialog::SeparationsAndRatios
                               : code == 12 ? SetUpDialog::FitFunction4
                                            : SetUpDialog::Separations;
    const int setUpModel = code == 'L' ? 3 : code == 'H' ? 7 : model;
    if (!constrainedSetUp(dialog, setUpModel, C) || code == 12) return;
  } else if (!constrained) {
    st.IMODEL = model;
  }
  fitFromDriver();
}

void fitFromDriver() {
  Records& r = records();
  FITSTATE& st = r.fitstate;
  PEAKTAB& t = r.peaktab;
  FitWords& w = fitWords();
  FitBranchHooks& h = fitBranchHooks();
  const bool automatic = r.fileseries.AUTOFIT == 1;

  runDriver();
  while (w.IERR == -2) {
    if (automatic) {
      endAutomaticSeries(kSingular);
      return;
    }
    if (st.IMODEL == 3 || st.IMODEL == 4 || st.IMODEL == 6 || st.IMODEL == 7) {
      messageBox(kBadFit, kSingular);
      h.RESET();
      h.ZORHIS();
      return;
    }
    const double XA = fitX(st.IFIRST), XB = fitX(st.ILAST);
    if (st.NPEAK < 1 || (t.PKPOS(1) >= XA && t.PKPOS(st.NPEAK) <= XB)) {
      singularMatrix();
      return;
    }
    if (!dropPeaksOutside(XA, XB)) return;
    runDriver();
  }

  switch (w.IERR) {
    case -1: {
      const char* text = "Chi-2 increased 10 times.\rThe fit has either converged or is very difficult";
      if (automatic) {
        endAutomaticSeries(text);
        return;
      }
      messageBox("Warning !", text);
      break;
    }
    case 2: {
      const char* text =
          r.absorption.ABSORPTION
              ? "Positive intensity encountered - previous value set.\rFit again, use "
                "\"Set/Fix\" or better start values"
              : "Negative intensity encountered - previous value set.\rFit again, use "
                "\"Set/Fix\" or better start values";
      if (automatic) {
        endAutomaticSeries(text);
        return;
      }
      messageBox(kBadFit, text);
      resetFitFlags();
      break;
    }
    case 3: {
      const char* text =
          "Negative FWHM encountered - previous value set.\rFit again, use \"Set/Fix\" or "
          "better start values";
      if (automatic) {
        endAutomaticSeries(text);
        return;
      }
      messageBox(kBadFit, text);
      resetFitFlags();
      return;
    }
    default:
      break;
  }
  showResults();
}

}  // namespace vexa
