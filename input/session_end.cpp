#include "input/session_end.h"

#include <atomic>
#include <string>

#include "calcspec/window/calcspec_window.h"
#include "common/records.h"
#include "formats/history.h"
#include "input/input_dialogs.h"
#include "input/input_hooks.h"
#include "input/view_commands.h"
#include "input/zornik_state.h"
#include "platform/exit.h"
#include "platform/menus.h"
#include "plot/hooks.h"

namespace vexa {

namespace {

constexpr int kFilesDialog = 905;
constexpr int kFilesLine1 = 1801;
constexpr int kSettingsDialog = 906;
constexpr int kUseCalibration = 1814;
constexpr int kAbsorption = 1815;

// Set once the history has been written on the way out, so that the exit hook does not
// write it (or report its failure) a second time.
std::atomic<bool> historyDone{false};

std::string trimmed(const std::string& s) {
  const auto end = s.find_last_not_of(' ');
  return end == std::string::npos ? std::string() : s.substr(0, end + 1);
}

// The files dialog when a result file was written; false when the user cancelled it.
bool filesDialog() {
  const Records& r = records();
  const bool log = r.logstate.LOGWRITTEN;
  // A peak file only read (by a calibration, say) was not written.
  const std::string peaks = trimmed(r.peakfilestate.PEAKWRITTEN);
  if (!log && peaks.empty()) return true;
  std::string lines[4];
  int k = 0;
  if (!peaks.empty()) {
    lines[k++] = "Peak List Written to:";
    lines[k++] = peaks;
  }
  if (log) {
    lines[k++] = "Log Results Written to:";
    lines[k++] = trimmed(r.logstate.LOGNAME);
  }
  DialogRecord d(kFilesDialog);
  for (int i = 0; i < 4; ++i) d.setText(kFilesLine1 + i, lines[i]);
  return d.modal() == 1;
}

// The settings check; false when the user cancelled it.
bool settingsDialog() {
  Records& r = records();
  XCalibration& c = r.xcal;
  const IniFileSettings& ini = r.inifile;
  bool calDiff = c.XCALDEG != ini.INIXCALDEG;
  for (int k = 1; k <= 4; ++k) calDiff = calDiff || c.XCAL(k) != ini.INIXCAL(k);
  const bool absDiff = r.absorption.ABSORPTION != ini.INIABSORP;
  if (!calDiff && !absDiff) return true;
  DialogRecord d(kSettingsDialog);
  d.setCheck(kUseCalibration, calDiff);
  d.setEnabled(kUseCalibration, calDiff);
  d.setCheck(kAbsorption, absDiff && r.absorption.ABSORPTION);
  d.setEnabled(kAbsorption, absDiff);
  if (d.modal() != 1) return false;
  if (calDiff && !d.checked(kUseCalibration)) {
    c.XCAL = ini.INIXCAL;
    c.XCALDEG = ini.INIXCALDEG;
  }
  if (absDiff) r.absorption.ABSORPTION = d.checked(kAbsorption);
  return true;
}

void freeData() {
  Records& r = records();
  DATASET& d = r.dataset;
  d.XDATA.release();
  d.IDATA.release();
  d.WDATA.release();
  d.NDATA = 0;
  r.setdata.release();
  r.imgdata.IMGDATA.release();
  zornikState().maps.freeBias();
}

void closeLog() {
  if (records().logstate.LOGOPEN) inputHooks().closeLog();
}

}  // namespace

void endOfSession() {
  Records& r = records();
  r.inputchoice.NEWCANCEL = false;
  if (!filesDialog() || !settingsDialog()) {
    r.inputchoice.NEWCANCEL = true;
    return;
  }
  takeBackSmoothing();
  discardCalcSpectrum(false);
  r.plottexts.NTXT = 0;
  if (r.fileseries.FSMODE >= 0) {
    inputHooks().removeSeriesMenus();
    r.cmdword.NEXTMENU = false;
  }
  modifyMenuState(1, 5, MenuState::Unchecked);
  modifyMenuState(3, 14, MenuState::Unchecked);
  modifyMenuState(3, 11, MenuState::Unchecked);
  if (r.cmdword.MULTISETMENU) {
    deleteMenuItem(15, 0);
    deleteMenuItem(13, 0);
    r.cmdword.MULTISETMENU = false;
    r.cmdword.NEXTMENU = false;
  }
  modifyMenuText(1, 4, "Open an Old Peak File");
  closeLog();
  r.pubsettings.PSFILE = "****";
  plotHooks().GRAYMENUS();
  freeData();
  inputHooks().WRITESTATUSWIN(0, "");
}

void quitCommand() {
  if (!filesDialog()) return;
  closeLog();
  writeHistoryOnQuit();
  programStop();
}

void writeHistoryOnQuit() {
  historyDone = true;
  HISTOWRITE();
}

void installSessionEndHooks() {
  addExitHook([] {
    if (historyDone.exchange(true)) return;
    closeLog();
    HISTOWRITE();
  });
}

void resetSessionEnd() { historyDone = false; }

}  // namespace vexa
