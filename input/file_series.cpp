#include "input/file_series.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "common/blanks.h"
#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "common/text_code.h"
#include "formats/nextfilename.h"
#include "input/input_dialogs.h"
#include "input/input_hooks.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/menus.h"
#include "plot/hooks.h"
#include "plot/zorlim.h"

namespace vexa {

namespace {

constexpr int kFileMenu = 1;
constexpr int kLogItem = 5;
constexpr int kAutoFitItem = 17;
constexpr int kGrayed = 2000;

void rebuildName() {
  const FILESERIES& fs = records().fileseries;
  NEXTFILENAME(fs.FSCORE, fs.FILENUM, fs.FSEXT);
}

void showFile() {
  Records& r = records();
  ZornikState& z = zornikState();
  r.inputchoice.DATANAME = trimBoth(r.inputchoice.DATAFILE);
  inputHooks().CHILDWINTITLE();
  ZORHIS();
  if (trimBoth(z.STATUSTEXT).size() > 1) {
    inputHooks().WRITESTATUSWIN(1, z.STATUSTEXT);
    z.STATUSTEXT.clear();
  }
}

// A later file may hold fewer points than the ranges of the first one.
void clampRanges() {
  Records& r = records();
  const int n = std::max(r.dataset.NDATA, 1);
  for (int* v : {&r.plotscale.IPLOT1, &r.plotscale.IPLOT2, &r.fitstate.IFIRST, &r.fitstate.ILAST})
    *v = std::clamp(*v, 1, n);
}

bool tryOpen(InputUnit& file) {
  const InputChoice& in = records().inputchoice;
  const std::string path(trimRight(in.DATAFILE));
  return textFormat(in.IFORM) ? file.openText(path) : file.openBytes(path, in.IFORM == 11);
}

void undoStep(bool forward) {
  FILESERIES& fs = records().fileseries;
  fs.FSFAIL = false;
  fs.FSMODE -= 1;
  fs.FILENUM += forward ? -fs.FSINCR : fs.FSINCR;
}

void seriesStep(bool forward) {
  plotHooks().GRAYMENUS();
  ZORNIK(forward ? 34 : 35);
  ZORNIK(5);
  if (records().fileseries.FSFAIL) {
    undoStep(forward);
    plotHooks().ENABLEMENUS();
    return;
  }
  plotHooks().ENABLEMENUS();
  ZORNIK(7);
}

// "Continue with Automatic Fitting": the count, or false on Cancel.
bool askFitCount() {
  FILESERIES& fs = records().fileseries;
  for (;;) {
    DialogRecord d(909);
    d.setText(1120, "Start file number will be: " + editWrite("I4", std::int64_t{fs.FILENUM + fs.FSINCR}));
    d.setText(1121, editWrite("I4", std::int64_t{fs.NAUTOFIT}));
    if (d.modal() != 1) return false;
    int n = 0;
    if (!readList(d.text(1121), n).ok()) continue;
    fs.NAUTOFIT = n;
    return true;
  }
}

void endRunAfterFailure() {
  FILESERIES& fs = records().fileseries;
  fs.AUTOMENU = kGrayed;
  fs.AUTOFIT = 0;
  modifyMenuState(kFileMenu, kAutoFitItem, MenuState::Grayed);
}

}  // namespace

void nextFileCommand() {
  FILESERIES& fs = records().fileseries;
  fs.FILENUM += fs.FSINCR;
  fs.FSMODE += 1;
  rebuildName();
}

void previousFileCommand() {
  FILESERIES& fs = records().fileseries;
  fs.FILENUM -= fs.FSINCR;
  fs.FSMODE += 1;
  rebuildName();
}

void showSeriesFileCommand() {
  const FILESERIES& fs = records().fileseries;
  clampRanges();
  if (fs.AUTOFIT == 1) {
    const bool beforeLast = fs.FSINCR > 0 ? fs.FILENUM < fs.FSLAST : fs.FILENUM > fs.FSLAST;
    if (!beforeLast) showFile();
    inputHooks().ZORAPP(4);
    return;
  }
  showFile();
}

bool openSeriesFile(InputUnit& file, bool ask) {
  Records& r = records();
  FILESERIES& fs = r.fileseries;
  std::string core(trimRight(fs.FSCORE)), number = editWrite("I4", std::int64_t{fs.FILENUM});
  std::string ext(trimRight(fs.FSEXT)), incr = editWrite("I4", std::int64_t{fs.FSINCR});
  for (;;) {
    if (tryOpen(file)) return true;
    if (!ask) return false;
    for (;;) {
      DialogRecord d(908);
      d.setText(1120, trimBoth(r.inputchoice.DATAFILE));
      d.setText(1121, core);
      d.setText(1122, number);
      d.setText(1123, ext);
      d.setText(1124, incr);
      if (d.modal() != 1) return false;  // "Terminate", Esc or the close box
      core = d.text(1121);
      number = d.text(1122);
      ext = d.text(1123);
      incr = d.text(1124);
      int step = 0, n = 0;
      if (!readList(incr, step).ok() || !readList(number, n).ok()) continue;
      fs.FSCORE = core;
      fs.FSINCR = step;
      fs.FILENUM = n;
      const std::string_view typed = trimRight(ext);
      fs.FSEXT = std::string(typed.substr(0, wholeCharacters(typed, FILESERIES::kExtLength)));
      rebuildName();
      break;
    }
  }
}

void getNextInputFile() { seriesStep(true); }
void getPreviousInputFile() { seriesStep(false); }

void continueAutomaticFits() {
  Records& r = records();
  FILESERIES& fs = r.fileseries;
  plotHooks().GRAYMENUS();
  if (!askFitCount() || fs.NAUTOFIT <= 0) {
    plotHooks().ENABLEMENUS();
    return;
  }
  fs.FSLAST = fs.FILENUM + fs.NAUTOFIT * fs.FSINCR;
  fs.AUTOFIT = 1;
  modifyMenuState(kFileMenu, kLogItem, MenuState::Checked);
  r.logstate.LOGON = true;
  for (;;) {
    ZORNIK(34);
    ZORNIK(5);
    if (fs.FSFAIL) {
      undoStep(true);
      endRunAfterFailure();
      r.cmdword.ICMD = 'D';
      inputHooks().ZORAPP(4);
      r.inputchoice.DATANAME = trimBoth(r.inputchoice.DATAFILE);
      plotHooks().CLEAR02(0);
      break;
    }
    ZORNIK(7);
    if (fs.AUTOFIT < 0) {
      endRunAfterFailure();
      break;
    }
    if (fs.FILENUM == fs.FSLAST) {
      fs.AUTOFIT = 0;
      break;
    }
  }
  plotHooks().ENABLEMENUS();
}

}  // namespace vexa
