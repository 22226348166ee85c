#include "input/input_dialogs.h"
#include "common/blanks.h"

#include <cstdint>

#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "formats/column_file.h"
#include "formats/formats_ui.h"
#include "input/format_codes.h"
#include "input/output_file_dialogs.h"
#include "platform/file_dialogs.h"
#include "platform/msgbox.h"

namespace vexa {

DialogRecord::DialogRecord(int templateId) { ok_ = DLGINIT(templateId, dlg_); }
DialogRecord::~DialogRecord() {
  if (ok_) DLGUNINIT(dlg_);
}
void DialogRecord::setText(int id, std::string_view text) { DLGSETCHAR(dlg_, id, text); }
void DialogRecord::setItems(int id, const std::vector<std::string>& items) {
  DLGSETINT(dlg_, id, static_cast<int>(items.size()), DX_NITEMS);
  for (std::size_t k = 0; k < items.size(); ++k)
    DLGSETCHAR(dlg_, id, items[k], static_cast<int>(k) + 1);
}
void DialogRecord::setCheck(int id, bool on) { DLGSETLOG(dlg_, id, on); }
void DialogRecord::setEnabled(int id, bool on) { DLGSETLOG(dlg_, id, on, DX_ENABLED); }
std::string DialogRecord::text(int id) {
  std::string s;
  DLGGETCHAR(dlg_, id, s);
  return s;
}
int DialogRecord::selectedPosition(int id) {
  int k = 0;
  DLGGETINT(dlg_, id, k, DX_SELECTED);
  return k;
}
bool DialogRecord::checked(int id) {
  bool v = false;
  DLGGETLOG(dlg_, id, v);
  return v;
}
int DialogRecord::modal() { return ok_ ? DLGMODAL(dlg_) : 2; }

namespace {

Buttons platformButtons(FormatsUi::Buttons b) {
  switch (b) {
    case FormatsUi::Buttons::Ok: return Buttons::Ok;
    case FormatsUi::Buttons::OkCancel: return Buttons::OkCancel;
    case FormatsUi::Buttons::YesNo: return Buttons::YesNo;
  }
  return Buttons::Ok;
}

ColumnDialogResult columnDialog(const ColumnDialogRequest& req) {
  DialogRecord d(ColumnDialogRequest::kTemplate);
  d.setText(ColumnDialogRequest::kInfo, req.info);
  d.setItems(ColumnDialogRequest::kColumn, req.columnItems);
  DLGSETCHAR(*d, ColumnDialogRequest::kColumn, req.currentItem, DX_SELECTED);
  d.setText(ColumnDialogRequest::kContents, req.contents);
  d.setText(ColumnDialogRequest::kXValue, req.xText);
  d.setText(ColumnDialogRequest::kIntensity, req.intensityText);
  d.setText(ColumnDialogRequest::kUncertainty, req.uncertaintyText);
  const std::vector<std::string> texts = req.columnTexts;
  DLGSETSUB(*d, ColumnDialogRequest::kColumn, DlgCallback([texts](DLGREC& dlg, int id, int) {
              std::string current;
              DLGGETCHAR(dlg, id, current, DX_SELECTED);
              if (auto shown = CBCOL(id, current, texts))
                DLGSETCHAR(dlg, ColumnDialogRequest::kContents, *shown);
            }));
  const int button = d.modal();
  ColumnDialogResult r;
  r.xText = d.text(ColumnDialogRequest::kXValue);
  r.intensityText = d.text(ColumnDialogRequest::kIntensity);
  r.uncertaintyText = d.text(ColumnDialogRequest::kUncertainty);
  switch (button) {
    case 1: r.exit = ColumnDialogResult::Exit::Ok; break;
    case ColumnDialogRequest::kSkipp: r.exit = ColumnDialogResult::Exit::Skipp; break;
    case ColumnDialogRequest::kNewFile: r.exit = ColumnDialogResult::Exit::NewFile; break;
    default: r.exit = ColumnDialogResult::Exit::Cancel; break;
  }
  return r;
}

}  // namespace

std::vector<std::string> recentDataFiles(std::string_view name) {
  const HistoryLists& h = records().history;
  std::vector<std::string> items;
  for (int k = 1; k <= h.NHISTDATA; ++k) items.push_back(std::string(trimRight(h.HISTDATA(k))));
  if (items.empty()) items.push_back(std::string(trimRight(name)));
  return items;
}

FreeFormatDialogs freeFormatDialogs() {
  FreeFormatDialogs d;
  d.headerLine = [](int, std::string_view label, std::string_view text) {
    DialogRecord dlg(287);
    dlg.setText(1520, label);
    dlg.setText(1521, text);
    switch (dlg.modal()) {
      case 1522: return HeaderAnswer::Skipp;
      case 3: return HeaderAnswer::Abort;
      default: return HeaderAnswer::Other;
    }
  };
  d.onlyIntensities = [](const OnlyIntensitiesShown& shown) {
    DialogRecord dlg(138);
    dlg.setText(1122, shown.countText);
    dlg.setText(1013, shown.aText);
    dlg.setText(1002, shown.bText);
    OnlyIntensitiesAnswer a;
    a.button = dlg.modal();
    a.a = dlg.text(1013);
    a.b = dlg.text(1002);
    return a;
  };
  return d;
}

void wireFormatsUi() {
  FormatsUi& ui = formatsUi();
  if (!ui.messageBox)
    ui.messageBox = [](std::string_view caption, std::string_view text, FormatsUi::Buttons b) {
      return static_cast<FormatsUi::Button>(messageBox(caption, text, platformButtons(b)));
    };
  if (!ui.fileDialog)
    ui.fileDialog = [](const FileDialogRequest& r) -> std::optional<std::string> {
      if (r.save) return saveFileDialog(r.title, r.dir, r.name, r.filter);
      return openFileDialog(r.title, r.dir, r.name, r.filter);
    };
  if (!ui.columnDialog) ui.columnDialog = columnDialog;
  if (!ui.newFileDialog) ui.newFileDialog = selectNewFile;
  if (!ui.formatPosition) ui.formatPosition = IVAL_TO_NEW;
  if (!ui.outputFileDialog) ui.outputFileDialog = outputFileDialog;
}

bool selectNewFile(std::string_view line, std::string& DATAFILE) {
  DialogRecord dlg(124);
  dlg.setText(1120, line);
  dlg.setCheck(1130, false);
  dlg.setItems(1502, recentDataFiles(DATAFILE));
  dlg.setText(1502, trimRight(DATAFILE));
  if (dlg.modal() == 2) return false;
  DATAFILE = dlg.checked(1130) ? std::string() : trimRight(dlg.text(1502));
  return true;
}

void readErrorDialog(std::string_view firstLine, std::string_view DATAFILE) {
  DialogRecord dlg(142);
  dlg.setText(1120, firstLine);
  dlg.setText(1121, trimRight(DATAFILE));
  dlg.modal();
}

}  // namespace vexa
