#include "shell/menu_command.h"

#include "common/records.h"
#include "platform/executor.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/gui.h"
#include "platform/menus.h"
#include "platform/screen_print.h"
#include "plot/curves.h"
#include "plot/hooks.h"
#include "plot/zorlim.h"
#include "shell/menu_state.h"

#include <string>

namespace vexa {

namespace {

MenuHooks standIns() {
  MenuHooks h;
  // Until start-up wires the subsystems, their commands change nothing.
  h.ZORNIK = [](int) {};
  h.fitCommand = [](int code) { records().cmdword.ICMD = code; };
  h.ZORHIS = [] { ZORHIS(); };
  h.CLEAR02 = [](int mode) { plotHooks().CLEAR02(mode); };
  h.DRAWF2 = [](int which) { DRAWF2(which); };
  h.RESET = [] { plotHooks().RESET(); };
  h.CSPPLOT = [] { plotHooks().CSPPLOT(); };
  h.SUBCOG = [](bool) {};
  h.POLYDATAFIT = [] {};
  h.NONSPECFUNC = [] {};
  h.SUBPOLYREF = [] {};
  h.OUTFORMAT = [] {};
  h.FILEOPEN = [] { return FILEOPEN(); };
  h.FILESAVE = [] { return FILESAVE(); };
  h.PRINTSCREENMONO = [](int x1, int y1, int x2, int y2, std::uint32_t background, int orientation,
                         bool defaultPrinter, std::string& reason) {
    const int status = PRINTSCREENMONO(x1, y1, x2, y2, background, orientation, defaultPrinter);
    reason = printFailureReason();
    return status;
  };
  h.printActiveWindow = [] { printActiveWindow(); };
  h.initFonts = [] { return 0; };
  return h;
}

}  // namespace

MenuHooks& menuHooks() {
  static MenuHooks h = standIns();
  return h;
}

void resetMenuHooks() { menuHooks() = standIns(); }

bool runMenuCommand(int id, std::function<void()> work) {
  return submitCommand(id, [work = std::move(work)](int) {
    CommandLock guard;
    work();
  });
}

MenuBracket::MenuBracket(Bracket b) : bracket_(b) {
  if (bracket_ == Bracket::None) return;
  if (bracket_ == Bracket::Editor && records().menustate.IEDITMODE == 1)
    GRAYEDIT();
  else
    GRAYMENUS();
}

MenuBracket::~MenuBracket() {
  if (bracket_ == Bracket::None) return;
  try {
    if (bracket_ == Bracket::Editor && records().menustate.IEDITMODE == 1)
      ENABLEEDIT();
    else
      ENABLEMENUS();
  } catch (const GuiGone&) {
    // The frame is gone; there is no bar left to give back.
  }
}

void menuCommand(MenuRoutinePtr routine, bool focus, Bracket bracket,
                 std::function<void()> work) {
  if (focus) focusUnit(kGraphicsUnit);
  // A routine on no item yet has no identifier; its command must still count as running.
  const int id = routineId(routine);
  runMenuCommand(id != 0 ? id : -1, [bracket, work = std::move(work)] {
    MenuBracket b(bracket);
    work();
  });
}

void sessionCodes(std::initializer_list<int> codes) {
  for (int c : codes) menuHooks().ZORNIK(c);
}

void fitCode(int code) { menuHooks().fitCommand(code); }

}  // namespace vexa
