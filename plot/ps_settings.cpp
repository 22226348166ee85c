#include "plot/ps_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "common/edit_format.h"
#include "common/paths.h"
#include "common/records.h"
#include "output/ps_pen.h"
#include "platform/msgbox.h"
#include "plot/axis_format.h"
#include "plot/dlg_read.h"

namespace vexa {

namespace {

constexpr int kWrite = 1;  // Cancel (2) ends like any other button
constexpr int kLandscape = 1354, kPortrait = 1355, kBw = 1414, kColours = 1415, kTotalW = 1356,
              kTotalH = 1357, kX0 = 1360, kY0 = 1361, kYNumStatic = 1381, kVertical = 1379,
              kHorizontal = 1380, kLongTick = 1363, kShortTick = 1364, kFrame = 1362,
              kSymbol = 1365, kLwFrame = 1371, kLwGraph = 1372, kLabFont = 1366, kNumFont = 1367,
              kTxtFont = 1368, kTxtStatic = 1373, kLabSize = 1388, kNumSize = 1389, kFunc = 1242,
              kLwFunc = 1374, kFuncDash = 1507, kCalc = 1243, kLwCalc = 1470, kCalcDash = 1508,
              kFile = 1358;
constexpr int kSetCombo = 1452, kUseForSet = 1451, kSetDash = 1509, kSetSpace = 1510,
              kFuncDashLen = 1511, kFuncSpace = 1512, kCalcDashLen = 1513, kCalcSpace = 1514;
constexpr int kFuncEntry = 151, kCalcEntry = 152;
const int kSizes[10] = {6, 7, 8, 10, 12, 14, 16, 18, 20, 24};

bool readIn(DLGREC& dlg, int id, double& v, double lo, double hi) {
  double got = 0.0;
  if (!dlgRead(dlg, id, got) || got < lo || got > hi) return false;
  v = got;
  return true;
}

void show(DLGREC& dlg, int id, double v) { DLGSETCHAR(dlg, id, editWrite("F7.3", v)); }

void fillFonts(DLGREC& dlg, int id, int selected) {
  DLGSETINT(dlg, id, kPsFontCount, DX_NITEMS);
  for (int k = 1; k <= kPsFontCount; ++k) DLGSETCHAR(dlg, id, psFontName(k), k);
  if (selected >= 1 && selected <= kPsFontCount) DLGSETINT(dlg, id, selected, DX_SELECTED);
}

int fontOf(DLGREC& dlg, int id) {
  const std::string name = std::string(trimRight(dlgText(dlg, id)));
  for (int k = 1; k <= kPsFontCount; ++k)
    if (name == psFontName(k)) return k;
  return 20;
}

void fillSizes(DLGREC& dlg, int id, int size) {
  DLGSETINT(dlg, id, 10, DX_NITEMS);
  for (int k = 0; k < 10; ++k) {
    DLGSETCHAR(dlg, id, editWrite("I3", std::int64_t{kSizes[k]}), k + 1);
    if (kSizes[k] == size) DLGSETINT(dlg, id, k + 1, DX_SELECTED);
  }
}

bool readSize(DLGREC& dlg, int id, int& size) {
  int v = 0;
  if (!dlgRead(dlg, id, v) || v < 4 || v > 50) return false;
  size = v;
  return true;
}

// The plot type of the set that stands for the single shown set.
int shownType() {
  const Records& r = records();
  return r.plottypes.IPLOTTYPE(r.setstate.ONLYACTIVE ? r.setstate.IACTSET : 1);
}

bool symbolsInUse() {
  const Records& r = records();
  if (!r.setstate.MULTISET) return shownType() >= 4;
  for (int k = 1; k <= r.setstate.NSETS; ++k)
    if (r.plottypes.IPLOTTYPE(k) >= 4) return true;
  return false;
}

bool dashed(int type) { return type == 2 || type == 3; }

std::vector<int> dashedSets() {
  const Records& r = records();
  std::vector<int> sets;
  if (r.setstate.MULTISET) {
    for (int k = 1; k <= r.setstate.NSETS; ++k)
      if (dashed(r.plottypes.IPLOTTYPE(k))) sets.push_back(k);
  } else if (dashed(shownType())) {
    sets.push_back(r.setstate.ONLYACTIVE ? r.setstate.IACTSET : 1);
  }
  return sets;
}

void readError() {
  messageBox("Read Error!", "Edit box empty or contains illegal characters", Buttons::Ok, Icon::Error);
}

void CBDASH(DLGREC& dlg, int id, int) {
  PUBSETTINGS& s = records().pubsettings;
  if (id == kFunc || id == kCalc) {
    if (!dlgChecked(dlg, id)) DLGSETLOG(dlg, id == kFunc ? kFuncDash : kCalcDash, false);
    return;
  }
  if (id != kSetCombo && id != kUseForSet) return;
  int set = 0;
  if (!dlgRead(dlg, kSetCombo, set) || set < 1 || set > PUBSETTINGS::kDashEntries - 2) {
    readError();
    return;
  }
  if (id == kSetCombo) {
    show(dlg, kSetDash, s.DASHLEN(set));
    show(dlg, kSetSpace, s.SPACELEN(set));
    return;
  }
  if (!dlgRead(dlg, kSetDash, s.DASHLEN(set)) || !dlgRead(dlg, kSetSpace, s.SPACELEN(set)))
    readError();
}

void initialise(DLGREC& dlg, bool symbols) {
  Records& r = records();
  PUBSETTINGS& s = r.pubsettings;
  const PUBLAYOUT& p = r.publayout;
  DLGSETLOG(dlg, s.PSLANDSCAPE ? kLandscape : kPortrait, true);
  DLGSETLOG(dlg, s.PSBW ? kBw : kColours, true);
  show(dlg, kTotalW, s.PSTOTALW);
  show(dlg, kTotalH, s.PSTOTALH);
  show(dlg, kX0, s.PSX0);
  show(dlg, kY0, s.PSY0);
  const bool yNumerals = p.NYNUMEVERY >= 1;
  for (int id : {kYNumStatic, kVertical, kHorizontal}) dlgEnable(dlg, id, yNumerals);
  if (yNumerals) DLGSETLOG(dlg, s.IPSYNUMVERT == 1 ? kVertical : kHorizontal, true);
  show(dlg, kLongTick, s.PSLONGTIC);
  show(dlg, kShortTick, s.PSSHORTTIC);
  show(dlg, kFrame, s.PSFRAME);
  if (symbols) show(dlg, kSymbol, s.PSSYMBOL);
  dlgEnable(dlg, kSymbol, symbols);
  show(dlg, kLwFrame, s.PSLWFRAME);
  show(dlg, kLwGraph, s.PSLWGRAPH);
  fillFonts(dlg, kLabFont, s.IPSLABFONT);
  fillFonts(dlg, kNumFont, s.IPSNUMFONT);
  const bool texts = r.plottexts.NTXT >= 1;
  if (texts) fillFonts(dlg, kTxtFont, s.IPSTXTFONT);
  dlgEnable(dlg, kTxtFont, texts);
  dlgEnable(dlg, kTxtStatic, texts);
  fillSizes(dlg, kLabSize, s.IPSLABSIZE);
  fillSizes(dlg, kNumSize, s.IPSNUMSIZE);

  const bool curves = r.curvevis.CURVESON && r.peaktab.PKRESULTS;
  if (curves) {
    show(dlg, kLwFunc, s.PSLWFUNC);
    if (!s.PSFUNC) s.PSFUNCDASH = false;
    DLGSETLOG(dlg, kFunc, s.PSFUNC);
    DLGSETLOG(dlg, kFuncDash, s.PSFUNCDASH);
  } else {
    s.PSFUNC = s.PSFUNCDASH = false;
    DLGSETLOG(dlg, kFunc, false);
    DLGSETLOG(dlg, kFuncDash, false);
  }
  for (int id : {kFunc, kLwFunc, kFuncDash}) dlgEnable(dlg, id, curves);

  const bool calc = r.calcspec.ICSPMODE != 0 && r.cspderiv.ICSPFIRST != -1;
  if (calc) {
    show(dlg, kLwCalc, s.PSLWCALC);
    const bool barsOnly = r.calcspec.ICSPMODE == 1;
    if (barsOnly || !s.PSCALC) s.PSCALCDASH = false;
    dlgEnable(dlg, kCalc, true);
    dlgEnable(dlg, kLwCalc, true);
    dlgEnable(dlg, kCalcDash, !barsOnly);
    DLGSETLOG(dlg, kCalc, s.PSCALC);
    DLGSETLOG(dlg, kCalcDash, s.PSCALCDASH);
  } else {
    s.PSCALC = s.PSCALCDASH = false;
    DLGSETLOG(dlg, kCalc, false);
    DLGSETLOG(dlg, kCalcDash, false);
    for (int id : {kCalc, kLwCalc, kCalcDash}) dlgEnable(dlg, id, false);
  }
  DLGSETSUB(dlg, kFunc, CBDASH);
  DLGSETSUB(dlg, kCalc, CBDASH);

  if (trimRight(s.PSFILE) == "****") s.PSFILE = psFileName(r.inputchoice.DATAFILE);
  DLGSETCHAR(dlg, kFile, trimRight(s.PSFILE));
}

// Step 13; false at the first value that cannot be read or lies outside its range.
bool readBack(DLGREC& dlg, bool symbols) {
  Records& r = records();
  PUBSETTINGS& s = r.pubsettings;
  s.PSLANDSCAPE = dlgChecked(dlg, kLandscape);
  s.PSBW = dlgChecked(dlg, kBw);
  if (!readIn(dlg, kTotalW, s.PSTOTALW, 10, 600) || !readIn(dlg, kTotalH, s.PSTOTALH, 10, 500) ||
      !readIn(dlg, kX0, s.PSX0, 0, 600) || !readIn(dlg, kY0, s.PSY0, 0, 500))
    return false;
  s.IPSYNUMVERT = dlgChecked(dlg, kVertical) ? 1 : 0;
  if (!readIn(dlg, kLongTick, s.PSLONGTIC, 0, 600) || !readIn(dlg, kShortTick, s.PSSHORTTIC, 0, 500) ||
      !readIn(dlg, kFrame, s.PSFRAME, 0, 500))
    return false;
  if (symbols && !readIn(dlg, kSymbol, s.PSSYMBOL, 0, 500)) return false;
  if (!dlgRead(dlg, kLwFrame, s.PSLWFRAME) || !dlgRead(dlg, kLwGraph, s.PSLWGRAPH)) return false;
  s.IPSLABFONT = fontOf(dlg, kLabFont);
  s.IPSNUMFONT = fontOf(dlg, kNumFont);
  if (r.plottexts.NTXT >= 1) s.IPSTXTFONT = fontOf(dlg, kTxtFont);
  if (!readSize(dlg, kLabSize, s.IPSLABSIZE) || !readSize(dlg, kNumSize, s.IPSNUMSIZE)) return false;
  if (dlgChecked(dlg, kFunc)) {
    s.PSFUNC = true;
    if (!dlgRead(dlg, kLwFunc, s.PSLWFUNC)) return false;
    s.PSFUNCDASH = dlgChecked(dlg, kFuncDash);
  } else {
    s.PSFUNC = s.PSFUNCDASH = false;
  }
  if (dlgChecked(dlg, kCalc)) {
    s.PSCALC = true;
    if (!dlgRead(dlg, kLwCalc, s.PSLWCALC)) return false;
    s.PSCALCDASH = dlgChecked(dlg, kCalcDash);
  } else {
    s.PSCALC = s.PSCALCDASH = false;
  }
  s.PSFILE = dlgText(dlg, kFile);
  return true;
}

// The dash dialog: 0 plot, 1 cancelled.
int dashDialog() {
  PUBSETTINGS& s = records().pubsettings;
  for (;;) {
    const std::vector<int> sets = dashedSets();
    const int n = static_cast<int>(sets.size());
    if (n == 0 && !s.PSFUNCDASH && !s.PSCALCDASH) return 0;
    DLGREC dlg;
    if (!DLGINIT(n >= 2 ? 280 : 281, dlg)) return 1;
    DlgScope scope(dlg);
    const bool func = s.PSFUNCDASH && s.PSFUNC, calc = s.PSCALCDASH && s.PSCALC;
    for (int id : {kFuncDashLen, kFuncSpace}) dlgEnable(dlg, id, func);
    for (int id : {kCalcDashLen, kCalcSpace}) dlgEnable(dlg, id, calc);
    if (func) show(dlg, kFuncDashLen, s.DASHLEN(kFuncEntry)), show(dlg, kFuncSpace, s.SPACELEN(kFuncEntry));
    if (calc) show(dlg, kCalcDashLen, s.DASHLEN(kCalcEntry)), show(dlg, kCalcSpace, s.SPACELEN(kCalcEntry));
    for (int id : {kSetDash, kSetSpace}) dlgEnable(dlg, id, n > 0);
    if (n >= 2) {
      DLGSETINT(dlg, kSetCombo, n, DX_NITEMS);
      for (int k = 0; k < n; ++k) DLGSETCHAR(dlg, kSetCombo, editWrite("I4", std::int64_t{sets[k]}), k + 1);
      DLGSETINT(dlg, kSetCombo, 1, DX_SELECTED);
      DLGSETSUB(dlg, kSetCombo, CBDASH);
      DLGSETSUB(dlg, kUseForSet, CBDASH);
    }
    if (n >= 1) {
      show(dlg, kSetDash, s.DASHLEN(sets[0]));
      show(dlg, kSetSpace, s.SPACELEN(sets[0]));
    }
    if (DLGMODAL(dlg) != 1) return 1;
    bool ok = true;
    if (n == 1) ok = dlgRead(dlg, kSetDash, s.DASHLEN(sets[0])) && dlgRead(dlg, kSetSpace, s.SPACELEN(sets[0]));
    if (ok && s.PSFUNCDASH)
      ok = dlgRead(dlg, kFuncDashLen, s.DASHLEN(kFuncEntry)) && dlgRead(dlg, kFuncSpace, s.SPACELEN(kFuncEntry));
    if (ok && s.PSCALCDASH)
      ok = dlgRead(dlg, kCalcDashLen, s.DASHLEN(kCalcEntry)) && dlgRead(dlg, kCalcSpace, s.SPACELEN(kCalcEntry));
    if (ok) return 0;
    readError();
  }
}

}  // namespace

std::string psFileName(std::string_view dataFile) { return withExtension(dataFile, "ps"); }

double numeralWidth(int chars, double n) { return 0.6 * n + 0.9 * n * (chars - 1) + 0.5 * n; }

double widestYNumeral(const PUBLAYOUT& p, double ylow, double ytop, double n) {
  double widest = 0.0;
  if (p.NYTICKS < 1 || p.NYNUMEVERY < 1) return widest;
  for (int d = 0; d <= p.NYTICKS; d += p.NYNUMEVERY) {
    std::string t;
    int first = 0, length = 0;
    TNUMERAL(t, first, length, ylow + d * (ytop - ylow) / p.NYTICKS, p.NYDEC, p.IYEFMT);
    widest = std::max(widest, numeralWidth(length, n));
  }
  return widest;
}

void psArea(PUBSETTINGS& s, const PUBLAYOUT& p, double ylow, double ytop) {
  if (p.NAXES == 0) {
    s.PSAREAW = s.PSTOTALW;
    s.PSAREAH = s.PSTOTALH;
    return;
  }
  const double n = s.IPSNUMSIZE * 15.24 / 72.0, l = s.IPSLABSIZE * 15.24 / 72.0;
  const double f = 2.0 * s.PSFRAME;
  double bottom = f;
  if (p.NXNUMEVERY >= 1) bottom += 2.0 * n;
  if (p.NXLABEL != 0) bottom += 2.5 * l;
  s.PSAREAH = s.PSTOTALH - bottom;
  s.PSAREAW = s.PSTOTALW - f;
  if (p.NAXES != 1) {
    double left = f;
    if (p.NYNUMEVERY >= 1) left += s.IPSYNUMVERT == 1 ? 3.0 * n : widestYNumeral(p, ylow, ytop, n);
    if (p.NYLABEL != 0) left += 2.0 * l;
    s.PSAREAW = s.PSTOTALW - left;
  }
}

double stackTop() {
  const Records& r = records();
  const PLOTSCALE& ps = r.plotscale;
  if (!r.setstate.MULTISET) return ps.YHIGH;
  const SETSTATE& st = r.setstate;
  return ps.YLOW + ((st.NSETS - 1) * st.SETOFFSET + 1.0) * (ps.YHIGH - ps.YLOW);
}

int PS_DRIVE() {
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(211, dlg)) return 1;
    DlgScope scope(dlg);
    const bool symbols = symbolsInUse();
    initialise(dlg, symbols);
    const int button = DLGMODAL(dlg);
    if (button != kWrite) return 1;
    if (readBack(dlg, symbols)) break;
  }
  Records& r = records();
  psArea(r.pubsettings, r.publayout, r.plotscale.YLOW, stackTop());
  return dashDialog();
}

}  // namespace vexa
