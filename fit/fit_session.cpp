#include "fit/fit_session.h"

#include <unordered_map>
#include <utility>

#include "common/records.h"
#include "fit/marking.h"
#include "fit/peak_file.h"
#include "fit/peak_search.h"
#include "fit/reset.h"
#include "fit/result_windows.h"
#include "fit/setfix_command.h"
#include "fit/smoothing.h"
#include "fit/text_export.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/mouse.h"

namespace vexa {

namespace {

// Menu number of each fit function code.
const std::unordered_map<int, int>& fitFunctions() {
  static const std::unordered_map<int, int> m = {
      {'F', 1}, {'L', 2}, {'I', 3}, {12, 4},  {'K', 5},  {'H', 6},
      {'Z', 7}, {'z', 8}, {31, 9},  {32, 10}, {33, 11}, {34, 12}};
  return m;
}

FitSessionHooks standInHooks() {
  FitSessionHooks h;
  // Until start-up wires the fit, its codes change nothing.
  h.fit = [](int) {};
  h.quickFit = [] {};
  h.CH_MOUSE = [previous = Cursor::Arrow](int N) mutable {
    if (N >= 0) previous = setUnitCursor(0, Cursor::Cross);
    else setUnitCursor(0, previous);
  };
  return h;
}

FitSessionHooks& hooksHolder() {
  static FitSessionHooks h = standInHooks();
  return h;
}

int gFromStep = 1;  // the step the running dispatch started from

struct Entry {
  int step;  // dispatch step: a restart from a later step skips it
  std::function<void()> run;
};

const std::unordered_map<int, Entry>& commandTable() {
  static const std::unordered_map<int, Entry> table = [] {
    std::unordered_map<int, Entry> t;
    auto add = [&t](int code, int step, std::function<void()> run) {
      t.emplace(code, Entry{step, std::move(run)});
    };
    add(600, 2, residualPlot);
    add('b', 3, peakSearchParameters);
    add('a', 4, autoPeakSearch);
    add('T', 5, [] { redrawCommand(84); });
    add(-84, 5, [] { redrawCommand(-84); });
    add('J', 6, [] { unsmooth(true); });
    add(-74, 6, [] { unsmooth(false); });
    // Smoothing works on a single file only.
    add(575, 7, [] {
      if (records().fileseries.FSMODE == -1) permanentSmoothing();
    });
    add(574, 7, [] {
      if (records().fileseries.FSMODE == -1) smoothCommand();
    });
    add('S', 8, [] { markRangeEdge('S'); });
    add('E', 8, [] { markRangeEdge('E'); });
    add('P', 8, markPeaks);
    add('O', 8, textExport);
    // From step 5 only the fit's "All Start Values" asks for the editor.
    add('N', 8, [] { setFixCommand(gFromStep == 5); });
    add('B', 8, markBackground);
    add('X', 8, deleteLastPeak);
    add('c', 8, deleteSelectedPeaks);
    add(-50, 8, quickFit);
    for (const auto& [code, number] : fitFunctions())
      add(code, 9, [code = code] { fitSessionHooks().fit(code); });
    add('Y', 10, [] { peakFileCommand('Y'); });
    add(-89, 10, [] { peakFileCommand(-89); });
    add('Q', 11, listBackground);
    add('U', 11, totalResults);
    add(177, 12, [] { moveRange(177); });
    add(178, 12, [] { moveRange(178); });
    add('M', 12, [] { moveRange('M'); });
    // Half a width to the right only before a file series has advanced.
    add(179, 12, [] {
      if (records().fileseries.FSMODE < 1) moveRange(179);
    });
    add('D', 13, RESET);
    return t;
  }();
  return table;
}

void initialise() {
  Records& r = records();
  FITSTATE& fs = r.fitstate;
  PEAKTAB& pt = r.peaktab;
  fs.NBCG = 1;
  fs.NPEAK = 0;
  pt.PKRESULTS = false;
  fs.IMODEL = 0;
  const DATASET& d = r.dataset;
  const double step = d.NDATA >= 2 ? d.XDATA(2) - d.XDATA(1) : 0.0;
  pt.FWHMC = step * r.fitcontrol.FWHMCH;
  pt.FWHMLC = pt.FWHMC;
  pt.BCGCONST = kBcgUnset;
  fs.BCG.fill(0.0);
  for (int j = 1; j <= 301; ++j) r.fixsep.FIX(j) = 1.0;
  r.fitsession.HOLDMODE = 0;
  fitSession().FITPROMPT.assign(300, ' ');
  r.smoothing.SMOOTHED = false;
}

}  // namespace

FitSessionState& fitSession() {
  static FitSessionState s;
  return s;
}

void resetFitSession() { fitSession() = FitSessionState{}; }

FitSessionHooks& fitSessionHooks() { return hooksHolder(); }
void resetFitSessionHooks() { hooksHolder() = standInHooks(); }

int fitCodeOfModel(int IMODEL) {
  switch (IMODEL) {
    case 3: return 'L';
    case 4: return 'I';
    case 5: return 'K';
    case 6: return 12;
    case 7: return 'H';
    case 8: return 'Z';
    case 9: return 'z';
    case 10: return 31;
    case 11: return 32;
    case 12: return 33;
    case 13: return 34;
    default: return 'F';  // no fit yet, or a model that no fit function repeats
  }
}

void dispatchFitCommand(int fromStep) {
  Records& r = records();
  int& icmd = r.cmdword.ICMD;
  if (r.fileseries.AUTOFIT == 1) icmd = r.fitsession.LASTFITCMD;
  const auto& table = commandTable();
  const auto it = table.find(icmd);
  if (it == table.end() || it->second.step < fromStep) return;
  const int outer = std::exchange(gFromStep, fromStep);
  it->second.run();
  gFromStep = outer;
}

void ZORAPP(int MODE) {
  // The residual plot takes the focus for its own window; a later posted focus would bury it.
  if (!(MODE == 4 && records().cmdword.ICMD == 600)) postToGui([] { focusUnit(0); });
  if (MODE == 1) return initialise();
  if (MODE == 2) return RESET();
  dispatchFitCommand(1);
}

}  // namespace vexa
