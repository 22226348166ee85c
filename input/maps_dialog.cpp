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

// Set while a callback blanks the number box itself, so that the box's own change
// callback does not take it for the user's typing.
bool blanking = false;

void blankNumber(DLGREC& dlg) {
  blanking = true;
  DLGSETCHAR(dlg, kMapsNumber, "");
  blanking = false;
}

bool isEmpty(const std::string& line) { return trimRight(line) == "EMPTY"; }

}  // namespace

void SUBMAPS2(DLGREC& dlg, int ID, int) {
  if (ID == kMapsSumAndAll || ID == kMapsAllExposures || ID == kMapsSum) {
    for (int other : {kMapsSumAndAll, kMapsAllExposures, kMapsSum})
      if (other != ID) DLGSETLOG(dlg, other, false);
    blankNumber(dlg);
  } else if (ID == kMapsNumber && !blanking) {
    for (int box : {kMapsSumAndAll, kMapsAllExposures, kMapsSum}) DLGSETLOG(dlg, box, false);
  }
}

void SUBMAPS3(DLGREC& dlg, int ID, int) {
  if (ID == kMapsSum)
    blankNumber(dlg);
  else if (ID == kMapsNumber && !blanking)
    DLGSETLOG(dlg, kMapsSum, false);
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
  d.setCheck(kMapsBias, false);
  d.setItems(kMapsBiasFiles, s.recentBias);
  d.setText(kMapsBiasFiles, s.recentBias.empty() ? std::string() : s.recentBias.front());
  d.setCheck(kMapsOpenDialog, s.recentBias.empty());
  if (s.templateId == kMapsThreeOptions) {
    d.setCheck(kMapsSumAndAll, false);
    d.setCheck(kMapsAllExposures, false);
    DLGSETSUB(*d, kMapsSumAndAll, DlgCallback(SUBMAPS2));
    DLGSETSUB(*d, kMapsAllExposures, DlgCallback(SUBMAPS2));
    DLGSETSUB(*d, kMapsSum, DlgCallback(SUBMAPS2));
    DLGSETSUB(*d, kMapsNumber, DlgCallback(SUBMAPS2));
  } else if (s.templateId == kMapsTwoOptions) {
    DLGSETSUB(*d, kMapsSum, DlgCallback(SUBMAPS3));
    DLGSETSUB(*d, kMapsNumber, DlgCallback(SUBMAPS3));
  }
  if (s.templateId != kMapsNoOptions) {
    d.setCheck(kMapsSum, true);
    d.setText(kMapsNumber, "");
  }
  MapsDialogAnswer a;
  a.button = d.modal();
  a.bias = d.checked(kMapsBias);
  a.openDialog = d.checked(kMapsOpenDialog);
  a.biasFile = d.text(kMapsBiasFiles);
  if (s.templateId == kMapsThreeOptions) {
    a.sumAndAll = d.checked(kMapsSumAndAll);
    a.allExposures = d.checked(kMapsAllExposures);
  }
  if (s.templateId != kMapsNoOptions) {
    a.sum = d.checked(kMapsSum);
    a.number = std::string(trimRight(d.text(kMapsNumber)));
  }
  return a;
}

}  // namespace vexa
