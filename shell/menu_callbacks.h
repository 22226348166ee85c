#pragma once

// The routines of the menu bars, one per command; each is chosen on the GUI thread with the
// item's check state and hands its work to the executor as one command (menu_command.h).
// The help
// windows (help_windows.cpp) are shown on the GUI thread itself, also while a command runs.

#include "dialogs/records.h"

namespace vexa {

void SUBNEW(bool checked);
void CSPINPUT(bool checked);
void PEAKCLOSE(bool checked);
void SUBLOGFILE(bool checked);
void SUBZORAPPO(bool checked);
void SUBWBINARY(bool checked);
void SUBPRINT(bool checked);
void SAVEASBITMAP(bool checked);
void SUBQUI(bool checked);
void SUBZORAPPY(bool checked);
void SUBUNZOOM(bool checked);
void SUBPUB(bool checked);
void SUBTEXT(bool checked);
void WR_POSTSC(bool checked);
void SUBRWP(bool checked);
void SUBLOG(bool checked);
void SUBPT(bool checked);
void SUBZORAPPJ(bool checked);
void SUBCAL(bool checked);
void SUBSEA(bool checked);
void SUBGRA(bool checked);
void SUBSELBCG(bool checked);
void SUBCOG(bool checked);
void POLYDATAFIT(bool checked);
void NONSPECFUNC(bool checked);
void SUBPOLYREF(bool checked);
void SUBZORAPPD(bool checked);
void SUBZORAPPN(bool checked);
void SUBZORAPPB(bool checked);
void SUBZORAPPU(bool checked);
void SUBLISTBCG(bool checked);
void SUBSETPF(bool checked);
void SUBZORAPPABS(bool checked);
void SUBITERCON(bool checked);
void SUBZORAPPX(bool checked);
void SUBZORAPPXX(bool checked);
void OUTFORMAT(bool checked);
void SUBZORAPPS(bool checked);
void SUBZORAPPP(bool checked);
void SUBZORAPPE(bool checked);
void SUBF1(bool checked);
void SUBZORAPPC(bool checked);
void SUBZORAPP1(bool checked);
void SUBPEAKF(bool checked);
void HLPNC(bool checked);
void HLPFR(bool checked);
void HLPWU(bool checked);
void HLPEDIT(bool checked);
void HLPTXT(bool checked);
void HLPPQP(bool checked);
void VXABOUT(bool checked);

// Items that come and go with the session.
void CSPMANIPULATE(bool checked);
void SUBACTSHOW(bool checked);
void SUBACT(bool checked);
void SUBACTN(bool checked);
void SUBACTP(bool checked);
void SUBOFF(bool checked);
void SUBARIO(bool checked);
void SUBSHIFTSET(bool checked);
void SUBGETNEXT(bool checked);
void SUBGETPREV(bool checked);
void SUBAUTOFIT(bool checked);

// The redraw command 'T'; bound to no item.
void SUBZORAPPT(bool checked);

// Button 1523 "Init font" of the font-failure dialog 288.
void SUB_INIT_FONT(DLGREC& dlg, int id, int cbtype);

}  // namespace vexa
