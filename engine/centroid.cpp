#include "engine/centroid.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "common/edit_format.h"
#include "common/sp.h"
#include "engine/result_format.h"

namespace vexa {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// 1/W, infinite for a weightless point (never 0/0).
double variance(double w) { return w == 0.0 ? kInf : 1.0 / w; }

}  // namespace

CogResult SUBCOG(Records& r, const std::function<double(double)>& ZORCE, int setOffsetPixels) {
  CogResult res;
  FITSTATE& fs = r.fitstate;
  const auto& X = r.dataset.XDATA;
  const auto& I = r.dataset.IDATA;
  const auto& W = r.dataset.WDATA;
  const int i1 = fs.IFIRST, i2 = fs.ILAST;
  const int N = i2 - i1 + 1;
  if (N <= 3 || i1 < 1 || i2 > X.size() || i2 > I.size() || i2 > W.size()) {
    res.status = CogResult::Status::TooFewPoints;
    return res;
  }

  double sumI = 0.0, sumI2 = 0.0, sumAbs = 0.0, sumAbsX = 0.0;
  double imax = sp(-1e20f);
  int iMax = i1;
  for (int i = i1; i <= i2; ++i) {
    sumI += I(i);
    sumI2 += I(i) * I(i);
    sumAbs += std::abs(I(i));
    sumAbsX += std::abs(I(i)) * X(i);
    if (I(i) > imax) {
      imax = I(i);
      iMax = i;
    }
  }
  if (sumAbs == 0.0) {
    res.status = CogResult::Status::AllZero;
    return res;
  }

  const bool calibrated = r.xcal.XCALON;
  const double dx = calibrated ? ZORCE(X(i2)) - ZORCE(X(i1)) : X(i2) - X(i1);
  const double mean = sumI / N;
  const double rms = std::sqrt(sumI2 / N);
  const double bcg = (I(i1) + I(i2)) / 2.0;
  double area = bcg, areaVar = (variance(W(i1)) + variance(W(i2))) / 4.0;
  for (int i = i1 + 1; i <= i2 - 1; ++i) {
    area += I(i);
    areaVar += variance(W(i));
  }
  const bool areaMode = r.outformats.AREAMODE == 1;
  const double xcog = sumAbsX / sumAbs;
  double spread = 0.0;
  for (int i = i1; i <= i2; ++i) {
    const double d = X(i) - xcog;
    spread += W(i) == 0.0 ? kInf : d * d / W(i);
  }

  PEAKTAB& pt = r.peaktab;
  pt.BCGCONST = areaMode ? bcg * (N - 1) : bcg;
  pt.DBCGCONST = 0.0;
  pt.PKPOS(1) = xcog;
  pt.PKDPOS(1) = std::sqrt(spread) / sumAbs;
  fs.IMODEL = kCentroidModel;
  fs.NPEAK = 1;
  if (areaMode) {
    pt.PKINT(1) = area;
    pt.PKDINT(1) = std::sqrt(areaVar);
  } else {
    pt.PKINT(1) = imax;
    pt.PKDINT(1) = std::sqrt(variance(W(iMax)));
  }
  pt.PKRESULTS = true;
  r.cmdword.FITREADY = true;

  const PLOTFRAME& pf = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  res.marker.column = pf.IX0 + static_cast<int>((xcog - ps.XLOW) * ps.XSCALE + 0.5);
  res.marker.baseY = pf.IY0 + 10 + setOffsetPixels;
  res.marker.apexY = res.marker.baseY + 10;

  const ResultFormat rf = chooseResultFormat(r.outformats, ps.YHIGH, ps.LOGPLOT, 9.99);
  res.format = rf.format;
  const auto peakLine = resultLine(rf, ZORCE(pt.PKPOS(1)), pt.PKINT(1));
  if (!peakLine) {
    res.status = CogResult::Status::OutputOverflow;
    return res;
  }
  const char* heading = calibrated ? (areaMode ? "Wavelength      Area" : "Wavelength   Intensity")
                                   : (areaMode ? " Peak. Pos.  Area" : " Peak. Pos.  Intensity");
  res.lines = {
      panelLine(editWrite("('Index range',I9)", static_cast<std::int64_t>(N))),
      panelLine(editWrite("('X-range',F13.4)", dx)),
      panelLine(editWrite("('Mean Int.',F11.2)", mean)),
      panelLine(editWrite("('RMS Int.',F12.2)", rms)),
      panelLine(editWrite(areaMode ? "('Bcg.area ',F11.3)" : "('Bcg.     ',F11.3)", pt.BCGCONST)),
      panelLine(heading),
      *peakLine,
      panelLine(""),
  };
  res.status = CogResult::Status::Ok;
  return res;
}

void runSUBCOG(Records& r, CogUi& ui, const std::function<double(double)>& ZORCE, int setOffsetPixels) {
  const CogResult res = SUBCOG(r, ZORCE, setOffsetPixels);
  switch (res.status) {
    case CogResult::Status::TooFewPoints:
      return;
    case CogResult::Status::AllZero:
      ui.messageBox(kCogAllZeroCaption, kCogAllZeroText);
      return;
    case CogResult::Status::OutputOverflow:
      // The result is stored; only its block and log entry are dropped.
      ui.enableRepeat();
      ui.outputOverflow(res.format);
      ui.drawMarker(res.marker);
      return;
    case CogResult::Status::Ok:
      ui.enableRepeat();
      ui.showBlock(res.lines);
      if (r.logstate.LOGON) ui.W2LOGFILE(0);
      ui.drawMarker(res.marker);
      return;
  }
}

}  // namespace vexa
