#pragma once

// The menu command "Polynomial Calibration from Peak List" (SUBPOLYREF): finds the
// peak file, reads its reference lines, runs the calibration dialog and carries
// out its ticked actions. Dialogs, menus and the plot are reached through XCalUi.

#include <functional>
#include <optional>
#include <string>

#include "common/records.h"
#include "engine/reflines.h"

namespace vexa {

// Dialog templates and controls.
constexpr int kNoPeakFileDialog = 169;
constexpr int kNoPeakFileRemainOpen = 1268, kNoPeakFileClosed = 1269;
constexpr int kCalDialog = 168;
constexpr int kCalCountText = 1120;
constexpr int kCalChi2Text = 1263, kCalAText = 1047, kCalBText = 1049, kCalCText = 1264, kCalDText = 1265;
constexpr int kCalUseBox = 1266, kCalWriteBox = 1267;
constexpr int kReadErrorDialog = 142;

inline constexpr const char* kOpenPeakFileItem = "Open an Old Peak File";
inline constexpr const char* kClosePeakFileItem = "Close Current Peak File";

// What the calibration dialog shows and keeps while it is shown again.
struct CalDialogState {
  std::string countText;     // 1120
  bool enable2 = false;      // button "2"
  bool enable3 = false;      // button "3"
  CalFitTexts results;       // 1263, 1047, 1049, 1264, 1265
  bool fitted = false;       // both check boxes enabled
  bool useChecked = false;   // 1266
  bool writeChecked = false; // 1267
};

class XCalUi {
 public:
  virtual ~XCalUi() = default;
  virtual void grayMenus() = 0;
  virtual void enableMenus() = 0;
  // Dialog 169: nullopt for Cancel, else true when "Remain open" is chosen.
  virtual std::optional<bool> noPeakFileDialog() = 0;
  // The system's open and save dialogs with the request in `dlg`; nullopt when cancelled.
  virtual std::optional<std::string> fileOpen(const FILEDLG& dlg) = 0;
  virtual std::optional<std::string> fileSave(const FILEDLG& dlg) = 0;
  // Item 4 of the File menu: the peak-file item.
  virtual void setPeakFileItem(const std::string& text) = 0;
  virtual void messageBox(const std::string& caption, const std::string& text) = 0;
  // Dialog 142 "Error Reading Input Data" with `text` in control 1120.
  virtual void readErrorDialog(const std::string& text) = 0;
  // SETDEFDIR: the directory of `path` becomes current.
  virtual void setDefDir(const std::string& path) = 0;
  // Dialog 168, modal. A degree button calls degree(id) and, when it gives texts,
  // shows them and enables both check boxes. True for "Exit" (the boxes' states in
  // `state`), false for "Cancel" or the close box.
  virtual bool calibrationDialog(
      CalDialogState& state, const std::function<std::optional<CalFitTexts>(int id)>& degree) = 0;
  // CLEAR02 with 2: the plot redrawn with the text panel.
  virtual void redrawWithPanel() = 0;
};

void SUBPOLYREF(Records& r, REFLINES& ref, XCalUi& ui);

}  // namespace vexa
