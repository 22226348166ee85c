// The menu commands with a little logic of their own.

#include "common/file_open.h"
#include "common/records.h"
#include "fit/fit_session.h"
#include "dialogs/dialog_layer.h"
#include "platform/exit.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "shell/initialsettings.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_command.h"
#include "shell/menu_state.h"

#include <cstdio>

namespace vexa {

namespace {

constexpr int kAboutDialog = 161;
constexpr int kPrintErrorDialog = 193;
constexpr int kColorDepthDialog = 226;
constexpr int kNoMemoryDialog = 227;
constexpr int kFontFailDialog = 288;
constexpr int kInitFontButton = 1523;
constexpr int kInitFontResult = 1524;
constexpr int kAbsorptionItem = 10;
constexpr int kPeakFitCode = -89;

// A dialog with only an OK button, built and released around its showing.
void showDialog(int id) {
  DLGREC dlg;
  if (!DLGINIT(id, dlg)) return;
  DLGMODAL(dlg);
  DLGUNINIT(dlg);
}

// The fit function code that repeats the last fit; 0 where there is none to repeat.
int repeatCode(int IMODEL) {
  if (IMODEL <= 1) return 'F';
  const int code = fitCodeOfModel(IMODEL);
  return code == 'F' ? 0 : code;
}

void askForPeakFile() {
  FILEDLG& f = records().filedlg;
  f.FDTITLE = "Open Old Peak List File";
  f.FDDIR.clear();
  f.FDNAME = ".peak";
  static constexpr char kFilter[] = "Peak Files\0*.peak\0All Files\0*.*\0\0";
  f.FDFILTER = std::string(kFilter, sizeof kFilter - 1);
}

void choosePeakFile() {
  auto& p = records().peakfilestate;
  if (p.PEAKFILEOPEN) {
    p.PEAKFILEOPEN = false;
    peakFileItem();
    return;
  }
  askForPeakFile();
  FileChoice choice = menuHooks().FILEOPEN();
  if (choice.ISTAT != 0) return;
  for (;;) {
    // Read only: nothing else is kept from the open but that it succeeds.
    OpenResult r = openFile(choice.NAME, OpenMode::MustExist);
    if (r.file) {
      std::fclose(r.file);
      break;
    }
    messageBox("Error Opening Peak File", "File Must Already Exist and not be in Use");
    askForPeakFile();
    choice = menuHooks().FILEOPEN();
    if (choice.ISTAT != 0) return;
  }
  p.PEAKFILE = choice.NAME;
  p.PEAKFILEOPEN = true;
  peakFileItem();
  fitCode(kPeakFitCode);
}

void printScreen() {
  const Records& r = records();
  if (r.colscheme.PLOTBW || r.colscheme.ISCHEME == 2) {
    menuHooks().printActiveWindow();
    return;
  }
  std::string reason;
  const int status = menuHooks().PRINTSCREENMONO(1, 1, r.winmetrics.IWINWPX,
                                                 r.winmetrics.IWINHPX, 0, 2, false, reason);
  // A file that could not be written is no matter of colours: its reason replaces the advice.
  if (status >= 3 && !reason.empty())
    messageBox("Printing Error ", "The plot could not be printed.\n" + reason);
  // -4, a palette without the background, fits the advice of 193 too (a white background).
  else if (status >= 3 || status == -4)
    showDialog(kPrintErrorDialog);
  else if (status == -1)
    showDialog(kColorDepthDialog);
  else if (status == -2 || status == -3)  // -3 also ran out of memory
    showDialog(kNoMemoryDialog);
}

void fontFailure() {
  GRAYMENUS();
  DLGREC dlg;
  if (DLGINIT(kFontFailDialog, dlg)) {
    DLGSETCHAR(dlg, kInitFontResult, "");
    DLGSETSUB(dlg, kInitFontButton, DlgCallback(&SUB_INIT_FONT));
    DLGMODAL(dlg);
    DLGUNINIT(dlg);
  }
  ENABLEMENUS();
}

}  // namespace

void SUBNEW(bool) {
  menuCommand(&SUBNEW, true, Bracket::None, [] {
    auto& in = records().inputchoice;
    in.NEWCANCEL = false;
    sessionCodes({8});
    if (in.NEWCANCEL) return;
    records().publayout.NLCALNOTE = false;
    sessionCodes({1});
    do {
      sessionCodes({4, 5});
      if (shuttingDown()) return;
    } while (in.NEWDATA);
    sessionCodes({6});
  });
}

void PEAKCLOSE(bool) { menuCommand(&PEAKCLOSE, false, Bracket::None, choosePeakFile); }

void SUBPRINT(bool) { menuCommand(&SUBPRINT, false, Bracket::Menus, printScreen); }

void SUBPUB(bool) {
  menuCommand(&SUBPUB, true, Bracket::None, [] {
    if (records().winmetrics.FONTFAIL) fontFailure();
    sessionCodes({20});
  });
}

void SUB_INIT_FONT(DLGREC& dlg, int id, int) {
  if (id != kInitFontButton) return;
  bool& fail = records().winmetrics.FONTFAIL;
  fail = false;
  if (menuHooks().initFonts() <= 0) fail = true;
  DLGSETCHAR(dlg, kInitFontResult,
             fail ? "Sorry, but initialization failed again!"
                  : "     Initialization successful!        ");
}

void SUBZORAPPABS(bool) {
  menuCommand(&SUBZORAPPABS, false, Bracket::None, [] {
    Records& r = records();
    bool& abs = r.absorption.ABSORPTION;
    abs = !abs;
    modifyMenuState(kFitControlMenu, kAbsorptionItem,
                    abs ? MenuState::Checked : MenuState::Unchecked);
    r.plotscale.YMINREQ = abs ? -9.0 : 0.0;
    menuHooks().RESET();
    r.peaktab.BCGCONST = kBcgUnset;
    menuHooks().CLEAR02(2);
  });
}

void SUBF1(bool checked) {
  menuCommand(&SUBF1, false, Bracket::None, [checked] {
    const int IMODEL = records().fitstate.IMODEL;
    if (IMODEL == 20) {
      menuHooks().SUBCOG(checked);
      return;
    }
    // No fit function to repeat: the old code in ICMD would run some other command.
    if (const int code = repeatCode(IMODEL)) fitCode(code);
  });
}

void VXABOUT(bool) { showDialog(kAboutDialog); }

}  // namespace vexa
