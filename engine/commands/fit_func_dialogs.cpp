#include "engine/commands/fit_func_dialogs.h"

#include "dialogs/dialog_layer.h"
#include "engine/polydatafit.h"

namespace vexa {
namespace {

std::string trimmedRight(std::string s) {
  const auto last = s.find_last_not_of(' ');
  s.erase(last == std::string::npos ? 0 : last + 1);
  return s;
}

std::string textOf(DLGREC& dlg, int id) {
  std::string s;
  DLGGETCHAR(dlg, id, s);
  return trimmedRight(std::move(s));
}

bool checked(DLGREC& dlg, int id) {
  bool on = false;
  DLGGETLOG(dlg, id, on);
  return on;
}

constexpr int kOk = 1;

}  // namespace

void runPolyFitDialog(const std::string& degreeText, int degree,
                      const std::function<void(std::string_view, bool)>& fit,
                      const std::function<void()>& clear) {
  DLGREC dlg;
  if (!DLGINIT(kPolyFitDialog, dlg)) return;
  DlgScope scope(dlg);
  DLGSETCHAR(dlg, kPolyFitDegreeEdit, degreeText);
  DLGSETINT(dlg, kPolyFitDegreeSpin, 1, DX_RANGEMIN);
  DLGSETINT(dlg, kPolyFitDegreeSpin, 20, DX_RANGEMAX);
  DLGSETINT(dlg, kPolyFitDegreeSpin, degree, DX_POSITION);
  DLGSETLOG(dlg, kPolyFitWholeBox, false);
  // Bound callbacks keep "Fit" from ending the dialog.
  DLGSETSUB(dlg, kPolyFitButtonFit, DlgCallback([&](DLGREC& d, int, int) {
              fit(textOf(d, kPolyFitDegreeEdit).substr(0, 20), checked(d, kPolyFitWholeBox));
            }));
  DLGSETSUB(dlg, kPolyFitButtonClear, DlgCallback([&](DLGREC&, int, int) { clear(); }));
  DLGMODAL(dlg);
}

std::optional<bool> runNoPeakFileDialog() {
  DLGREC dlg;
  if (!DLGINIT(kNoPeakFileDialog, dlg)) return std::nullopt;
  DlgScope scope(dlg);
  DLGSETLOG(dlg, kNoPeakFileRemainOpen, true);
  if (DLGMODAL(dlg) != kOk) return std::nullopt;
  return checked(dlg, kNoPeakFileRemainOpen);
}

bool runCalibrationDialog(CalDialogState& state,
                          const std::function<std::optional<CalFitTexts>(int id)>& degree) {
  DLGREC dlg;
  if (!DLGINIT(kCalDialog, dlg)) return false;
  DlgScope scope(dlg);
  auto showResults = [&](DLGREC& d) {
    DLGSETCHAR(d, kCalChi2Text, state.results.chi2);
    DLGSETCHAR(d, kCalAText, state.results.a);
    DLGSETCHAR(d, kCalBText, state.results.b);
    DLGSETCHAR(d, kCalCText, state.results.c);
    DLGSETCHAR(d, kCalDText, state.results.d);
    DLGSETLOG(d, kCalUseBox, state.fitted, DX_ENABLED);
    DLGSETLOG(d, kCalWriteBox, state.fitted, DX_ENABLED);
  };
  DLGSETCHAR(dlg, kCalCountText, state.countText);
  DLGSETLOG(dlg, kCalButton2, state.enable2, DX_ENABLED);
  DLGSETLOG(dlg, kCalButton3, state.enable3, DX_ENABLED);
  DLGSETLOG(dlg, kCalUseBox, state.useChecked);
  DLGSETLOG(dlg, kCalWriteBox, state.writeChecked);
  showResults(dlg);
  for (int id : {kCalButton1, kCalButton2, kCalButton3}) {
    DLGSETSUB(dlg, id, DlgCallback([&](DLGREC& d, int pressed, int) {
                if (auto texts = degree(pressed)) {
                  state.results = *texts;
                  state.fitted = true;
                  showResults(d);
                }
              }));
  }
  if (DLGMODAL(dlg) != kOk) return false;
  state.useChecked = state.fitted && checked(dlg, kCalUseBox);
  state.writeChecked = state.fitted && checked(dlg, kCalWriteBox);
  return true;
}

std::optional<int> runSelectGenericDialog(int templateId, int radio) {
  DLGREC dlg;
  if (!DLGINIT(templateId, dlg)) return std::nullopt;
  DlgScope scope(dlg);
  // Selecting one button of the group clears the others.
  DLGSETLOG(dlg, radio, true);
  if (DLGMODAL(dlg) != kOk) return std::nullopt;
  for (const auto& f : kGenericFunctions)
    if (checked(dlg, f.radio)) return f.radio;
  return std::nullopt;
}

void runStartValuesDialog(int templateId, const GenericFunction& fn, NspfDialogState& state,
                          const std::function<void(int id)>& button) {
  DLGREC dlg;
  if (!DLGINIT(templateId, dlg)) return;
  DlgScope scope(dlg);
  auto show = [&](DLGREC& d) {
    for (std::size_t k = 0; k < 5; ++k) {
      DLGSETCHAR(d, kNspfValueEdits[k], state.values[k]);
      DLGSETLOG(d, kNspfFixBoxes[k], state.fixed[k]);
    }
    DLGSETCHAR(d, kNspfControlEdit, state.control);
    for (std::size_t k = 0; k < 6; ++k) DLGSETCHAR(d, kNspfResultTexts[k], state.results[k]);
  };
  DLGSETCHAR(dlg, kNspfPicture, fn.formula);
  show(dlg);
  for (int id : {kNspfIterate1, kNspfIterate5, kNspfIterate25, kNspfPlot, kNspfClear}) {
    DLGSETSUB(dlg, id, DlgCallback([&](DLGREC& d, int pressed, int) {
                for (std::size_t k = 0; k < 5; ++k) {
                  state.values[k] = textOf(d, kNspfValueEdits[k]);
                  state.fixed[k] = checked(d, kNspfFixBoxes[k]);
                }
                state.control = textOf(d, kNspfControlEdit);
                button(pressed);
                show(d);
              }));
  }
  DLGMODAL(dlg);
}

}  // namespace vexa
