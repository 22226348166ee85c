#include "fit/constrained_setup.h"

#include <algorithm>
#include <string>
#include <vector>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "fit/fit_branch.h"
#include "fit/fit_words.h"
#include "platform/msgbox.h"

namespace vexa {
namespace {

constexpr int kOk = 1;
constexpr int kEdit = 1032;
constexpr int kNote = 1033;
constexpr int kGroup = 1477;
constexpr int kCountText = 1478;
constexpr int kDirectText = 1479;
constexpr int kCalcButton = 1480;
constexpr int kReferenceText = 1481;
constexpr int kMaxSeparations = 99;

struct SetUp {
  SetUpDialog dialog;
  int model;
  int C;
  bool reduced = false;  // this command cut the table to its reference peak

  bool ratios() const { return dialog == SetUpDialog::SeparationsAndRatios; }

  void restorePeaks() {
    if (reduced) records().fitstate.NPEAK = fitWords().NPEAKSAVE;
    reduced = false;
  }

  // Free parameters of the set-up with G separations; false (table reset) when the range
  // holds fewer points.
  bool enoughPoints(int G) {
    Records& r = records();
    const int B = r.fitstate.NBCG;
    fitWords().NPARFIT = model == 7 ? 2 * G + B + 4 : model == 4 ? B + 3 : G + B + 3;
    if (r.fitstate.ILAST - r.fitstate.IFIRST + 1 >= fitWords().NPARFIT) return true;
    messageBox("Not Enough Data",
               "Degrees of freedom exceeds number of data points. Fit parameters reset!");
    fitBranchHooks().RESET();
    restorePeaks();
    return false;
  }
};

void prepare(DLGREC& dlg, SetUp& s) {
  Records& r = records();
  FITSTATE& st = r.fitstate;
  std::string note;
  if (st.NPEAK >= 2) {
    fitWords().NPEAKSAVE = st.NPEAK;
    st.NPEAK = 1;
    s.reduced = true;
    note = "Several peaks selected, the first is used as reference";
  } else if (st.NPEAK == 0 && s.C >= 2 && s.C <= 1000) {
    note = "No reference peak selected. Use calculated data";
    DLGSETLOG(dlg, kEdit, false, DX_ENABLED);
  }
  DLGSETCHAR(dlg, kNote, note);
  const bool offered = s.C >= 2 && s.C <= 100;
  DLGSETCHAR(dlg, kCountText,
             offered ? "There are" + editWrite("I4", std::int64_t{s.C}) +
                           " peaks within the selected start/end interval."
                     : std::string("No calculated spectrum is present"));
  for (int id : {kGroup, kCountText, kDirectText, kReferenceText, kCalcButton})
    DLGSETLOG(dlg, id, offered, DX_ENABLED);
}

// The further peaks, after the reference peak 1: separation k from SEP, height from the data,
// the ratio, or the calculated line.
void appendPeaks(const SetUp& s, int G, bool calculated) {
  Records& r = records();
  FITSTATE& st = r.fitstate;
  PEAKTAB& t = r.peaktab;
  const FIXSEP& f = r.fixsep;
  const CALCSPEC& cs = r.calcspec;
  const int first = fitWords().ICSPFIRST;
  for (int k = 1; k <= G; ++k) {
    const int p = 1 + k;
    const double sep = s.ratios() ? f.SEP(2 * k - 1) : f.SEP(k);
    t.PKPOS(p) = t.PKPOS(1) + sep;
    t.PKFWHM(p) = t.FWHMC;
    if (calculated) t.PKINT(p) = t.PKINT(1) * cs.CSPI(first + k) / cs.CSPI(first);
    else if (s.ratios()) t.PKINT(p) = t.PKINT(1) * f.SEP(2 * k);
    else t.PKINT(p) = fitY(nearestFitPoint(t.PKPOS(p)));
  }
  st.NPEAK = 1 + G;
}

// The typed separations into SEP; 0 when the dialog must come again, -1 when the command
// ends, else the number of separations.
int readTyped(SetUp& s, const std::string& text) {
  Records& r = records();
  const int count = static_cast<int>(std::count(text.begin(), text.end(), ',')) + 1;
  const int G = std::min(kMaxSeparations, s.ratios() ? count / 2 : count);
  if (!s.enoughPoints(G)) return -1;
  r.fitstate.IMODEL = s.model;
  const int values = s.ratios() ? 2 * G : G;
  std::vector<double> read(static_cast<std::size_t>(values));
  const ReadResult res = readList(text, std::span<double>(read));
  if (!res.ok() || res.count < values) return 0;
  for (int i = 1; i <= values; ++i) r.fixsep.SEP(i) = read[static_cast<std::size_t>(i - 1)];
  return G;
}

// The reference peak and the separations from the calculated lines of the range.
int takeCalculated(SetUp& s) {
  Records& r = records();
  const CALCSPEC& cs = r.calcspec;
  PEAKTAB& t = r.peaktab;
  const int first = fitWords().ICSPFIRST;
  const int G = s.C - 1;
  if (!s.enoughPoints(G)) return -1;
  r.fitstate.IMODEL = s.model;
  auto P = [&](int i) { return cs.CSPB * cs.CSPX(i) + cs.CSPA; };
  r.fitstate.NPEAK = 1;
  t.PKPOS(1) = P(first);
  for (int k = 1; k <= G; ++k) {
    const double sep = P(first + k) - t.PKPOS(1);
    if (s.ratios()) {
      r.fixsep.SEP(2 * k - 1) = sep;
      r.fixsep.SEP(2 * k) = cs.CSPI(first + k) / cs.CSPI(first);
    } else {
      r.fixsep.SEP(k) = sep;
    }
  }
  t.PKINT(1) = fitY(nearestFitPoint(t.PKPOS(1)));
  t.PKFWHM(1) = t.FWHMC;
  return G;
}

}  // namespace

bool constrainedSetUp(SetUpDialog dialog, int model, int C) {
  Records& r = records();
  FitBranchHooks& h = fitBranchHooks();
  SetUp s{dialog, model, C};
  h.GRAYMENUS();
  int G = 0;
  bool calculated = false;
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(static_cast<int>(dialog), dlg)) {
      h.ENABLEMENUS();
      return false;
    }
    DlgScope scope(dlg);
    prepare(dlg, s);
    const int answer = DLGMODAL(dlg);
    if (answer == kCalcButton) {
      calculated = true;
      G = takeCalculated(s);
    } else if (answer == kOk) {
      std::string text;
      DLGGETCHAR(dlg, kEdit, text);
      if (text.find_first_not_of(' ') == std::string::npos) {
        s.restorePeaks();
        continue;
      }
      G = readTyped(s, text);
      if (G == 0) {
        s.restorePeaks();
        continue;
      }
    } else {
      s.restorePeaks();
      h.ENABLEMENUS();
      return false;
    }
    break;
  }
  if (G < 0) {
    h.ENABLEMENUS();
    return false;
  }
  fitWords().NFIXGRP = G;
  if (dialog == SetUpDialog::FitFunction4) r.fixsep.SEP(200) = G + 1;
  appendPeaks(s, G, calculated);

  const double XA = fitX(r.fitstate.IFIRST), XB = fitX(r.fitstate.ILAST);
  for (int k = 1; k <= r.fitstate.NPEAK; ++k)
    if (r.peaktab.PKPOS(k) < XA || r.peaktab.PKPOS(k) > XB) {
      messageBox("Cannot Perform Miracles !", "A peak estimate is outside the start-end interval.");
      h.ENABLEMENUS();
      return false;
    }
  h.ENABLEMENUS();
  if (!calculated) {
    r.cmdword.FITREADY = true;
    h.enableFitRepeat();
  }
  fitWords().NPEAKCON = r.fitstate.NPEAK;
  return true;
}

}  // namespace vexa
