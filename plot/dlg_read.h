#pragma once

// Reading the controls of the publication dialogs: texts without their trailing blanks,
// numbers in free format.

#include <cmath>
#include <string>
#include <type_traits>

#include "common/blanks.h"
#include "common/free_read.h"
#include "dialogs/dialog_layer.h"

namespace vexa {

inline std::string dlgText(DLGREC& dlg, int id, int index = DX_DEFAULT) {
  std::string s;
  DLGGETCHAR(dlg, id, s, index);
  return s;
}

// A number typed in the control; false, with v unchanged, for a blank, unreadable or (for
// reals) infinite or undefined value.
template <class T>
bool dlgRead(DLGREC& dlg, int id, T& v) {
  const std::string s = dlgText(dlg, id);
  if (trimRight(s).empty()) return false;
  T got{};
  ReadTarget t[] = {got};
  if (!readList(s, t).ok()) return false;
  if constexpr (std::is_floating_point_v<T>)
    if (!std::isfinite(got)) return false;
  v = got;
  return true;
}

inline void dlgEnable(DLGREC& dlg, int id, bool on) { DLGSETLOG(dlg, id, on, DX_ENABLED); }

inline bool dlgChecked(DLGREC& dlg, int id) {
  bool v = false;
  DLGGETLOG(dlg, id, v);
  return v;
}

}  // namespace vexa
