#include "engine/genericfit.h"

#include <cstdint>
#include <span>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/sp.h"

namespace vexa {
namespace {

constexpr const char* kLetters = "abcde";

std::string valueText(double v) { return editWrite("(1P,E13.6)", v); }

// Messages of an intercepted arithmetic fault; false when there was none.
bool arithmeticFault(int ARITHERR, GenericFitUi& ui) {
  if (ARITHERR == 1)
    ui.messageBox("Aritmethic Error", "Divide by zero intercepted. Iterations terminated");
  else if (ARITHERR == 2)
    ui.messageBox("Aritmethic Error", "Sqrt negative number intercepted. Iterations terminated");
  return ARITHERR == 1 || ARITHERR == 2;
}

std::span<const double> whole(const Vector1<double>& v) { return {v.data(), v.v.size()}; }

}  // namespace

const GenericFunction* genericFunction(int model) {
  for (const auto& f : kGenericFunctions)
    if (f.model == model) return &f;
  return nullptr;
}

void CB_NSPF(Records& r, GenericFitWork& work, NspfDialogState& state, GenericFitUi& ui, int id) {
  if (id == kNspfClear) {
    ui.clearPlot();
    return;
  }
  if (id == kNspfIterate1) work.steps = 1;
  if (id == kNspfIterate5) work.steps = 5;
  if (id == kNspfIterate25) work.steps = 25;

  // Everything is read before anything is stored: an unreadable box changes nothing.
  std::array<double, 5> par{};
  for (int k = 0; k < 5; ++k) {
    if (!readList(state.values[static_cast<std::size_t>(k)], par[static_cast<std::size_t>(k)]).ok()) {
      ui.messageBox("Read Error!", std::string("Read error parameter ") + kLetters[k] +
                                       ": Empty or contains illegal characters");
      return;
    }
  }
  double flamda = 0.0;
  if (!readList(state.control, flamda).ok()) {
    ui.messageBox("Read Error!", "Read error control parameter: Empty or contains illegal characters");
    return;
  }

  FITCONTROL& fc = r.fitcontrol;
  auto& FIX = r.fixsep.FIX;
  const int model = r.fitstate.IMODEL;
  for (int k = 1; k <= 5; ++k) {
    fc.NSPFPAR(k) = par[static_cast<std::size_t>(k - 1)];
    FIX(k) = state.fixed[static_cast<std::size_t>(k - 1)] ? 0.0 : 1.0;
    fc.NSPFFREE(k) = static_cast<int>(FIX(k));
    fc.NSPFUSE(k) = !(fc.NSPFPAR(k) == 0.0 && fc.NSPFFREE(k) == 0);
  }
  work.FLAMDA = flamda;
  // c acts only with b, and e only with d, in these three types.
  if (model == -4 || model == -6 || model == -9) {
    for (const auto& [partner, k] : {std::pair{2, 3}, std::pair{4, 5}}) {
      if (fc.NSPFUSE(partner)) continue;
      fc.NSPFPAR(k) = 0.0;
      FIX(k) = 0.0;
      fc.NSPFFREE(k) = 0;
      fc.NSPFUSE(k) = false;
      state.fixed[static_cast<std::size_t>(k - 1)] = true;
    }
  }
  fc.NSPFNFREE = 0;
  for (int k = 1; k <= 5; ++k) fc.NSPFNFREE += fc.NSPFUSE(k) ? 1 : 0;

  if (id == kNspfPlot) {
    ui.drawFunction(model);
    return;
  }
  const int i1 = r.fitstate.IFIRST, i2 = r.fitstate.ILAST;
  if (i2 - i1 + 1 < fc.NSPFNFREE) {
    ui.messageBox("Too Few Data", "Number of parameters is larger than number of data points !");
    return;
  }
  const DATASET& d = r.dataset;
  if (i1 < 1 || i2 > d.XDATA.size() || i2 > d.IDATA.size() || i2 > d.WDATA.size()) {
    ui.messageBox("Too Few Data", "Number of parameters is larger than number of data points !");
    return;
  }
  const FitData data{whole(d.XDATA), whole(d.IDATA), whole(d.WDATA)};
  const std::span<double> A(fc.NSPFPAR.data(), 5);
  int ARITHERR = 0;
  work.CHISQR = FCHISQ(data, i1, i2, 5, std::span<const double>(A), model, ARITHERR);
  if (arithmeticFault(ARITHERR, ui)) return;

  for (int step = 1; step <= work.steps; ++step) {
    CURFIT(data, i1, i2, 5, A, std::span<double>(work.SIGMAA), work.FLAMDA, work.CHISQR, model, work.IERR,
           ARITHERR, work.curfit);
    if (arithmeticFault(ARITHERR, ui)) return;
    if (work.IERR != 0 && work.IERR != -1) {
      if (work.IERR == -2) {
        ui.messageBox("Serious Error", "Singular matrix - impossible fit. Please check start values");
        r.peaktab.PKRESULTS = false;
      }
      return;
    }
    if (step < work.steps && work.FLAMDA > 1.0) {
      work.FLAMDA = sp(0.01f);
      break;
    }
  }

  r.peaktab.PKRESULTS = true;
  state.results[0] = editWrite("('XI2 =',1P,E10.4)", work.CHISQR);
  for (int k = 1; k <= 5; ++k) {
    state.results[static_cast<std::size_t>(k)] =
        fc.NSPFUSE(k) ? editWrite("(A,1P,E13.6,' +- ',E8.2)", std::string(1, kLetters[k - 1]) + " = ",
                                  fc.NSPFPAR(k), work.SIGMAA[static_cast<std::size_t>(k - 1)])
                      : std::string(10, ' ');
    state.values[static_cast<std::size_t>(k - 1)] = valueText(fc.NSPFPAR(k));
  }
  state.control = editWrite("(1P,E8.2)", work.FLAMDA);
  if (work.IERR == -1) {
    ui.messageBox("Warning", "Chi-2 increased during 10 internal iterations. Best parameters restored");
    state.control = kNspfStartControl;
  }
}

void NONSPECFUNC(Records& r, GenericFitWork& work, GenericFitUi& ui) {
  ui.grayMenus();
  const bool small = r.winmetrics.SMALLFONT != 0;
  const GenericFunction* current = genericFunction(r.fitstate.IMODEL);
  const auto radio = ui.selectFunction(small ? kSelectGenericSmall : kSelectGeneric,
                                       current ? current->radio : kGenericFunctions[0].radio);
  const GenericFunction* chosen = nullptr;
  if (radio)
    for (const auto& f : kGenericFunctions)
      if (f.radio == *radio) chosen = &f;
  if (!chosen) {
    ui.enableMenus();
    return;
  }

  FITCONTROL& fc = r.fitcontrol;
  NspfDialogState state;
  if (chosen->model == r.fitstate.IMODEL) {
    for (int k = 1; k <= 5; ++k) {
      state.values[static_cast<std::size_t>(k - 1)] = valueText(fc.NSPFPAR(k));
      state.fixed[static_cast<std::size_t>(k - 1)] = fc.NSPFFREE(k) == 0;
    }
  } else {
    for (int k = 1; k <= 5; ++k) {
      r.fixsep.FIX(k) = 1.0;
      fc.NSPFFREE(k) = 1;
    }
  }
  state.control = kNspfStartControl;

  ui.RESET2();
  r.fitstate.IMODEL = chosen->model;
  fc.NSPFNTERMS = 5;
  ui.startValuesDialog(small ? kStartValuesSmall : kStartValues, *chosen, state,
                       [&](int id) { CB_NSPF(r, work, state, ui, id); });
  ui.enableMenus();
}

}  // namespace vexa
