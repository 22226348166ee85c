#include "fit/singular_matrix.h"

#include <cmath>
#include <optional>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "fit/fit_branch.h"
#include "plot/zorce.h"

namespace vexa {
namespace {

constexpr int kGaussEdit = 1422;
constexpr int kTryAgain = 1423;
constexpr int kCountText = 1424;
constexpr int kReset = 1425;
constexpr int kAllStartValues = 1426;
constexpr int kLorentzEdit = 1427;
constexpr int kWidthGroup = 1428;

bool calibrated() {
  const XCalibration& c = records().xcal;
  const double eps = sp(1e-10f);
  return c.XCALDEG >= 2 || std::abs(c.XCAL(2) - 1.0) > eps || std::abs(c.XCAL(1)) > eps;
}

// A typed width; nothing when it is unreadable or not above 0.
std::optional<double> typedWidth(DLGREC& dlg, int id) {
  std::string text;
  DLGGETCHAR(dlg, id, text);
  double v = 0.0;
  if (text.find_first_not_of(' ') == std::string::npos) return std::nullopt;
  const ReadResult res = readList(text, v);
  if (!res.ok() || res.count < 1 || !std::isfinite(v) || v <= 0.0) return std::nullopt;
  return v;
}

}  // namespace

std::string singularWidthText(double width) {
  if (width < sp(1e-4f) || width > 1000.0) return editWrite("(1P,E13.5)", width);
  if (width <= 1.0) return editWrite("(F7.5)", width);
  return editWrite("(F7.2)", width);
}

void singularMatrix() {
  Records& r = records();
  PEAKTAB& t = r.peaktab;
  const int model = r.fitstate.IMODEL;
  const int templateId = model == 1 || model == 8 ? 217 : model == 10 ? 218 : 219;
  const bool widths = templateId != 219;
  const double D = widths ? DZORCE(t.PKPOS(1)) : 1.0;

  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(templateId, dlg)) return;
    DlgScope scope(dlg);
    std::string profiles = " Peaks";
    if (widths) {
      DLGSETCHAR(dlg, kGaussEdit, singularWidthText(D * t.FWHMC));
      if (templateId == 218) DLGSETCHAR(dlg, kLorentzEdit, singularWidthText(D * t.FWHMLC));
      DLGSETCHAR(dlg, kWidthGroup, calibrated() ? "FWHM (Calibrated units)" : "FWHM");
      profiles = model == 1 ? " Gauss profiles" : model == 8 ? " Lorentz profiles" : " Voigt profiles";
    } else {
      DLGSETLOG(dlg, kTryAgain, false, DX_ENABLED);
    }
    DLGSETCHAR(dlg, kCountText,
               "You are currently using" + editWrite("I4", std::int64_t{r.fitstate.NPEAK}) +
                   profiles);
    const int answer = DLGMODAL(dlg);
    if (answer != kTryAgain && answer != kReset && answer != kAllStartValues) return;
    if (answer == kAllStartValues) {
      r.cmdword.ICMD = 'N';
      fitBranchHooks().dispatchAgain();
      return;
    }
    if (widths) {
      // A width that cannot be used brings the dialog back rather than a fit on nonsense.
      const auto g = typedWidth(dlg, kGaussEdit);
      const auto l = templateId == 218 ? typedWidth(dlg, kLorentzEdit) : std::optional<double>(1.0);
      if (!g || !l) continue;
      t.FWHMC = *g / D;
      if (templateId == 218) t.FWHMLC = *l / D;
    }
    if (answer == kReset) {
      fitBranchHooks().RESET();
      fitBranchHooks().ZORHIS();
      return;
    }
    r.cmdword.ICMD = model == 8 ? 'Z' : model == 10 ? 31 : 'F';
    fitBranchHooks().dispatchAgain();
    return;
  }
}

}  // namespace vexa
