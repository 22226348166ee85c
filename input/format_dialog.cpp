#include "input/format_dialog.h"
#include "common/blanks.h"

#include <string>
#include <vector>

#include "common/free_read.h"
#include "common/records.h"
#include "common/text_code.h"
#include "dialogs/dialog_layer.h"
#include "formats/nextfilename.h"
#include "input/format_codes.h"
#include "input/format_table.h"
#include "input/input_dialogs.h"
#include "input/input_hooks.h"
#include "input/session_end.h"
#include "input/zornik.h"
#include "input/zornik_state.h"
#include "platform/msgbox.h"
#include "plot/canvas.h"

namespace vexa {

namespace {

constexpr int kFormatTemplate = 122;
constexpr int kSeriesTemplate = 130;
constexpr int kMapsSeriesTemplate = 165;
constexpr int kStop = 1153;
constexpr int kSeriesLabel = 1120;
constexpr int kSeries = 1130;
constexpr int kSetsLabel = 1121;
constexpr int kSets = 1151;
constexpr int kSetsHint = 1150;
constexpr int kFormatList = 1283;
constexpr int kFile = 1502;
constexpr int kOpenDialogLabel = 1141;
constexpr int kOpenDialog = 1142;

bool readInt(const std::string& text, int& value) {
  int v = 0;
  if (!readList(text, v).ok()) return false;
  value = v;
  return true;
}

void setEnabled(DLGREC& dlg, std::initializer_list<int> ids, bool on) {
  for (int id : ids) DLGSETLOG(dlg, id, on, DX_ENABLED);
}

enum class FormatChoice { Single, Several, Series, Again };

// The format dialog once; DATAFILE, IFORM and the set counts as chosen.
FormatChoice runFormatDialog() {
  Records& r = records();
  ZornikState& z = zornikState();
  InputChoice& in = r.inputchoice;
  const FMTNAMES& f = r.fmtnames;

  DialogRecord dlg(kFormatTemplate);
  std::vector<std::string> names;
  for (int k = 1; k <= f.NFMT; ++k) names.push_back(std::string(trimRight(f.FMTNAME(k))));
  dlg.setItems(kFormatList, names);
  const int position = IVAL_TO_NEW(in.IFORM);
  int shown = 1;
  for (int k = f.NFMT; k >= 1; --k)
    if (f.FMTPOS(k) == position) shown = k;
  if (!names.empty()) DLGSETCHAR(*dlg, kFormatList, names[static_cast<std::size_t>(shown - 1)], DX_SELECTED);

  std::vector<std::string> recent;
  for (int k = 1; k <= r.history.NHISTDATA; ++k) recent.push_back(std::string(trimRight(r.history.HISTDATA(k))));
  dlg.setItems(kFile, recent);
  // With no recent files the combo box keeps its text empty.
  dlg.setText(kFile, recent.empty() ? std::string() : std::string(trimRight(in.DATAFILE)));
  dlg.setCheck(kOpenDialog, trimRight(in.DATAFILE).empty());
  dlg.setText(kSets, "  ");
  dlg.setCheck(kSeries, false);
  DLGSETSUB(*dlg, kSeries, DlgCallback(SUBCONSEC));
  DLGSETSUB(*dlg, kSets, DlgCallback(SUBCONSEC));
  z.seriesRequested = false;

  const int button = dlg.modal();

  // The format at the position chosen, whatever bytes VEXA.INI gave its name.
  if (const int k = dlg.selectedPosition(kFormatList); k >= 1 && k <= f.NFMT)
    in.IFORM = INEW_TO_IVAL(f.FMTPOS(k));
  if (button == kStop) {
    writeHistoryOnQuit();
    programStop();
  }

  FormatChoice choice = FormatChoice::Single;
  if (dlg.checked(kSeries)) {
    z.seriesRequested = true;
    choice = FormatChoice::Series;
  } else {
    int n = 0;
    if (readInt(dlg.text(kSets), n) && n > 0) {
      // The set tables hold kMaxSets sets.
      if (n > kMaxSets) {
        messageBox("Multiple Data Input", "Sorry, at most 150 data sets can be read together!");
        return FormatChoice::Again;
      }
      r.setstate.NSETS = n;
      r.setstate.MULTISET = true;
      r.setstate.ISET = 1;
      choice = FormatChoice::Several;
    }
  }
  in.DATAFILE = dlg.checked(kOpenDialog) ? std::string() : trimRight(dlg.text(kFile));
  if (!trimRight(in.DATAFILE).empty())
    z.PREVDATAFILE = in.DATAFILE;
  else if (r.history.NHISTDATA > 0)
    z.PREVDATAFILE = r.history.HISTDATA(1);
  z.MAPSMODE = 0;
  return choice;
}

enum class SeriesChoice { Ok, Cancel };

SeriesChoice runSeriesDialog() {
  Records& r = records();
  InputChoice& in = r.inputchoice;
  FILESERIES& fs = r.fileseries;
  const bool maps = in.IFORM == 8;
  const std::string core =
      trimRight(in.DATAFILE).size() > 1 ? seriesCoreName(in.DATAFILE) : std::string();
  const std::string ext(formatByCode(in.IFORM) ? formatByCode(in.IFORM)->defaultExtension : "dat");
  for (;;) {
    DialogRecord dlg(maps ? kMapsSeriesTemplate : kSeriesTemplate);
    std::vector<std::string> recent;
    for (int k = 1; k <= r.history.NHISTDATA; ++k) recent.push_back(std::string(trimRight(r.history.HISTDATA(k))));
    dlg.setItems(1506, recent);
    dlg.setText(1506, core);
    dlg.setText(1112, "1");
    dlg.setText(1158, ext);
    dlg.setText(1252, "1");
    if (maps) dlg.setCheck(1255, false);
    if (dlg.modal() == 2) return SeriesChoice::Cancel;
    int first = 0, step = 0;
    if (!readInt(dlg.text(1112), first) || !readInt(dlg.text(1252), step)) continue;
    fs.FSCORE = trimRight(dlg.text(1506));
    fs.FILENUM = first;
    fs.FSINCR = step;
    const std::string ext = dlg.text(1158);
    fs.FSEXT = ext.substr(0, wholeCharacters(ext, FILESERIES::kExtLength));
    if (maps) fs.FSZEROS = dlg.checked(1255);
    return SeriesChoice::Ok;
  }
}

}  // namespace

std::string seriesCoreName(std::string_view DATAFILE) {
  const std::string name(trimRight(DATAFILE));
  const auto slash = name.find_last_of('/');
  const std::size_t base = slash == std::string::npos ? 0 : slash + 1;
  std::size_t dot = name.find_last_of('.');
  if (dot == std::string::npos || dot < base) dot = name.size();
  const auto dash = name.find_last_of('-', dot == 0 ? 0 : dot - 1);
  if (dash != std::string::npos && dash >= base && dash < dot) return name.substr(0, dash);
  return name.substr(0, dot);
}

void SUBCONSEC(DLGREC& dlg, int ID, int) {
  if (ID == kSeries) {
    bool on = false;
    DLGGETLOG(dlg, kSeries, on);
    setEnabled(dlg, {kSetsLabel, kSetsHint, kSets, kOpenDialogLabel, kFile, kOpenDialog}, !on);
  } else if (ID == kSets) {
    std::string text;
    DLGGETCHAR(dlg, kSets, text);
    int n = 0;
    if (readInt(text, n)) setEnabled(dlg, {kSeriesLabel, kSeries}, n <= 0);
  }
}

void formatDialogCommand() {
  Records& r = records();
  for (;;) {
    plotCanvas().setTextColor(r.colscheme.IFGCOL);
    const FormatChoice choice = runFormatDialog();
    if (choice == FormatChoice::Again) continue;
    if (choice != FormatChoice::Series) return;
    if (runSeriesDialog() == SeriesChoice::Cancel) continue;
    NEXTFILENAME(r.fileseries.FSCORE, r.fileseries.FILENUM, r.fileseries.FSEXT);
    r.fileseries.FSMODE = 0;
    inputHooks().addSeriesMenus();
    return;
  }
}

}  // namespace vexa
