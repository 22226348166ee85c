#pragma once

// The plot's dialog face over the dialog layer's record.

#include "dialogs/records.h"
#include "plot/dialog_ops.h"

namespace vexa {

class DlgRecOps final : public DialogOps {
 public:
  bool init(int templateId) override;
  void setInt(int id, int value, int index) override;
  void setLog(int id, bool value, int index) override;
  void setChar(int id, std::string_view text, int index) override;
  void setSub(int id, Callback routine) override;
  int modal() override;
  bool getLog(int id) override;
  std::string getChar(int id, int index) override;
  void uninit() override;

  DLGREC& record() { return dlg_; }

 private:
  DLGREC dlg_;
};

// The menu callback of "Pl&ot Type and Colors".
void SUBPT(bool& checked);

}  // namespace vexa
