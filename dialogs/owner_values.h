#pragma once

// Numbers in edit fields, for dialog owners: written through an edit descriptor,
// read back as the first value of the field in free format.

#include <cstdint>
#include <string_view>

#include "dialogs/records.h"

namespace vexa {

bool dlgSetNumber(DLGREC& dlg, int id, double value, std::string_view format);
bool dlgSetNumber(DLGREC& dlg, int id, std::int64_t value, std::string_view format);
inline bool dlgSetNumber(DLGREC& dlg, int id, int value, std::string_view format) {
  return dlgSetNumber(dlg, id, static_cast<std::int64_t>(value), format);
}

// False when the field is empty or its first value is not a number; the owner
// then shows its own message. `value` is left as it was.
bool dlgGetReal(DLGREC& dlg, int id, double& value);
bool dlgGetInt(DLGREC& dlg, int id, int& value);

}  // namespace vexa
