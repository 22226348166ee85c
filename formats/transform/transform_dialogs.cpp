#include "formats/transform/transform_dialogs.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/free_read.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "formats/formats_ui.h"
#include "formats/transform/intensity_transform.h"
#include "formats/transform/x_transform.h"

namespace vexa {

namespace {

constexpr int kFinished = 1;
constexpr int kSubtract = 1341;
constexpr int kSubtractA = 1327;
constexpr int kMultiply = 1342;
constexpr int kMultiplyA = 1326;
constexpr int kPower = 1432;
constexpr int kPowerA = 1433;
constexpr int kFunctions = 1437;
constexpr int kNote = 1340;
constexpr int kCount = 1517;
constexpr int kInvert = 1455;
constexpr int kTimesX = 1510;
constexpr int kPoisson = 1331;
constexpr int kPropagate = 1183;
constexpr int kTransformY = 1488;
constexpr int kCalibrated = 1429;
constexpr int kTransformX = 1516;
constexpr int kRed = 255;  // COLORREF

// The state of one open dialog.
struct TransformState {
  double ADEFAULT = 0.0;
  bool AEDITED = false;
  int NTRANSF = 0;
};

// What CB_ITRANSF does when a box became ticked or, for an a box, its text changed.
struct ChoiceRule {
  int id;
  int ticks;  // 0: none
  std::array<int, 5> clears;  // 0: no further
};

constexpr ChoiceRule kChoiceRules[] = {
    {kSubtract, 0, {kCalibrated, kMultiply, kPower, kInvert, kTimesX}},
    {kMultiply, 0, {kCalibrated, kSubtract, kPower, kInvert, kTimesX}},
    {kPower, 0, {kCalibrated, kSubtract, kMultiply, kInvert, kTimesX}},
    {kInvert, 0, {kSubtract, kMultiply, kPower, kTimesX, 0}},
    {kTimesX, 0, {kSubtract, kMultiply, kPower, kInvert, 0}},
    {kCalibrated, 0, {kSubtract, kMultiply, kPower, 0, 0}},
    {kSubtractA, kSubtract, {kCalibrated, kMultiply, kPower, kInvert, kTimesX}},
    {kMultiplyA, kMultiply, {kCalibrated, kSubtract, kPower, kInvert, kTimesX}},
    {kPowerA, kPower, {kCalibrated, kSubtract, kMultiply, kInvert, kTimesX}},
};

constexpr int kEveryBox[] = {kCalibrated, kSubtract, kMultiply, kPower, kInvert, kTimesX};

bool severalSets() {
  const SETSTATE& st = records().setstate;
  return st.MULTISET || st.ONLYACTIVE;
}

// N: the active set's points with several sets loaded, else NDATA (never past the arrays).
int pointCount() {
  const Records& r = records();
  const int n = severalSets() ? r.setdata.SETNPTS(r.setstate.IACTSET) : r.dataset.NDATA;
  return std::clamp(n, 0, r.dataset.XDATA.size());
}

std::span<double> points(Vector1<double>& v, int n) { return {v.data(), static_cast<std::size_t>(n)}; }

void toSetRow(Matrix1<double>& rows, std::span<const double> v) {
  const int set = records().setstate.IACTSET;
  for (std::size_t k = 0; k < v.size(); ++k) rows(set, static_cast<int>(k) + 1) = v[k];
}

// Points 1..n of the working intensities as they are once a smoothing has ended: the values
// every press transforms.
std::vector<double> unsmoothedIntensities(int n, const TransformServices& services) {
  Vector1<double>& I = records().dataset.IDATA;
  std::vector<double> v(I.v.begin(), I.v.begin() + n);
  if (records().smoothing.SMOOTHED && services.UNSMOOTHED) services.UNSMOOTHED(v);
  return v;
}

// The first applied press ends a smoothing, so that no press mixes smoothed values in and no
// later restore pairs old intensities with transformed or re-sorted points.
void endSmoothing(const TransformServices& services) {
  if (records().smoothing.SMOOTHED) services.ZORAPP4(-74);
}

void show(std::string_view caption, std::string_view text) { formatsUi().message(caption, text); }

bool ticked(DLGREC& dlg, int id) {
  bool on = false;
  DLGGETLOG(dlg, id, on);
  return on;
}

void CB_ITRANSF(DLGREC& dlg, int ID, int /*CBTYPE*/, TransformState& state) {
  if (ID == kFunctions) {
    std::string selected;
    DLGGETCHAR(dlg, kFunctions, selected, DX_SELECTED);
    selected.resize(20, ' ');
    if (selected == dlgPad(" None").substr(0, 20)) return;
    for (int id : kEveryBox) DLGSETLOG(dlg, id, false);
    return;
  }
  for (const ChoiceRule& rule : kChoiceRules) {
    if (rule.id != ID) continue;
    if (rule.ticks == 0 && !ticked(dlg, ID)) return;  // cleared by hand: nothing else
    if (rule.ticks != 0) DLGSETLOG(dlg, rule.ticks, true);
    for (int id : rule.clears)
      if (id != 0) DLGSETLOG(dlg, id, false);
    DLGSETCHAR(dlg, kFunctions, functionEntry(1), DX_SELECTED);
    if (ID == kSubtractA) state.AEDITED = true;
    return;
  }
}

int chosenFunction(DLGREC& dlg) {
  std::string selected;
  DLGGETCHAR(dlg, kFunctions, selected, DX_SELECTED);
  return functionNumber(selected);
}

// The first ticked box of `order`.
std::optional<Operation> firstTicked(DLGREC& dlg, std::span<const std::pair<int, Operation>> order) {
  for (const auto& [id, op] : order)
    if (ticked(dlg, id)) return op;
  return std::nullopt;
}

std::optional<double> readA(DLGREC& dlg, int id) {
  std::string text;
  DLGGETCHAR(dlg, id, text);
  double a = 0.0;
  const ReadTarget target[] = {a};
  const ReadResult r = readList(text, target);
  if (!r.ok() || r.count < 1 || !std::isfinite(a)) {
    show("Read Error", "Edit box empty or contains illegal characters");
    return std::nullopt;
  }
  return a;
}

// The a of the chosen operation; nullopt after the read error.
std::optional<double> valueA(DLGREC& dlg, Operation op, const TransformState& state) {
  switch (op) {
    case Operation::Subtract: return state.AEDITED ? readA(dlg, kSubtractA) : state.ADEFAULT;
    case Operation::Multiply: return readA(dlg, kMultiplyA);
    case Operation::Power: return readA(dlg, kPowerA);
    default: return 0.0;
  }
}

// The operation of a press with its a: the function chosen, else the first ticked box;
// nullopt after a message.
std::optional<std::pair<Operation, double>> pressedOperation(DLGREC& dlg, int function,
                                                             std::span<const std::pair<int, Operation>> order,
                                                             const TransformState& state) {
  if (function != 1) {
    // Functions up to the arc tangent may leave the plot's range: an automatic Y minimum.
    if (function <= 7) records().plotscale.YMINREQ = -9;
    return std::pair{functionOperation(function), 0.0};
  }
  const auto op = firstTicked(dlg, order);
  if (!op) {
    show("Error", "No transformation selected !");
    return std::nullopt;
  }
  const auto a = valueA(dlg, *op, state);
  if (!a) return std::nullopt;
  return std::pair{*op, *a};
}

void bookkeeping(DLGREC& dlg, TransformState& state, std::span<const double> values) {
  state.ADEFAULT = minimumOf(values);
  DLGSETCHAR(dlg, kSubtractA, aText(state.ADEFAULT));
  state.AEDITED = false;
  ++state.NTRANSF;
  DLGSETCHAR(dlg, kCount, countText(state.NTRANSF));
}

void DO_ITRANS(DLGREC& dlg, int ID, int /*CBTYPE*/, TransformState& state, const TransformServices& services) {
  if (ID != kTransformY) return;
  Records& r = records();
  const Uncertainties mode = ticked(dlg, kPoisson)     ? Uncertainties::Poisson
                             : ticked(dlg, kPropagate) ? Uncertainties::Propagate
                                                       : Uncertainties::Keep;
  const int function = chosenFunction(dlg);
  if (mode == Uncertainties::Poisson && function >= 2 && function <= 7 &&
      formatsUi().message("Inappropriate combination",
                          "Poisson distributed errors are not appropriate with the selected function! Continue?",
                          FormatsUi::Buttons::YesNo) != FormatsUi::Button::Yes)
    return;
  static constexpr std::pair<int, Operation> kOrder[] = {{kTimesX, Operation::TimesX},
                                                         {kInvert, Operation::Invert},
                                                         {kSubtract, Operation::Subtract},
                                                         {kMultiply, Operation::Multiply},
                                                         {kPower, Operation::Power}};
  const auto op = pressedOperation(dlg, function, kOrder, state);
  if (!op) return;
  const int n = pointCount();
  DATASET& d = r.dataset;
  std::vector<double> I = unsmoothedIntensities(n, services);
  const auto out = transformIntensities({op->first, mode, op->second, r.plotscale.YHIGH}, points(d.XDATA, n), I,
                                        points(d.WDATA, n));
  if (const auto* refusal = std::get_if<Refusal>(&out)) {
    show(refusal->caption, refusal->text);
    return;
  }
  endSmoothing(services);
  const auto& t = std::get<IntensitiesTransformed>(out);
  std::ranges::copy(t.I, d.IDATA.data());
  std::ranges::copy(t.W, d.WDATA.data());
  if (severalSets()) {
    toSetRow(r.setdata.SETI, t.I);
    toSetRow(r.setdata.SETW, t.W);
  }
  bookkeeping(dlg, state, t.I);
}

void DO_XTRANS(DLGREC& dlg, int ID, int /*CBTYPE*/, TransformState& state, const TransformServices& services) {
  if (ID != kTransformX) return;
  Records& r = records();
  static constexpr std::pair<int, Operation> kOrder[] = {{kCalibrated, Operation::Calibrated},
                                                         {kSubtract, Operation::Subtract},
                                                         {kMultiply, Operation::Multiply},
                                                         {kPower, Operation::Power}};
  const auto op = pressedOperation(dlg, chosenFunction(dlg), kOrder, state);
  if (!op) return;
  const int n = pointCount();
  DATASET& d = r.dataset;
  PEAKTAB& pt = r.peaktab;
  XRequest request;
  request.op = op->first;
  request.a = op->second;
  request.XHIGH = r.plotscale.XHIGH;
  request.ZORCE = services.ZORCE;
  request.FWHMC = pt.FWHMC;
  request.FWHMLC = pt.FWHMLC;
  std::vector<double> I = unsmoothedIntensities(n, services);
  const auto out = transformX(request, points(d.XDATA, n), I, points(d.WDATA, n));
  if (const auto* refusal = std::get_if<Refusal>(&out)) {
    show(refusal->caption, refusal->text);
    return;
  }
  endSmoothing(services);
  const auto& t = std::get<XTransformed>(out);
  std::ranges::copy(t.X, d.XDATA.data());
  std::ranges::copy(t.I, d.IDATA.data());
  std::ranges::copy(t.W, d.WDATA.data());
  if (op->first == Operation::Calibrated) {
    r.xcal = XCalibration{};  // (0, 1, 0, 0), degree 1, not in force
    DLGSETLOG(dlg, kCalibrated, false);
    DLGSETLOG(dlg, kCalibrated, false, DX_ENABLED);
  }
  pt.FWHMC = t.FWHMC;
  pt.FWHMLC = t.FWHMLC;
  if (severalSets()) {
    toSetRow(r.setdata.SETX, t.X);
    if (t.resorted) {
      toSetRow(r.setdata.SETI, t.I);
      toSetRow(r.setdata.SETW, t.W);
    }
    r.setstate.SAMEX = sameXOfSets(r.setdata, r.setstate.NSETS);
  }
  bookkeeping(dlg, state, t.X);
}

enum class Kind { Intensities, XValues };

void closingActions(Kind kind, int n, const TransformServices& services) {
  Records& r = records();
  r.plotscale.YMAXREQ = 0;
  if (kind == Kind::Intensities) {
    services.CLEAR02(0);
    services.RESET();
  } else {
    r.plotscale.RCH1 = 1;
    r.plotscale.RCH2 = n;
    r.plotscale.XUNITS = 0;
    r.xundostack.NXUNDO = 0;
    r.xundostack.NXMOVES = 0;
    services.ZORLIM();
  }
  r.peaktab.BCGCONST = kBcgUnset;
}

// Steps shared by both dialogs, around their own initial values, presses and closing.
void transformFrame(Kind kind, const TransformServices& services) {
  Records& r = records();
  services.GRAYMENUS();
  DLGREC dlg;
  if (!DLGINIT(kind == Kind::Intensities ? kTransformIntensitiesDialog : kTransformXDialog, dlg)) {
    services.ENABLEMENUS();
    return;
  }
  if (severalSets()) {
    DLGSETCHAR(dlg, kNote, "Transformation apply only to the active set");
    DLGSETINT(dlg, kNote, kRed, DX_TEXTCOLOR);
  } else {
    DLGSETCHAR(dlg, kNote, "");
  }
  TransformState state;
  if (kind == Kind::Intensities) {
    for (int id : {kInvert, kTimesX}) DLGSETLOG(dlg, id, false);
    DLGSETLOG(dlg, kPropagate, true);
  } else {
    DLGSETLOG(dlg, kCalibrated, false);
    DLGSETLOG(dlg, kCalibrated, r.xcal.XCALON, DX_ENABLED);
  }
  const int n = pointCount();
  state.ADEFAULT = kind == Kind::Intensities ? minimumOf(unsmoothedIntensities(n, services))
                                             : minimumOf(points(r.dataset.XDATA, n));
  state.AEDITED = false;
  DLGSETCHAR(dlg, kSubtractA, aText(state.ADEFAULT));
  DLGSETINT(dlg, kFunctions, kFunctionCount, DX_NITEMS);
  for (int k = 1; k <= kFunctionCount; ++k) DLGSETCHAR(dlg, kFunctions, functionEntry(k), k);
  DLGSETCHAR(dlg, kFunctions, functionEntry(1), DX_SELECTED);
  DLGSETCHAR(dlg, kMultiplyA, "  1");
  DLGSETCHAR(dlg, kPowerA, "  1");
  for (int id : {kSubtract, kMultiply, kPower}) DLGSETLOG(dlg, id, false);

  const auto choice = [&state](DLGREC& d, int id, int cbtype) { CB_ITRANSF(d, id, cbtype, state); };
  for (int id : {kSubtract, kMultiply, kPower, kSubtractA, kMultiplyA, kPowerA, kFunctions}) DLGSETSUB(dlg, id, choice);
  if (kind == Kind::Intensities) {
    DLGSETSUB(dlg, kInvert, choice);
    DLGSETSUB(dlg, kTimesX, choice);
    DLGSETSUB(dlg, kTransformY,
              [&state, &services](DLGREC& d, int id, int cbtype) { DO_ITRANS(d, id, cbtype, state, services); });
  } else {
    DLGSETSUB(dlg, kCalibrated, choice);
    DLGSETSUB(dlg, kTransformX, [&state, &services](DLGREC& d, int id, int cbtype) {
      DO_XTRANS(d, id, cbtype, state, services);
    });
  }
  state.NTRANSF = 0;
  DLGSETCHAR(dlg, kCount, "");

  const int result = DLGMODAL(dlg);
  // Any other ending, and "Finished" with nothing applied, leaves the plot and fit alone.
  if (result == kFinished && state.NTRANSF > 0) closingActions(kind, pointCount(), services);
  DLGUNINIT(dlg);
  services.ENABLEMENUS();
}

}  // namespace

void TRANSFORM_Y(bool /*CHECKED*/, const TransformServices& services) {
  transformFrame(Kind::Intensities, services);
}

void TRANSFORM_X(bool /*CHECKED*/, const TransformServices& services) {
  transformFrame(Kind::XValues, services);
}

}  // namespace vexa
