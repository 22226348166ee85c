#include "input/format_codes.h"

#include "input/format_table.h"
#include "input/zornik_state.h"

namespace vexa {

int IVAL_TO_NEW(int IFORM) {
  int& last = zornikState().ivalToNewLast;
  if (auto f = formatByCode(IFORM)) last = f->position;
  return last;
}

int INEW_TO_IVAL(int position) {
  int& last = zornikState().inewToIvalLast;
  if (auto f = formatByPosition(position)) last = f->code;
  return last;
}

}  // namespace vexa
