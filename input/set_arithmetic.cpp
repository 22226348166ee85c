#include "input/set_arithmetic.h"

#include <cmath>
#include <cstdint>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "input/input_dialogs.h"
#include "input/set_store.h"

namespace vexa {

namespace {

constexpr int kSmallTemplate = 902, kWideTemplate = 903;
constexpr int kSetA = 1220, kOperator = 1221, kSetB = 1222, kWarning1 = 1223, kWarning2 = 1224;
constexpr int kOffsetTemplate = 904;
constexpr int kNone = 1230, kFull = 1231, kOther = 1232;
constexpr int kTest = 1, kExit = 1233;
constexpr int kRed = 255;
constexpr const char* kOperators[] = {" +", " -", " x", " /"};

// 1/variance; a zero first-order variance takes the second-order one.
double weightOf(double variance, double wa, double wb) {
  if (variance == 0.0) variance = 1.0 / (wa * wb);
  return 1.0 / variance;
}

}  // namespace

PointValue combine(PointValue a, PointValue b, SetOperator op) {
  const double wa = a.W, wb = b.W;
  switch (op) {
    case SetOperator::Plus: return {a.I + b.I, 1.0 / (1.0 / wa + 1.0 / wb)};
    case SetOperator::Minus: return {a.I - b.I, 1.0 / (1.0 / wa + 1.0 / wb)};
    case SetOperator::Times:
      return {a.I * b.I, weightOf(b.I * b.I / wa + a.I * a.I / wb, wa, wb)};
    case SetOperator::Divide: {
      // A vanishing divisor is replaced, in the value and in its weight alike.
      const double d = std::fabs(b.I) >= sp(1.0e-10f) ? b.I : sp(1.0e-6f);
      return {a.I / d, weightOf(1.0 / (wa * d * d) + a.I * a.I / (wb * d * d * d * d), wa, wb)};
    }
  }
  return a;
}

ArithmeticDialog arithmeticDialog() {
  return [](int NSETS) -> std::optional<ArithmeticChoice> {
    for (;;) {
      DialogRecord dlg(NSETS <= 8 ? kSmallTemplate : kWideTemplate);
      std::vector<std::string> sets;
      for (int k = 1; k <= NSETS; ++k) sets.push_back(editWrite("I3", std::int64_t{k}));
      dlg.setItems(kSetA, sets);
      dlg.setItems(kSetB, sets);
      dlg.setItems(kOperator, {kOperators[0], kOperators[1], kOperators[2], kOperators[3]});
      DLGSETINT(*dlg, kWarning1, kRed, DX_TEXTCOLOR);
      DLGSETINT(*dlg, kWarning2, kRed, DX_TEXTCOLOR);
      if (dlg.modal() != 1) return std::nullopt;
      // The first selected item of each list, 0 when none is.
      auto chosen = [&dlg](int id) {
        int item = 0;
        DLGGETINT(*dlg, id, item, 1);
        return item;
      };
      ArithmeticChoice c;
      c.A = chosen(kSetA);
      c.B = chosen(kSetB);
      const int opIndex = chosen(kOperator) - 1;
      if (c.A < 1 || c.A > NSETS || c.B < 1 || c.B > NSETS || opIndex < 0 || opIndex > 3) continue;
      c.op = static_cast<SetOperator>(opIndex);
      return c;
    }
  };
}

void setArithmetic(Records& r, const ArithmeticDialog& dialog, const SetCommandHooks& h) {
  SETSTATE& st = r.setstate;
  if (!(st.MULTISET || st.ONLYACTIVE) || !r.setdata.SETI.allocated()) return;
  const std::optional<ArithmeticChoice> c = dialog(st.NSETS);
  if (!c) return;
  if (r.smoothing.SMOOTHED) {
    r.cmdword.ICMD = 74;
    h.ZORAPP(4);
  }
  SETDATA& sd = r.setdata;
  const int n = r.dataset.NDATA;
  for (int i = 1; i <= n; ++i) {
    const PointValue v = combine({sd.SETI(c->A, i), sd.SETW(c->A, i)}, {sd.SETI(c->B, i), sd.SETW(c->B, i)}, c->op);
    sd.SETI(c->A, i) = v.I;
    sd.SETW(c->A, i) = v.W;
  }
  st.MULTISET = false;
  st.ONLYACTIVE = true;
  loadSet(r, c->A);
  PLOTSCALE& ps = r.plotscale;
  ps.RCH1 = sd.SETFIRST(c->A);
  ps.RCH2 = sd.SETLAST(c->A);
  ps.YMAXREQ = 0.0;
  ps.YMINREQ = -9.0;
  r.peaktab.BCGCONST = kBcgUnset;
  r.plotcontrol.KEEPFIT = 0;
  h.ZORLIM();
  writeActiveSetLine(r);
}

OffsetShown offsetShown(double SETOFFSET) {
  const double tol = sp(1.0e-6f);
  OffsetShown s;
  if (std::fabs(SETOFFSET) <= tol)
    s.none = true;
  else if (std::fabs(SETOFFSET - 1.0) <= tol)
    s.full = true;
  else
    s.text = editWrite("F6.4", SETOFFSET);
  return s;
}

std::optional<double> offsetValue(const OffsetShown& state) {
  if (state.none) return 0.0;
  if (state.full) return 1.0;
  double v = 0.0;
  if (!readList(state.text, v).ok()) return std::nullopt;
  return std::min(std::fabs(v), 1.0);
}

void CB_OFFSET(DLGREC& dlg, int id, int) {
  bool on = false;
  switch (id) {
    case kNone:
      DLGGETLOG(dlg, kNone, on);
      if (on) {
        DLGSETLOG(dlg, kFull, false);
        DLGSETCHAR(dlg, kOther, "   ");
      }
      break;
    case kFull:
      DLGGETLOG(dlg, kFull, on);
      if (on) {
        DLGSETLOG(dlg, kNone, false);
        DLGSETCHAR(dlg, kOther, "    ");
      }
      break;
    case kOther:
      DLGSETLOG(dlg, kNone, false);
      DLGSETLOG(dlg, kFull, false);
      break;
    default: break;
  }
}

OffsetDialog offsetDialog() {
  return [](const OffsetShown& shown) {
    DialogRecord dlg(kOffsetTemplate);
    dlg.setCheck(kNone, shown.none);
    dlg.setCheck(kFull, shown.full);
    dlg.setText(kOther, shown.text);
    for (int id : {kNone, kFull, kOther}) DLGSETSUB(*dlg, id, DlgCallback(CB_OFFSET));
    OffsetAnswer a;
    a.button = dlg.modal();
    a.state.none = dlg.checked(kNone);
    a.state.full = dlg.checked(kFull);
    a.state.text = dlg.text(kOther);
    return a;
  };
}

void setOffset(Records& r, const OffsetDialog& dialog, const SetCommandHooks& h) {
  if (!(r.setstate.MULTISET || r.setstate.ONLYACTIVE)) return;
  OffsetShown shown = offsetShown(r.setstate.SETOFFSET);
  for (;;) {
    const OffsetAnswer a = dialog(shown);
    if (a.button != kTest && a.button != kExit) return;
    const std::optional<double> v = offsetValue(a.state);
    if (!v) {
      shown = a.state;  // again, nothing changed
      continue;
    }
    r.setstate.SETOFFSET = *v;
    h.ZORHIS();
    if (a.button == kExit) return;
    shown = offsetShown(r.setstate.SETOFFSET);
  }
}

}  // namespace vexa
