#include "engine/polydatafit.h"

#include <algorithm>
#include <cstdint>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/sp.h"
#include "engine/orthopoly.h"
#include "engine/result_format.h"

namespace vexa {
namespace {

double plainMean(const Vector1<double>& v, int i1, int i2) {
  double s = 0.0;
  for (int i = i1; i <= i2; ++i) s += v(i);
  return s / (i2 - i1 + 1);
}

std::span<const double> whole(const Vector1<double>& v) { return {v.data(), v.v.size()}; }

}  // namespace

std::string polyDegreeText(int NDEG) {
  std::string s = editWrite("(I4)", static_cast<std::int64_t>(NDEG));
  s.erase(0, s.find_first_not_of(' '));
  return s;
}

PolyDataFitResult polyDataFit(Records& r, const std::function<void()>& RESET2) {
  PolyDataFitResult res;
  FITSTATE& fs = r.fitstate;
  POLYFIT& pf = r.polyfit;
  const DATASET& d = r.dataset;
  fs.IFIRST = std::max(fs.IFIRST, r.plotscale.IPLOT1);
  fs.ILAST = std::min(fs.ILAST, r.plotscale.IPLOT2);
  const int n = fs.ILAST - fs.IFIRST + 1;
  const int ndata = std::min({d.XDATA.size(), d.IDATA.size(), d.WDATA.size()});
  if (n <= 0 || n < pf.NDEG + 1 || fs.IFIRST < 1 || fs.ILAST > ndata) {
    res.status = PolyDataFitResult::Status::NotEnoughData;
    return res;
  }

  // Fitted on a copy: a refused fit keeps nothing.
  POLYFIT trial = pf;
  trial.OPX0 = plainMean(d.XDATA, fs.IFIRST, fs.ILAST);
  trial.OPY0 = plainMean(d.IDATA, fs.IFIRST, fs.ILAST);
  const int ndeg = trial.NDEG;
  const bool power = ndeg <= 3;
  if (MINKVA2(trial, ndeg, power, 0, whole(d.XDATA), whole(d.IDATA), whole(d.WDATA), fs.IFIRST,
              fs.ILAST) != PolyFitStatus::Ok) {
    res.status = PolyDataFitResult::Status::NotEnoughData;
    return res;
  }
  if (fs.IMODEL != kPolyFitModel && RESET2) RESET2();
  pf = trial;
  fs.IMODEL = kPolyFitModel;
  r.peaktab.PKRESULTS = true;

  std::vector<std::string> lines;
  lines.push_back(panelLine(editWrite("('Polynomial degree:',I3)", static_cast<std::int64_t>(ndeg))));
  lines.push_back(panelLine(editWrite("('Chi2: ',1P,E8.2)", pf.OPVAR)));
  if (power) {
    for (int m = 0; m <= ndeg; ++m) {
      lines.push_back(panelLine(editWrite("('a',I1,': ',1P,E12.5)", static_cast<std::int64_t>(m), pf.PCOEF(m + 1))));
    }
  }

  const ResultFormat rf =
      chooseResultFormat(r.outformats, r.plotscale.YHIGH, r.plotscale.LOGPLOT, sp(9.9f));
  res.format = rf.format;
  if (ndeg >= 2) {
    const bool absorption = r.absorption.ABSORPTION;
    const auto found =
        FIND_MAX(pf, d.XDATA(fs.IFIRST), d.XDATA(fs.ILAST), fs.IFIRST, fs.ILAST, absorption);
    if (!found.empty())
      lines.push_back(panelLine(absorption ? "Minimum (pos.,int.)   " : "Maximum (pos.,int.)   "));
    for (double x : found) {
      const auto line = resultLine(rf, x, ORTO2(pf, x, ndeg));
      if (!line) {
        res.status = PolyDataFitResult::Status::OutputOverflow;
        return res;
      }
      lines.push_back(*line);
    }
  }
  lines.push_back(panelLine(""));
  res.lines = std::move(lines);
  res.status = PolyDataFitResult::Status::Ok;
  return res;
}

void runPolyDataFit(Records& r, PolyFitUi& ui) {
  const PolyDataFitResult res = polyDataFit(r, [&] { ui.RESET2(); });
  switch (res.status) {
    case PolyDataFitResult::Status::NotEnoughData:
      ui.messageBox(kPolyFitErrorCaption, kPolyFitErrorText);
      return;
    case PolyDataFitResult::Status::OutputOverflow:
      // The fit stays as the current result; only its block is dropped.
      ui.outputOverflow(res.format);
      ui.drawPolynomial();
      return;
    case PolyDataFitResult::Status::Ok:
      ui.showBlock(res.lines);
      ui.drawPolynomial();
      return;
  }
}

void SUB_POLYDF(Records& r, PolyFitUi& ui, int id, std::string_view degreeText, bool whole) {
  if (id == kPolyFitButtonClear) {
    ui.clearPlot();
    return;
  }
  if (id != kPolyFitButtonFit) return;
  int degree = 0;
  if (!readList(degreeText.substr(0, 20), degree).ok()) return;
  r.polyfit.POLYWHOLE = whole;
  if (degree < 1 || degree > kMaxPolyDegree) return;
  r.polyfit.NDEG = degree;
  ui.sessionCommand52(r);
}

void POLYDATAFIT(Records& r, PolyFitUi& ui) {
  ui.grayMenus();
  ui.runDialog(
      polyDegreeText(r.polyfit.NDEG), r.polyfit.NDEG,
      [&](std::string_view text, bool whole) { SUB_POLYDF(r, ui, kPolyFitButtonFit, text, whole); },
      [&] { SUB_POLYDF(r, ui, kPolyFitButtonClear, {}, false); });
  ui.enableMenus();
}

}  // namespace vexa
