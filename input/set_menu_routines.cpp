#include "input/set_menu_routines.h"

#include "common/records.h"
#include "input/input_hooks.h"
#include "input/set_arithmetic.h"
#include "input/set_commands.h"
#include "input/zornik_state.h"
#include "plot/hooks.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

SetCommandHooks hooks() {
  SetCommandHooks h;
  h.ZORAPP = [](int mode) { inputHooks().ZORAPP(mode); };
  h.ZORLIM = [] { ZORLIM(); };
  h.ZORHIS = [] { ZORHIS(); };
  h.RESET = [] { plotHooks().RESET(); };
  return h;
}

}  // namespace

void runSetCode(int code) {
  Records& r = records();
  switch (code) {
    case 30: setOffset(r, offsetDialog(), hooks()); break;
    case 31: setArithmetic(r, arithmeticDialog(), hooks()); break;
    case 47: shiftSetIndex(r, shiftDialog(), hooks()); break;
    default: setCommand(r, code, zornikState().ISETSEL, hooks()); break;
  }
}

}  // namespace vexa
