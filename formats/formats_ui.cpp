#include "formats/formats_ui.h"

namespace vexa {

FormatsUi::Button FormatsUi::message(std::string_view caption, std::string_view text,
                                     Buttons buttons) const {
  if (messageBox) return messageBox(caption, text, buttons);
  switch (buttons) {
    case Buttons::Ok: return Button::Ok;
    case Buttons::OkCancel: return Button::Cancel;
    case Buttons::YesNo: return Button::No;
  }
  return Button::Cancel;
}

std::optional<std::string> FormatsUi::chooseFile(const FileDialogRequest& request) const {
  if (fileDialog) return fileDialog(request);
  return std::nullopt;
}

ColumnDialogResult FormatsUi::chooseColumns(const ColumnDialogRequest& request) const {
  if (columnDialog) return columnDialog(request);
  return {};
}

bool FormatsUi::chooseNewFile(std::string_view line, std::string& DATAFILE) const {
  return newFileDialog && newFileDialog(line, DATAFILE);
}

int FormatsUi::position(int IFORM) const { return formatPosition ? formatPosition(IFORM) : 0; }

OutputFileAnswer FormatsUi::chooseOutputFile(const OutputFileRequest& request) const {
  if (outputFileDialog) return outputFileDialog(request);
  return {};
}

FormatsUi& formatsUi() {
  static FormatsUi ui;
  return ui;
}

}  // namespace vexa
