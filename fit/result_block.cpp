#include "fit/result_block.h"

#include <cmath>
#include <cstdint>
#include <string_view>

#include "common/edit_format.h"
#include "common/records.h"
#include "common/sp.h"
#include "engine/result_format.h"
#include "fit/fit_branch.h"
#include "fit/fit_words.h"
#include "fit/text_panel.h"
#include "platform/msgbox.h"
#include "plot/colors.h"
#include "plot/zorce.h"

namespace vexa {
namespace {

// The fit result lines take the small class up to 9.99.
constexpr double kResultSmallBound = 9.99;

std::int64_t truncated(double v) {
  return std::isfinite(v) && std::abs(v) < 9.2e18 ? static_cast<std::int64_t>(std::trunc(v)) : 0;
}

std::string commonWidthLine(std::string_view label, double W, double dW) {
  const std::string l(label);
  if (W < sp(0.001f) || W > 1000.0) return editWrite("('" + l + "',1P,E7.1,' +-',E7.1)", W, dW);
  if (W <= 1.0) return editWrite("('" + l + "',F7.5,' +-',F7.6)", W, dW);
  return editWrite("('" + l + "',F7.2,' +-',F7.3)", W, dW);
}

std::string backgroundLine(double b, double db) {
  if (std::abs(b) < sp(0.01f) || std::abs(b) > 1e6) return editWrite("('Bcg ',1P,E8.1,' +-',E7.1)", b, db);
  if (std::abs(b) < 100.0) return editWrite("('Bcg  ',F7.3,' +-',F7.4)", b, db);
  return editWrite("('Bcg ',I8,' +-',I7)", truncated(b), truncated(db));
}

std::string peakWidthLine(int IMODEL, double W, double second) {
  const bool extreme = W > 1000.0 || W < sp(0.001f);
  if (IMODEL == 13) {
    if (extreme) return editWrite("(1P,E9.3,3X,E9.3)", W, second);
    if (W <= 1.0) return editWrite("(F7.5,3X,F7.5)", W, second);
    return editWrite("(F9.3,3X,F9.3)", W, second);
  }
  if (extreme) return editWrite("(1P,E9.3,' +- ',E9.3)", W, second);
  if (W <= 1.0) return editWrite("(F7.5,' +- ',F7.6)", W, second);
  return editWrite("(F9.3,' +- ',F9.3)", W, second);
}

}  // namespace

std::string outputOverflowText(const std::string& format) {
  return editWrite(
      "('Output of peak position and intensity exceeds 22 characters',' using the current "
      "format:',A,A,A,'Use menu Fit Control/Output Format')",
      std::string("\r"), format, std::string("\r"));
}

ResultBlock buildResultBlock() {
  Records& r = records();
  const FITSTATE& st = r.fitstate;
  const PEAKTAB& t = r.peaktab;
  FitWords& w = fitWords();
  const int M = st.IMODEL;
  ResultBlock block;
  auto add = [&](const std::string& s) { block.lines.push_back(panelLine(s)); };

  ResultFormat rf = chooseResultFormat(r.outformats, r.plotscale.YHIGH, r.plotscale.LOGPLOT,
                                       kResultSmallBound);
  // The working format writes without advancing: "(F12.4,I8)" becomes "(F12.4,I8\)".
  if (!rf.format.empty() && rf.format.back() == ')') {
    rf.format.pop_back();
    rf.format += "\\)";
  }

  if (const int n = fitNumberOfModel(M)) w.FUNCNUM = n;
  add(editWrite("('Function Number:',I3)", std::int64_t{w.FUNCNUM}));

  const double chi = w.CHISQR;
  const std::int64_t it = w.NITER;
  if (chi < sp(0.001f) || chi > 1e6) add(editWrite("('IT#',I3,' Chi2 ',1P,E10.2)", it, chi));
  else if (chi <= 10.0) add(editWrite("('IT#',I3,' Chi2 ',F10.5)", it, chi));
  else add(editWrite("('IT#',I3,' Chi2 ',I10)", it, truncated(chi)));

  if (M != 5 && M != 7 && M != 9 && M != 13) {
    const double D = DZORCE(t.PKPOS(1));
    if (M < 10) add(commonWidthLine("FWHM ", D * t.FWHMC, D * t.DFWHMC));
    if (M == 10 || M == 12) add(commonWidthLine("FW-G ", D * t.FWHMC, D * t.DFWHMC));
    if (M == 10 || M == 11) add(commonWidthLine("FW-L ", D * t.FWHMLC, D * t.DFWHMLC));
  }

  if (st.NBCG == 1) add(backgroundLine(t.BCGCONST, t.DBCGCONST));
  else add(editWrite("('Polyn. Bcg Degree:',I3)", std::int64_t{st.NBCG - 1}));

  const bool cal = r.xcal.XCALON;
  const bool areas = r.outformats.AREAMODE == 1;
  auto peakLine = [&](int k) {
    double value = std::abs(t.PKINT(k));
    if (areas) {
      double A = 0.0, DA = 0.0;
      fitBranchHooks().AREA(k, A, DA);
      value = std::abs(A);
    }
    auto line = resultLine(rf, ZORCE(t.PKPOS(k)), value);
    if (!line) {
      block.overflowFormat = rf.format;
      return false;
    }
    block.lines.push_back(*line);
    return true;
  };

  const bool widthPerPeak = M == 5 || M == 7 || M == 9 || M == 11 || M == 12 || M == 13;
  if (widthPerPeak) {
    const char* label = M == 11 ? "   FW-G," : M == 12 ? "   FW-L," : M == 13 ? "W-G, W-L" : "   FWHM,";
    const char* text = cal ? (areas ? " Wavel., Area" : " Wavel., Int.")
                           : (areas ? "  Peak , Area" : "  Peak , Int.");
    add(std::string(label) + text);
    for (int k = 1; k <= st.NPEAK; ++k) {
      const double D = DZORCE(t.PKPOS(k));
      const double wk = M == 12 ? t.PKFWHML(k) : t.PKFWHM(k);
      const double W = D * wk;
      const double second = M == 13   ? D * t.PKFWHML(k)
                            : M == 12 ? D * t.PKDFWHML(k)
                                      : D * t.PKDFWHM(k);
      add(peakWidthLine(M, W, second));
      if (!peakLine(k)) return block;
    }
  } else {
    add(cal ? (areas ? "Wavelength      Area" : "Wavelength   Intensity")
            : (areas ? " Peak. Pos.  Area" : " Peak. Pos.  Intensity"));
    for (int k = 1; k <= st.NPEAK; ++k)
      if (!peakLine(k)) return block;
  }
  add("");
  return block;
}

bool writeResultBlock() {
  const int colour = QSETCOLOR2();
  const ResultBlock block = buildResultBlock();
  WR2TB(-1);
  if (block.overflow()) {
    // The pending block is dropped, so the panel stays free for the next gesture.
    messageBox("Output Overflow", outputOverflowText(block.overflowFormat));
    return false;
  }
  for (const std::string& line : block.lines) WR2TB(0, line, colour);
  WR2TB(1);
  return true;
}

}  // namespace vexa
