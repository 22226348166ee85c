#include "dialogs/owner_values.h"

#include "common/edit_format.h"
#include "common/free_read.h"
#include "dialogs/dialog_layer.h"

namespace vexa {

bool dlgSetNumber(DLGREC& dlg, int id, double value, std::string_view format) {
  return DLGSETCHAR(dlg, id, editWrite(format, value));
}

bool dlgSetNumber(DLGREC& dlg, int id, std::int64_t value, std::string_view format) {
  return DLGSETCHAR(dlg, id, editWrite(format, value));
}

namespace {

template <class T>
bool firstValue(DLGREC& dlg, int id, T& value) {
  std::string text;
  if (!DLGGETCHAR(dlg, id, text)) return false;
  T v{};
  if (!readList(text, v).ok()) return false;
  value = v;
  return true;
}

}  // namespace

bool dlgGetReal(DLGREC& dlg, int id, double& value) { return firstValue(dlg, id, value); }

bool dlgGetInt(DLGREC& dlg, int id, int& value) { return firstValue(dlg, id, value); }

}  // namespace vexa
