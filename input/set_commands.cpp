#include "input/set_commands.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "dialogs/dialog_layer.h"
#include "input/input_dialogs.h"
#include "input/set_store.h"
#include "platform/textgrid.h"
#include "plot/colors.h"

namespace vexa {

namespace {

constexpr int kUnit = 0;
constexpr int kShiftTemplate = 901;
constexpr int kWarning = 1200;
constexpr int kRed = 255;

int foreground(const Records& r) { return r.colscheme.PLOTBW ? COLORTAB(2) : r.colscheme.IFGCOL; }

void writeAt(int row, int col, const std::string& text, int colour) {
  setTextPosition(kUnit, row, col);
  setTextColor(kUnit, static_cast<ColorRef>(colour));
  outText(kUnit, text);
}

std::string stripped(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  return b == std::string::npos ? std::string() : s.substr(b);
}

// The shown channel range of the active set, under the plot.
void writeLimitTexts(const Records& r) {
  const WINMETRICS& w = r.winmetrics;
  const int row = w.IROWS - 3, fg = foreground(r);
  const std::string blanks(10, ' ');
  writeAt(row, 30, blanks, fg);
  writeAt(row, 30, stripped(editWrite("I6", std::int64_t{r.plotscale.IPLOT1})), fg);
  const std::string last = stripped(editWrite("I6", std::int64_t{r.plotscale.IPLOT2}));
  writeAt(row, w.ICOLS - 11, blanks, fg);
  writeAt(row, w.ICOLS - 2 - static_cast<int>(last.size()) + 1, last, fg);
}

void zorlimKeepingFit(Records& r, const SetCommandHooks& h) {
  r.plotcontrol.KEEPFIT = 1;
  h.ZORLIM();
  r.plotcontrol.KEEPFIT = 0;
}

// Loads set k; a set with X values of its own starts a fit state of its own.
void activate(Records& r, int k, const SetCommandHooks& h) {
  loadSet(r, k);
  if (!r.setstate.SAMEX) h.RESET();
}

void carryOut(Records& r, int ISETSEL, const SetCommandHooks& h) {
  SETSTATE& st = r.setstate;
  const SETDATA& sd = r.setdata;
  PLOTSCALE& ps = r.plotscale;
  const int k = std::abs(ISETSEL);
  if (k < 1 || k > st.NSETS || !sd.SETNPTS.size()) return;
  if (ISETSEL > 0) {
    activate(r, k, h);
    const int first = sd.SETFIRST(k), last = sd.SETLAST(k);
    if (st.ONLYACTIVE) {
      st.MULTISET = true;
      st.ONLYACTIVE = false;
      ps.RCH1 = first;
      ps.RCH2 = last;
      ps.YMAXREQ = 0.0;
      zorlimKeepingFit(r, h);
    } else if (!st.SAMEX) {
      if (first >= 0 && last >= 0) {
        ps.IPLOT1 = first;
        ps.IPLOT2 = last;
        if (r.publayout.IPUBSCREEN != 1) writeLimitTexts(r);
      } else {
        ps.RCH1 = 1;
        ps.RCH2 = r.dataset.NDATA;
        r.xundostack.NXUNDO = 0;
        ps.YMAXREQ = 0.0;
        zorlimKeepingFit(r, h);
      }
    }
  } else {
    st.MULTISET = false;
    st.ONLYACTIVE = true;
    activate(r, k, h);
    ps.RCH1 = sd.SETFIRST(k);
    ps.RCH2 = sd.SETLAST(k);
    if (ps.RCH1 < 0 || ps.RCH2 < 0) {
      ps.RCH1 = 1;
      ps.RCH2 = r.dataset.NDATA;
      r.xundostack.NXUNDO = 0;
    }
    ps.YMAXREQ = 0.0;
    zorlimKeepingFit(r, h);
  }
  writeActiveSetLine(r);
}

int withSign(int k, int ISETSEL) { return ISETSEL < 0 ? -k : k; }

void unsmooth(Records& r, int command, const SetCommandHooks& h) {
  r.cmdword.ICMD = command;
  h.ZORAPP(4);
}

}  // namespace

void writeActiveSetLine(const Records& r) {
  if (r.publayout.IPUBSCREEN == 1) return;
  const SETSTATE& st = r.setstate;
  const WINMETRICS& w = r.winmetrics;
  const int row = w.IROWS - 3;
  const int col = w.ICOLS - (w.ICOLS - 28) / 4 - 7;
  const int fg = foreground(r);
  int colour = fg;
  if (!r.colscheme.PLOTBW && (st.MULTISET || st.ONLYACTIVE)) colour = setColour(st.IACTSET).value_or(fg);
  writeAt(row, col, std::string(10, ' '), fg);
  writeAt(row, col, editWrite("(' Active Set:',I3)", std::int64_t{st.IACTSET}), colour);
  setTextColor(kUnit, static_cast<ColorRef>(fg));
}

void setCommand(Records& r, int code, int& ISETSEL, const SetCommandHooks& h) {
  SETSTATE& st = r.setstate;
  const PLOTSCALE& ps = r.plotscale;
  switch (code) {
    case 25:
      if (r.smoothing.SMOOTHED && (st.MULTISET || st.ONLYACTIVE)) unsmooth(r, 74, h);
      break;
    case 26: ISETSEL = static_cast<int>(std::trunc(ps.RCH1 * ps.RCH2)); break;
    case 27:
      st.IACTSET = st.IACTSET >= st.NSETS ? 1 : st.IACTSET + 1;
      ISETSEL = withSign(st.IACTSET, ISETSEL);
      break;
    case 28:
      st.IACTSET = st.IACTSET - 1 <= 0 ? st.NSETS : st.IACTSET - 1;
      ISETSEL = withSign(st.IACTSET, ISETSEL);
      break;
    case 29: carryOut(r, ISETSEL, h); break;
    case 49:
      h.ZORHIS();
      ISETSEL = static_cast<int>(std::trunc(ps.RCH1 * ps.RCH2));
      break;
    default: break;
  }
}

void shiftSetIndex(Records& r, const ShiftDialog& dialog, const SetCommandHooks& h) {
  SETSTATE& st = r.setstate;
  if (!st.MULTISET || st.NSETS > 4 || !r.setdata.SETI.allocated()) return;
  const int n = r.dataset.NDATA;
  std::array<int, 4> ISHIFT{};
  for (;;) {
    std::array<std::string, 4> typed{"0", "0", "0", "0"};
    if (!dialog(st.NSETS, typed)) return;
    bool ok = true;
    for (int k = 0; k < st.NSETS && ok; ++k) {
      int v = 0;
      // A shift past the set's end would address points it does not have.
      ok = readList(typed[static_cast<std::size_t>(k)], v).ok() && std::abs(v) <= n;
      ISHIFT[static_cast<std::size_t>(k)] = v;
    }
    if (ok) break;
  }
  if (r.smoothing.SMOOTHED) unsmooth(r, -74, h);
  SETDATA& sd = r.setdata;
  DATASET& d = r.dataset;
  for (int k = 1; k <= st.NSETS; ++k) {
    const int s = ISHIFT[static_cast<std::size_t>(k - 1)];
    if (s > 0) {
      for (int i = n; i >= s + 1; --i) {
        sd.SETI(k, i) = sd.SETI(k, i - s);
        sd.SETW(k, i) = sd.SETW(k, i - s);
      }
      for (int i = 1; i <= s; ++i) sd.SETI(k, i) = 0.0;
    } else if (s < 0) {
      const int m = -s;
      for (int i = 1; i <= n - m; ++i) {
        sd.SETI(k, i) = sd.SETI(k, i + m);
        sd.SETW(k, i) = sd.SETW(k, i + m);
      }
      for (int i = n - m + 1; i <= n; ++i) sd.SETI(k, i) = 0.0;
    }
    if (ISHIFT[static_cast<std::size_t>(st.IACTSET - 1)] != 0)
      for (int i = 1; i <= n; ++i) {
        d.IDATA(i) = sd.SETI(st.IACTSET, i);
        d.WDATA(i) = sd.SETW(st.IACTSET, i);
      }
  }
  st.ONLYACTIVE = false;
  h.ZORLIM();
}

ShiftDialog shiftDialog() {
  return [](int NSETS, std::array<std::string, 4>& typed) {
    DialogRecord dlg(kShiftTemplate);
    DLGSETINT(*dlg, kWarning, kRed, DX_TEXTCOLOR);
    for (int k = 1; k <= 4; ++k) {
      dlg.setText(1210 + k, "0");
      dlg.setEnabled(1200 + k, k <= NSETS);
      dlg.setEnabled(1210 + k, k <= NSETS);
    }
    if (dlg.modal() != 1) return false;
    for (int k = 1; k <= 4; ++k) typed[static_cast<std::size_t>(k - 1)] = dlg.text(1210 + k);
    return true;
  };
}

}  // namespace vexa
