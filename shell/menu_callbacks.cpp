#include "shell/menu_callbacks.h"

#include "calcspec/window/calcspec_window.h"
#include "common/records.h"
#include "input/file_series.h"
#include "platform/menus.h"
#include "plot/dlgrec_ops.h"
#include "plot/plot_texts.h"
#include "plot/xundo.h"
#include "shell/initialsettings.h"
#include "shell/menu_command.h"
#include "shell/screen_bitmap.h"

namespace vexa {

namespace {

// A routine whose work is one list of session command codes or one fit code.
void session(MenuRoutine r, bool focus, Bracket b, std::initializer_list<int> codes) {
  std::vector<int> list(codes);
  menuCommand(r, focus, b, [list] {
    for (int c : list) menuHooks().ZORNIK(c);
  });
}

void fit(MenuRoutine r, bool focus, Bracket b, int code) {
  menuCommand(r, focus, b, [code] { fitCode(code); });
}

void stepSet(MenuRoutine r, int code) {
  menuCommand(r, true, Bracket::None, [code] {
    sessionCodes({25, code, 29});
    menuHooks().CSPPLOT();
  });
}

}  // namespace

void SUBLOGFILE(bool) { session(&SUBLOGFILE, false, Bracket::None, {10}); }
void SUBZORAPPO(bool) { fit(&SUBZORAPPO, false, Bracket::Menus, 'O'); }
void SUBQUI(bool) { session(&SUBQUI, false, Bracket::None, {9}); }
void SUBZORAPPY(bool) { fit(&SUBZORAPPY, false, Bracket::None, 'Y'); }
void SUBUNZOOM(bool) { session(&SUBUNZOOM, true, Bracket::Menus, {36}); }
void WR_POSTSC(bool) { session(&WR_POSTSC, false, Bracket::Menus, {51}); }
void SUBRWP(bool) {
  menuCommand(&SUBRWP, false, Bracket::None, [] {
    for (int item : {8, 9, 10}) modifyMenuState(kMainMenu, item, MenuState::Grayed);
    menuHooks().ZORNIK(22);
  });
}
void SUBLOG(bool) { session(&SUBLOG, false, Bracket::None, {19}); }
void SUBPT(bool checked) {
  menuCommand(&SUBPT, false, Bracket::None, [checked] {
    bool c = checked;
    void (*plotTypeDialog)(bool&) = &SUBPT;
    plotTypeDialog(c);
  });
}
void SUBSEA(bool) { session(&SUBSEA, true, Bracket::None, {24}); }
void SUBGRA(bool) {
  menuCommand(&SUBGRA, true, Bracket::Editor, [] {
    pushXUndo(false);
    menuHooks().ZORNIK(14);
  });
}
void SUBZORAPPD(bool) { fit(&SUBZORAPPD, false, Bracket::None, 'D'); }
void SUBZORAPPN(bool) { fit(&SUBZORAPPN, false, Bracket::None, 'N'); }
void SUBZORAPPB(bool) { fit(&SUBZORAPPB, false, Bracket::Menus, 'B'); }
void SUBZORAPPU(bool) { fit(&SUBZORAPPU, false, Bracket::None, 'U'); }
void SUBLISTBCG(bool) { fit(&SUBLISTBCG, false, Bracket::None, 'Q'); }
void SUBSETPF(bool) { fit(&SUBSETPF, false, Bracket::Menus, 'b'); }
void SUBZORAPPX(bool) { fit(&SUBZORAPPX, false, Bracket::None, 'X'); }
void SUBZORAPPXX(bool) { fit(&SUBZORAPPXX, false, Bracket::None, 'c'); }
void SUBZORAPPS(bool) { fit(&SUBZORAPPS, false, Bracket::Menus, 'S'); }
void SUBZORAPPP(bool) { fit(&SUBZORAPPP, false, Bracket::Menus, 'P'); }
void SUBZORAPPE(bool) { fit(&SUBZORAPPE, false, Bracket::Menus, 'E'); }
void SUBZORAPPC(bool) {
  menuCommand(&SUBZORAPPC, true, Bracket::None, [] { menuHooks().ZORHIS(); });
}
void SUBPEAKF(bool) { fit(&SUBPEAKF, true, Bracket::Menus, 'a'); }
void SUBZORAPPT(bool) { fit(&SUBZORAPPT, false, Bracket::None, 'T'); }

void SUBACTN(bool) { stepSet(&SUBACTN, 27); }
void SUBACTP(bool) { stepSet(&SUBACTP, 28); }
void SUBOFF(bool) { session(&SUBOFF, true, Bracket::Editor, {30}); }
void SUBARIO(bool) { session(&SUBARIO, true, Bracket::Menus, {31}); }
void SUBSHIFTSET(bool) { session(&SUBSHIFTSET, false, Bracket::Menus, {47}); }

void SUBACTSHOW(bool) {
  menuCommand(&SUBACTSHOW, true, Bracket::None, [] {
    auto& s = records().setstate;
    auto& p = records().plotscale;
    if (!s.MULTISET && !s.ONLYACTIVE) return;
    if (!s.ONLYACTIVE) {
      p.RCH2 = -1.0;
      s.MULTISET = false;
      s.ONLYACTIVE = true;
    } else {
      p.RCH2 = 1.0;
      s.ONLYACTIVE = false;
      s.MULTISET = true;
    }
    p.RCH1 = s.IACTSET;
    sessionCodes({25, 49});
    menuHooks().CSPPLOT();
  });
}

void CSPINPUT(bool) { menuCommand(&CSPINPUT, false, Bracket::Menus, [] { cspInput(); }); }
void CSPMANIPULATE(bool) {
  menuCommand(&CSPMANIPULATE, false, Bracket::Menus, [] { cspManipulate(); });
}
void SAVEASBITMAP(bool) { menuCommand(&SAVEASBITMAP, false, Bracket::Menus, ISAVE_AS_BM); }
void SUBTEXT(bool) { menuCommand(&SUBTEXT, false, Bracket::None, [] { plotTextCommand(); }); }
void SUBCOG(bool checked) {
  menuCommand(&SUBCOG, false, Bracket::None, [checked] { menuHooks().SUBCOG(checked); });
}
// These three gray and enable the bar themselves around their work.
void POLYDATAFIT(bool) {
  menuCommand(&POLYDATAFIT, false, Bracket::None, [] { menuHooks().POLYDATAFIT(); });
}
void NONSPECFUNC(bool) {
  menuCommand(&NONSPECFUNC, false, Bracket::None, [] { menuHooks().NONSPECFUNC(); });
}
void SUBPOLYREF(bool) {
  menuCommand(&SUBPOLYREF, false, Bracket::None, [] { menuHooks().SUBPOLYREF(); });
}
void OUTFORMAT(bool) {
  menuCommand(&OUTFORMAT, false, Bracket::Menus, [] { menuHooks().OUTFORMAT(); });
}
// Each step or run is one command; the work grays and enables the bar itself.
void SUBGETNEXT(bool) { menuCommand(&SUBGETNEXT, false, Bracket::None, [] { getNextInputFile(); }); }
void SUBGETPREV(bool) { menuCommand(&SUBGETPREV, false, Bracket::None, [] { getPreviousInputFile(); }); }
void SUBAUTOFIT(bool) { menuCommand(&SUBAUTOFIT, false, Bracket::None, [] { continueAutomaticFits(); }); }

}  // namespace vexa
