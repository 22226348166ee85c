#include "input/maps_dialog.h"

#include "common/blanks.h"
#include "dialogs/dialog_layer.h"
#include "input/input_dialogs.h"

namespace vexa {

namespace {

constexpr int kTopLine = 1121;
constexpr int kSecondLine = 1122;
constexpr int kExpModeLine = 1123;
constexpr int kMmpLine = 1127;
constexpr int kPositionLine = 1128;
constexpr int kBias = 1130;
constexpr int kBiasFiles = 1502;
constexpr int kOpenDialog = 1131;
constexpr int kSumAndAll = 1132;
constexpr int kAllExposures = 1133;
constexpr int kSum = 1134;
constexpr int kNumber = 1136;

// Set while a callback blanks the number box itself, so that the box's own change
// callback does not take it for the user's typing.
bool blanking = false;

void blankNumber(DLGREC& dlg) {
  blanking = true;
  DLGSETCHAR(dlg, kNumber, "");
  blanking = false;
}

bool isEmpty(const std::string& line) { return trimRight(line) == "EMPTY"; }

}  // namespace

void SUBMAPS2(DLGREC& dlg, int ID, int) {
  if (ID == kSumAndAll || ID == kAllExposures || ID == kSum) {
    for (int other : {kSumAndAll, kAllExposures, kSum})
      if (other != ID) DLGSETLOG(dlg, other, false);
    blankNumber(dlg);
  } else if (ID == kNumber && !blanking) {
    for (int box : {kSumAndAll, kAllExposures, kSum}) DLGSETLOG(dlg, box, false);
  }
}

void SUBMAPS3(DLGREC& dlg, int ID, int) {
  if (ID == kSum)
    blankNumber(dlg);
  else if (ID == kNumber && !blanking)
    DLGSETLOG(dlg, kSum, false);
}

MapsDialogAnswer mapsInputDialog(const MapsDialogShown& s) {
  DialogRecord d(s.templateId);
  const MapsText& T = s.TEXT;
  d.setText(kTopLine, isEmpty(T(1)) ? std::string(trimRight(s.DATAFILE)) : T(1));
  d.setText(kSecondLine, isEmpty(T(2)) ? std::string() : T(2));
  d.setEnabled(kSecondLine, !isEmpty(T(2)));
  for (int k = 3; k <= 6; ++k) d.setText(kExpModeLine + k - 3, T(k));
  d.setText(kMmpLine, isEmpty(T(7)) ? std::string() : T(7));
  d.setEnabled(kMmpLine, !isEmpty(T(7)));
  d.setText(kPositionLine, s.positionLine);
  d.setCheck(kBias, false);
  d.setItems(kBiasFiles, s.recentBias);
  d.setText(kBiasFiles, s.recentBias.empty() ? std::string() : s.recentBias.front());
  d.setCheck(kOpenDialog, s.recentBias.empty());
  if (s.templateId == kMapsThreeOptions) {
    d.setCheck(kSumAndAll, false);
    d.setCheck(kAllExposures, false);
    DLGSETSUB(*d, kSumAndAll, DlgCallback(SUBMAPS2));
    DLGSETSUB(*d, kAllExposures, DlgCallback(SUBMAPS2));
    DLGSETSUB(*d, kSum, DlgCallback(SUBMAPS2));
    DLGSETSUB(*d, kNumber, DlgCallback(SUBMAPS2));
  } else if (s.templateId == kMapsTwoOptions) {
    DLGSETSUB(*d, kSum, DlgCallback(SUBMAPS3));
    DLGSETSUB(*d, kNumber, DlgCallback(SUBMAPS3));
  }
  if (s.templateId != kMapsNoOptions) {
    d.setCheck(kSum, true);
    d.setText(kNumber, "");
  }
  MapsDialogAnswer a;
  a.button = d.modal();
  a.bias = d.checked(kBias);
  a.openDialog = d.checked(kOpenDialog);
  a.biasFile = d.text(kBiasFiles);
  if (s.templateId == kMapsThreeOptions) {
    a.sumAndAll = d.checked(kSumAndAll);
    a.allExposures = d.checked(kAllExposures);
  }
  if (s.templateId != kMapsNoOptions) {
    a.sum = d.checked(kSum);
    a.number = std::string(trimRight(d.text(kNumber)));
  }
  return a;
}

}  // namespace vexa
