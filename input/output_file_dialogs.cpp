#include "input/output_file_dialogs.h"

#include "common/blanks.h"
#include "dialogs/dialog_layer.h"
#include "formats/openutfil.h"
#include "input/input_dialogs.h"

namespace vexa {

namespace {

constexpr int kPeakDialog = 140;
constexpr int kLogDialog = 141;
constexpr int kNameCombo = 1502;
constexpr int kNameEdit = 1143;
constexpr int kUseOpenDialog = 1130;
constexpr int kOk = 1;

// Whichever button reports, the selected one decides.
void overwriteChosen(DLGREC& dlg, int, int) {
  bool overwrite = false;
  DLGGETLOG(dlg, kOverwriteButton, overwrite);
  const ConfirmBox box = OVERWRITE(overwrite ? kOverwriteButton : kAppendButton);
  DLGSETLOG(dlg, kConfirmOverwrite, box.checked);
  DLGSETLOG(dlg, kConfirmOverwrite, box.enabled, DX_ENABLED);
}

}  // namespace

OutputFileAnswer outputFileDialog(const OutputFileRequest& request) {
  OutputFileAnswer answer;
  DialogRecord d(request.log ? kLogDialog : kPeakDialog);
  d.setCheck(kUseOpenDialog, false);
  if (request.log) {
    d.setText(kNameEdit, request.name);
    d.setCheck(kAppendButton, true);
    DLGSETSUB(*d, kOverwriteButton, DlgCallback(&overwriteChosen));
    DLGSETSUB(*d, kAppendButton, DlgCallback(&overwriteChosen));
    d.setCheck(kConfirmOverwrite, false);
    d.setEnabled(kConfirmOverwrite, false);
  } else {
    d.setItems(kNameCombo, request.recent);
    d.setText(kNameCombo, request.name);
  }
  if (d.modal() != kOk) return answer;
  answer.cancelled = false;
  answer.useOpenDialog = d.checked(kUseOpenDialog);
  answer.name = trimRight(d.text(request.log ? kNameEdit : kNameCombo));
  if (request.log) {
    answer.overwrite = d.checked(kOverwriteButton);
    answer.confirmOverwrite = d.checked(kConfirmOverwrite);
  }
  return answer;
}

}  // namespace vexa
