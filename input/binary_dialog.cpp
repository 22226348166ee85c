#include "dialogs/dialog_layer.h"
#include "input/binary_reader.h"
#include "input/input_dialogs.h"

namespace vexa {

namespace {

constexpr int kTemplate = 907;
constexpr int kTitle = 1120, kCount = 1121, kRange = 1122;
constexpr int kIndex = 1150, kXValue = 1151;
constexpr int kStart = 1013, kEnd = 1014;
constexpr int kNewFile = 1154;

}  // namespace

// CB_RANGE_BIN: the radio button just selected shows BINRANGE's values of its mode.
void CB_RANGE_BIN(DLGREC& dlg, int id, const BINRANGE& b) {
  bool on = false;
  DLGGETLOG(dlg, id, on);
  if (!on) return;
  const auto [start, end] = binRangeTexts(id == kXValue ? 2 : 1, b, b.RANGEI2);
  DLGSETCHAR(dlg, kStart, start);
  DLGSETCHAR(dlg, kEnd, end);
}

BinRangeDialog binRangeDialog() {
  return [](const BinDialogShown& shown, const BINRANGE& b) {
    DialogRecord d(kTemplate);
    d.setText(kTitle, shown.titleLine);
    d.setText(kCount, shown.countLine);
    d.setText(kRange, shown.rangeLine);
    const int mode = b.RANGEMODE == 2 ? 2 : 1;
    d.setCheck(mode == 2 ? kXValue : kIndex, true);
    const auto [start, end] = binRangeTexts(mode, b, shown.N);
    d.setText(kStart, start);
    d.setText(kEnd, end);
    for (int id : {kIndex, kXValue})
      DLGSETSUB(*d, id, DlgCallback([&b](DLGREC& dlg, int which, int) { CB_RANGE_BIN(dlg, which, b); }));
    const int button = d.modal();
    BinDialogAnswer a;
    a.mode = d.checked(kXValue) ? 2 : 1;
    a.start = d.text(kStart);
    a.end = d.text(kEnd);
    a.exit = button == 1 ? BinDialogAnswer::Exit::Ok
             : button == kNewFile ? BinDialogAnswer::Exit::NewFile
                                  : BinDialogAnswer::Exit::Cancel;
    return a;
  };
}

}  // namespace vexa
