#include "plot/plot_type_dialog.h"

#include <algorithm>
#include <utility>

#include "common/colscheme.h"
#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "plot/canvas.h"
#include "plot/hooks.h"

namespace vexa {

namespace {

using namespace ptdlg;

std::string pad35(std::string s) {
  s.resize(kPlotTypeNameLength, ' ');
  return s;
}

void enableSymbolControls(DialogOps& dlg, bool on) {
  for (int id : {kSizeLabel, kSizeEdit, kExclude, kMark}) dlg.setLog(id, on, kDxEnabled);
}

bool anySymbolType() {
  const Records& r = records();
  for (int k = 1; k <= r.setstate.NSETS; ++k)
    if (r.plottypes.IPLOTTYPE(k) >= 4) return true;
  return false;
}

int currentSet() {
  const SETSTATE& st = records().setstate;
  return st.ONLYACTIVE ? st.IACTSET : 1;
}

// The set number of the set combo box; outside 1..NSETS it is set 1.
int chosenSet(DialogOps& dlg) {
  int k = 0;
  const std::string text = dlg.getChar(kSet, kDxSelected);
  const ReadTarget t[] = {k};
  if (!readList(text, t).ok() || k < 1 || k > records().setstate.NSETS) k = 1;
  return k;
}

int chosenType(DialogOps& dlg) { return plotTypeCode(dlg.getChar(kType, kDxSelected)); }

void recolourLines(int from, int to) {
  TextPanel& p = records().textpanel;
  for (int i = 1; i <= p.TBCOUNT; ++i)
    if (p.TBCOLOR(i) == from) p.TBCOLOR(i) = to;
}

// Scheme changes translate the panel lines of several sets colour by colour, the first
// matching pair deciding each line.
void translatePanel(int newScheme) {
  Records& r = records();
  TextPanel& p = r.textpanel;
  const int fg = COLORTAB(newScheme == 1 ? 1 : 2);
  recolourLines(COLORTAB(newScheme == 1 ? 2 : 1), fg);
  if (!(r.setstate.MULTISET || r.setstate.ONLYACTIVE)) return;
  if (r.setstate.NSETS >= 6) {
    for (int i = 1; i <= p.TBCOUNT; ++i) p.TBCOLOR(i) = fg;
    return;
  }
  static constexpr std::pair<int, int> kToBlack[] = {{3, 6}, {4, 5}, {13, 8}, {11, 7}, {10, 4}};
  static constexpr std::pair<int, int> kToWhite[] = {{6, 3}, {4, 10}, {5, 4}, {7, 11}, {8, 13}};
  const auto& table = newScheme == 1 ? kToBlack : kToWhite;
  for (int i = 1; i <= p.TBCOUNT; ++i) {
    for (const auto& [from, to] : table) {
      if (p.TBCOLOR(i) == COLORTAB(from)) {
        p.TBCOLOR(i) = COLORTAB(to);
        break;
      }
    }
  }
}

void recolourPlotTexts(int from, int to) {
  Records& r = records();
  if (r.publayout.IPUBSCREEN != 1) return;
  PLOTTEXTS& t = r.plottexts;
  for (int k = 1; k <= t.NTXT; ++k)
    if (t.TXTCOL(k) == from) t.TXTCOL(k) = to;
}

}  // namespace

const std::array<std::string, kPlotTypeCount>& plotTypeNames() {
  static const std::array<std::string, kPlotTypeCount> names = {
      pad35("Histogram"),
      pad35("Solid Line"),
      pad35("Long Dash"),
      pad35("Short Dash"),
      pad35("+ sign"),
      pad35("Errorbars"),
      pad35("Errorbars with top/botton"),
      pad35("Unfilled circle"),
      pad35("Filled circle"),
      pad35("Unfilled circle with errorbars"),
      pad35("Filled circle with errorbars"),
      pad35("Unfilled square"),
      pad35("Filled square"),
      pad35("Unfilled square with errorbars"),
      pad35("Filled square with errorbars"),
  };
  return names;
}

int plotTypeCode(std::string_view name) {
  const std::string n = pad35(std::string(name.substr(0, kPlotTypeNameLength)));
  const auto& names = plotTypeNames();
  for (int k = 0; k < kPlotTypeCount; ++k)
    if (names[static_cast<std::size_t>(k)] == n) return k;
  return 0;
}

void applyColourChoice(int choice, int remembered) {
  std::lock_guard panelLock(textPanelMutex());  // the panel's colours change under its writers
  Records& r = records();
  COLSCHEME& cs = r.colscheme;
  PlotCanvas& c = plotCanvas();
  const bool panel = r.textpanel.TBCOUNT > 0;
  if (choice == kBlack) {
    cs.ISCHEME = 1;
    cs.IFGCOL = COLORTAB(1);
    cs.IHICOL = COLORTAB(6);
    cs.IBKCOL = COLORTAB(2);
    c.setBkColor(COLORTAB(2));
    c.setTextColor(COLORTAB(1));
    cs.PLOTBW = false;
    recolourPlotTexts(COLORTAB(2), COLORTAB(1));
    if (remembered != 1 && panel) translatePanel(1);
  } else if (choice == kWhite) {
    cs.ISCHEME = 2;
    cs.IFGCOL = COLORTAB(2);
    cs.IHICOL = COLORTAB(3);
    cs.IBKCOL = COLORTAB(1);
    c.setBkColor(COLORTAB(1));
    c.setTextColor(COLORTAB(2));
    cs.PLOTBW = false;
    recolourPlotTexts(COLORTAB(1), COLORTAB(2));
    if (remembered != 2 && panel) translatePanel(2);
  } else if (choice == kBlackWhite) {
    cs.PLOTBW = true;
    c.setBkColor(COLORTAB(1));
    c.setTextColor(COLORTAB(2));
  }
}

void SUBSYMBOL(DialogOps& dlg, int id, int) {
  if (id != kType) return;
  enableSymbolControls(dlg, chosenType(dlg) >= 4);
}

void DLGSUB_PT_MULTI(DialogOps& dlg, int id, int) {
  const auto& names = plotTypeNames();
  PlotTypes& pt = records().plottypes;
  if (id == kSet) {
    const int k = chosenSet(dlg);
    dlg.setChar(kType, names[static_cast<std::size_t>(pt.IPLOTTYPE(k))], kDxSelected);
  } else if (id == kUseForThis) {
    const int k = chosenSet(dlg);
    pt.IPLOTTYPE(k) = chosenType(dlg);
    enableSymbolControls(dlg, anySymbolType());
  } else if (id == kUseForAll) {
    const int code = chosenType(dlg);
    for (int k = 1; k <= records().setstate.NSETS; ++k) pt.IPLOTTYPE(k) = code;
    enableSymbolControls(dlg, code >= 4);
  }
}

void SUBPT(DialogOps& dlg) {
  Records& r = records();
  PlotHooks& h = plotHooks();
  PlotTypes& pt = r.plottypes;
  const SETSTATE& st = r.setstate;
  const auto& names = plotTypeNames();
  h.GRAYMENUS();
  const int remembered = r.colscheme.ISCHEME;
  const bool multi = st.MULTISET;
  if (!dlg.init(multi ? kSeveralSets : kOneSet)) {
    h.ENABLEMENUS();
    return;
  }
  if (r.colscheme.PLOTBW)
    dlg.setLog(kBlackWhite, true);
  else if (remembered == 1)
    dlg.setLog(kBlack, true);
  else if (remembered == 2)
    dlg.setLog(kWhite, true);
  dlg.setInt(kType, kPlotTypeCount, kDxNItems);
  for (int k = 1; k <= kPlotTypeCount; ++k) dlg.setChar(kType, names[static_cast<std::size_t>(k - 1)], k);
  if (multi) {
    dlg.setInt(kSet, st.NSETS, kDxNItems);
    for (int k = 1; k <= st.NSETS; ++k) dlg.setChar(kSet, editWrite("(I3)", k), k);
    for (int id : {kSet, kUseForThis, kUseForAll}) dlg.setSub(id, DLGSUB_PT_MULTI);
    dlg.setChar(kType, names[static_cast<std::size_t>(pt.IPLOTTYPE(1))], kDxSelected);
    dlg.setChar(kSet, "  1", kDxSelected);
  } else {
    dlg.setChar(kType, names[static_cast<std::size_t>(pt.IPLOTTYPE(currentSet()))], kDxSelected);
    dlg.setSub(kType, SUBSYMBOL);
  }
  dlg.setChar(kSizeEdit, editWrite("(I4)", pt.ISYMSIZE));
  dlg.setLog(pt.EXCLOUT ? kExclude : kMark, true);
  auto symbolsInUse = [&] { return multi ? anySymbolType() : pt.IPLOTTYPE(currentSet()) >= 4; };
  enableSymbolControls(dlg, symbolsInUse());

  if (dlg.modal() != 1) {
    dlg.uninit();
    h.ENABLEMENUS();
    return;
  }
  for (int id : {kBlack, kWhite, kBlackWhite}) {
    if (dlg.getLog(id)) {
      applyColourChoice(id, remembered);
      break;
    }
  }
  if (!multi) pt.IPLOTTYPE(currentSet()) = chosenType(dlg);
  if (symbolsInUse()) {
    int size = 0;
    const ReadTarget t[] = {size};
    if (readList(dlg.getChar(kSizeEdit), t).ok() && size >= 1) pt.ISYMSIZE = size;
    pt.EXCLOUT = dlg.getLog(kExclude);
  }
  dlg.uninit();
  h.CLEAR02(2);
  h.ENABLEMENUS();
}

}  // namespace vexa
