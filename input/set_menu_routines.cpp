#include "input/set_menu_routines.h"

#include "common/records.h"
#include "input/input_hooks.h"
#include "input/set_arithmetic.h"
#include "input/set_commands.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/msgbox.h"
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

// Menus grayed while a set dialog is open.
struct GrayedMenus {
  GrayedMenus() { plotHooks().GRAYMENUS(); }
  ~GrayedMenus() { plotHooks().ENABLEMENUS(); }
  GrayedMenus(const GrayedMenus&) = delete;
  GrayedMenus& operator=(const GrayedMenus&) = delete;
};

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

void SUBACTSHOW(bool) {
  Records& r = records();
  SETSTATE& st = r.setstate;
  if (!st.MULTISET && !st.ONLYACTIVE) return;
  std::swap(st.MULTISET, st.ONLYACTIVE);
  r.plotscale.RCH1 = st.IACTSET;
  r.plotscale.RCH2 = st.MULTISET ? 1.0 : -1.0;
  ZORNIK(25);
  ZORNIK(49);
  plotHooks().CSPPLOT();
}

// The "Select Active Set" dialog belongs to the fit's command dialogs.
void SUBACT(bool) { notAvailable("Select Active Set"); }

void SUBACTN(bool) {
  ZORNIK(25);
  ZORNIK(27);
  ZORNIK(29);
  plotHooks().CSPPLOT();
}

void SUBACTP(bool) {
  ZORNIK(25);
  ZORNIK(28);
  ZORNIK(29);
  plotHooks().CSPPLOT();
}

void SUBOFF(bool) {
  GrayedMenus gray;
  ZORNIK(30);
}

void SUBARIO(bool) {
  GrayedMenus gray;
  ZORNIK(31);
}

void SUBSHIFTSET(bool) {
  GrayedMenus gray;
  ZORNIK(47);
}

}  // namespace vexa
