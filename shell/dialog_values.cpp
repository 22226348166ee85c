#include "shell/dialog_values.h"

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "shell/menu_command.h"

#include <cmath>
#include <string>

namespace vexa {

namespace {

bool offsetOrScale(const XCalibration& c) {
  const double tiny = sp(1e-10f);
  return std::fabs(c.XCAL(2) - 1.0) > tiny || std::fabs(c.XCAL(1)) > tiny;
}

}  // namespace

std::optional<double> boxReal(DLGREC& dlg, int id) {
  std::string text;
  DLGGETCHAR(dlg, id, text);
  double v = 0.0;
  if (!readList(text, v).ok() || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<int> boxInt(DLGREC& dlg, int id) {
  std::string text;
  DLGGETCHAR(dlg, id, text);
  int v = 0;
  if (!readList(text, v).ok()) return std::nullopt;
  return v;
}

void setBoxNumber(DLGREC& dlg, int id, std::string_view descriptor, double value) {
  DLGSETCHAR(dlg, id, editBoxNumber(descriptor, value));
}

int modalGrayed(DLGREC& dlg) {
  MenuBracket bracket(Bracket::Menus);
  return DLGMODAL(dlg);
}

bool xRangeCalibrated() {
  const XCalibration& c = records().xcal;
  return c.XCALDEG != 1 || offsetOrScale(c);
}

bool calibrationInForce() {
  const XCalibration& c = records().xcal;
  return c.XCALDEG >= 2 || offsetOrScale(c);
}

}  // namespace vexa
