#include "plot/dlgrec_ops.h"

#include "dialogs/dialog_layer.h"
#include "platform/frame.h"
#include "plot/plot_type_dialog.h"

namespace vexa {

bool DlgRecOps::init(int templateId) { return DLGINIT(templateId, dlg_); }
void DlgRecOps::setInt(int id, int value, int index) { DLGSETINT(dlg_, id, value, index); }
void DlgRecOps::setLog(int id, bool value, int index) { DLGSETLOG(dlg_, id, value, index); }
void DlgRecOps::setChar(int id, std::string_view text, int index) { DLGSETCHAR(dlg_, id, text, index); }

void DlgRecOps::setSub(int id, Callback routine) {
  DLGSETSUB(dlg_, id, DlgCallback([this, routine](DLGREC&, int cid, int cbtype) { routine(*this, cid, cbtype); }));
}

int DlgRecOps::modal() { return DLGMODAL(dlg_); }

bool DlgRecOps::getLog(int id) {
  bool v = false;
  DLGGETLOG(dlg_, id, v);
  return v;
}

std::string DlgRecOps::getChar(int id, int index) {
  std::string s;
  DLGGETCHAR(dlg_, id, s, index);
  return s;
}

void DlgRecOps::uninit() { DLGUNINIT(dlg_); }

void SUBPT(bool&) {
  static DlgRecOps dlg;
  focusUnit(0);
  SUBPT(dlg);
}

}  // namespace vexa
