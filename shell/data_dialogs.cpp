// Weights, binary export, smoothing and the X calibration, each through its dialog.

#include "common/blanks.h"
#include "common/file_open.h"
#include "common/paths.h"
#include "common/records.h"
#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "input/weights.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "shell/dialog_values.h"
#include "shell/initialsettings.h"
#include "shell/menu_callbacks.h"
#include "shell/menu_command.h"
#include "formats/setdefdir.h"
#include "shell/submenu_commands.h"

#include <array>
#include <cmath>
#include <optional>

namespace vexa {

namespace {

constexpr int kRed = 255;
constexpr int kSmoothingItem = 14;

bool severalSets() {
  const SETSTATE& s = records().setstate;
  return s.MULTISET || s.ONLYACTIVE;
}

void redNote(DLGREC& dlg, int id, std::string_view text) {
  DLGSETCHAR(dlg, id, text);
  DLGSETINT(dlg, id, kRed, DX_TEXTCOLOR);
}

// The button that closed a dialog of buttons only (0 when it cannot be shown); redText, when
// given, is shown in red.
int question(int dialog, int redText = 0) {
  DLGREC dlg;
  if (!DLGINIT(dialog, dlg)) return 0;
  DlgScope scope(dlg);
  if (redText) DLGSETINT(dlg, redText, kRed, DX_TEXTCOLOR);
  return DLGMODAL(dlg);
}

// The weights dialog: the rule boxes with their edit boxes.
constexpr int kWeightDialog = 203;
struct WeightBox {
  int box;
  int edit;  // 0: none
};
constexpr WeightBox kWeightBoxes[] = {{1337, 0}, {1338, 1339}, {1334, 1333}, {1336, 1335}};

void setWeightNumber(DLGREC& dlg, int id, double v) {
  const double a = std::fabs(v);
  if (a < sp(1e-20f))
    setBoxNumber(dlg, id, "I2", v);
  else if ((a > sp(0.1f) && a <= 99900.0) || a == sp(1e-20f))
    setBoxNumber(dlg, id, "F8.2", v);
  else
    setBoxNumber(dlg, id, "1PE11.3", v);
}

// CHECK_W on the dialog: a rule box checked, or an edit box typed in, leaves its own rule
// the only one checked.
void checkWeightBoxes(DLGREC& dlg, int id, int) {
  bool on[4] = {};
  for (int i = 0; i < 4; ++i) DLGGETLOG(dlg, kWeightBoxes[i].box, on[i]);
  const WeightBoxes b = CHECK_W({on[0], on[1], on[2], on[3]}, id);
  const bool now[4] = {b.poisson, b.constant, b.sigma, b.percent};
  for (int i = 0; i < 4; ++i)
    if (now[i] != on[i]) DLGSETLOG(dlg, kWeightBoxes[i].box, now[i]);
}

// A positive weight value of an edit box; nullopt when unreadable or too small.
std::optional<double> weightValue(DLGREC& dlg, int id) {
  const auto v = boxReal(dlg, id);
  if (!v || *v < sp(1e-25f)) return std::nullopt;
  return v;
}

// The binary export.
constexpr int kExportDialog = 200;
constexpr int kExistsDialog = 190;
constexpr int kTitleBox = 1314;
constexpr int kNameBox = 1143;
constexpr int kUseFileDialog = 1142;
constexpr int kCalibrationNote = 1322;
constexpr int kSmoothingNote = 1323;
constexpr int kOverwrite = 1306;

void defaultBinaryName() {
  BinaryFile& b = records().binfile;
  const std::string data(trimRight(records().inputchoice.DATAFILE));
  const std::size_t slash = data.find_last_of('/');
  const bool dotted = data.find('.', slash == std::string::npos ? 0 : slash + 1) != std::string::npos;
  b.BINFILE = withExtension(data, "vxbin");
  if (dotted) b.BINTITLE.clear();
}

void exportNotes(DLGREC& dlg) {
  const bool calibrated = calibrationInForce();
  const bool several = severalSets();
  if (calibrated && several)
    redNote(dlg, kCalibrationNote, "X-values will be calibrated, Only data for the active set are written");
  else if (calibrated)
    redNote(dlg, kCalibrationNote, "X-values will be calibrated.");
  else if (several)
    redNote(dlg, kCalibrationNote, "Only data for the active set are written");
  else
    DLGSETLOG(dlg, kCalibrationNote, false, DX_ENABLED);
  if (records().smoothing.SMOOTHED)
    DLGSETCHAR(dlg, kSmoothingNote, "The local smoothing will be removed before writing the data!");
  else
    DLGSETLOG(dlg, kSmoothingNote, false, DX_ENABLED);
}

std::string boxText(DLGREC& dlg, int id) {
  std::string text;
  DLGGETCHAR(dlg, id, text);
  return std::string(trimRight(text));
}


// True when the file is chosen, false when the export is cancelled.
bool chooseBinaryFile() {
  BinaryFile& b = records().binfile;
  b.BINMADE = false;
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(kExportDialog, dlg)) return false;
    DlgScope scope(dlg);
    exportNotes(dlg);
    DLGSETCHAR(dlg, kTitleBox, b.BINTITLE);
    DLGSETCHAR(dlg, kNameBox, b.BINFILE);
    DLGSETLOG(dlg, kUseFileDialog, false);
    if (DLGMODAL(dlg) == 2) return false;
    b.BINTITLE = boxText(dlg, kTitleBox);
    bool fileDialog = false;
    DLGGETLOG(dlg, kUseFileDialog, fileDialog);
    if (fileDialog) {
      FILEDLG& f = records().filedlg;
      f.FDTITLE = "Save to Binary Direct Access File";
      f.FDDIR.clear();
      f.FDNAME = b.BINFILE;
      static constexpr char kFilter[] = "VXbinary\0*.vxbin\0All Files\0*.*\0\0";
      f.FDFILTER = std::string(kFilter, sizeof kFilter - 1);
      const FileChoice choice = menuHooks().FILESAVE();
      if (choice.ISTAT != 0) return false;
      b.BINFILE = choice.NAME;
      return true;
    }
    b.BINFILE = boxText(dlg, kNameBox);
    switch (createNewFile(b.BINFILE)) {
      case CreateStatus::Created:
        b.BINMADE = true;
        SETDEFDIR(records().inputchoice.DATAFILE);
        return true;
      case CreateStatus::Exists:
        if (question(kExistsDialog) == kOverwrite) return true;
        break;
      case CreateStatus::Failed:
        messageBox("Open file error", "Please select a different file");
        break;
    }
  }
}

// Smoothing.
constexpr int kSmoothDialog = 149;
constexpr int kWarningDialog = 151;
constexpr int kPointsBox = 1190;
constexpr int kUnsmooth = 1192;
constexpr int kPermanent = 1193;
constexpr int kSmoothNote = 1444;
constexpr int kWarning = 1120;
constexpr int kYes = 6;
constexpr int kSmoothCode = 574;
constexpr int kPermanentCode = 575;

// Only "Yes" confirms: the warning's close box, like its default "No", goes back.
bool permanentConfirmed() { return question(kWarningDialog, kWarning) == kYes; }

void smoothingMark(bool on) {
  modifyMenuState(kMainMenu, kSmoothingItem, on ? MenuState::Checked : MenuState::Unchecked);
}

void smoothing() {
  SMOOTHING& s = records().smoothing;
  std::optional<MenuBracket> grayed(std::in_place, Bracket::Menus);
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(kSmoothDialog, dlg)) return;
    DlgScope scope(dlg);
    if (s.NSMOOTHED > 0)
      setBoxNumber(dlg, kPointsBox, "I3", 2.0 * s.NSMOOTHED + 1);
    else
      DLGSETCHAR(dlg, kPointsBox, "3");
    DLGSETLOG(dlg, kUnsmooth, s.SMOOTHED, DX_ENABLED);
    DLGSETLOG(dlg, kPermanent, false);
    if (severalSets()) redNote(dlg, kSmoothNote, "Smoothing apply only to the active set");
    const int button = DLGMODAL(dlg);
    if (button == kUnsmooth) {
      s.SMOOTHCOPY = false;
      grayed.reset();
      smoothingMark(false);
      fitCode('J');
      return;
    }
    if (button != 1) return;
    const auto points = boxInt(dlg, kPointsBox);
    if (!points) continue;
    s.NSMOOTH = static_cast<int>(std::max((static_cast<long long>(*points) - 1) / 2, 1LL));
    bool permanent = false;
    DLGGETLOG(dlg, kPermanent, permanent);
    if (!permanent) {
      grayed.reset();
      smoothingMark(true);
      if (s.SMOOTHED) {
        if (s.NSMOOTH == s.NSMOOTHED) return;
        // Less smoothing than applied starts again from the unsmoothed copy.
        if (s.NSMOOTH < s.NSMOOTHED) s.NSMOOTHED = -1;
      }
      s.SMOOTHCOPY = s.SMOOTHED;
      fitCode(kSmoothCode);
      return;
    }
    if (!permanentConfirmed()) continue;
    grayed.reset();
    fitCode(kPermanentCode);
    return;
  }
}

// The X calibration.
constexpr int kCalibrationDialog = 105;
constexpr int kMapsCalibrationDialog = 139;
constexpr int kNoCalibration = 3;
constexpr int kRough = 1130;
constexpr int kCoefficientBoxes[] = {1013, 1002, 1003, 1004};
constexpr int kMaps = 8;

double roughScale(int grooves) {
  switch (grooves) {
    case 600: return sp(0.45f);
    case 1200: return sp(0.225f);
    case 2400: return sp(0.1125f);
    default: return 0.0;
  }
}

void noCalibration(XCalibration& c) {
  c.XCAL(1) = 0.0;
  c.XCAL(2) = 1.0;
  c.XCAL(3) = 0.0;
  c.XCAL(4) = 0.0;
  c.XCALDEG = 1;
}

void degreeFromCoefficients(XCalibration& c) {
  const double tiny = 1e-30;
  if (std::fabs(c.XCAL(4)) > tiny)
    c.XCALDEG = 3;
  else if (std::fabs(c.XCAL(3)) > tiny)
    c.XCALDEG = 2;
  else if (std::fabs(c.XCAL(2)) > tiny)
    c.XCALDEG = 1;
  else
    noCalibration(c);
}

// False when cancelled.
bool editCalibration() {
  XCalibration& c = records().xcal;
  const MapsGrating& g = records().mapsgrating;
  const bool maps = records().inputchoice.IFORM == kMaps && roughScale(g.MAPSGROOVES) != 0.0;
  // Typed coefficients reach XCAL only when all four read; until then the dialog shows
  // what was read so far.
  std::array<double, 4> shown{c.XCAL(1), c.XCAL(2), c.XCAL(3), c.XCAL(4)};
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(maps ? kMapsCalibrationDialog : kCalibrationDialog, dlg)) return false;
    DlgScope scope(dlg);
    if (maps) DLGSETLOG(dlg, kRough, false);
    for (int i = 0; i < 4; ++i) setBoxNumber(dlg, kCoefficientBoxes[i], "1PE12.5", shown[i]);
    const int button = DLGMODAL(dlg);
    if (button == kNoCalibration) {
      noCalibration(c);
      return true;
    }
    if (button == 2) return false;
    if (button != 1) return true;
    bool rough = false;
    if (maps) DLGGETLOG(dlg, kRough, rough);
    if (rough) {
      c.XCALDEG = 1;
      c.XCAL(2) = roughScale(g.MAPSGROOVES);
      c.XCAL(1) = g.MAPSCENTRE - 512.0 * c.XCAL(2);
      return true;
    }
    bool all = true;
    for (int i = 0; i < 4 && all; ++i) {
      const auto v = boxReal(dlg, kCoefficientBoxes[i]);
      if (v) shown[i] = *v;
      all = v.has_value();
    }
    if (!all) continue;
    for (int i = 0; i < 4; ++i) c.XCAL(i + 1) = shown[i];
    degreeFromCoefficients(c);
    return true;
  }
}

}  // namespace

void SUBCHANGE_W(bool) {
  WeightMode& w = records().weightmode;
  MenuBracket grayed(Bracket::Menus);
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(kWeightDialog, dlg)) return;
    DlgScope scope(dlg);
    if (severalSets()) redNote(dlg, 1340, "Transformation apply only to the active set");
    setWeightNumber(dlg, 1339, w.WCONST);
    setWeightNumber(dlg, 1333, w.WSIGMA);
    setWeightNumber(dlg, 1335, w.WPERCENT);
    for (int i = 0; i < 4; ++i) DLGSETLOG(dlg, kWeightBoxes[i].box, w.WEIGHTMODE == i + 1);
    for (int id : {1336, 1334, 1337, 1338, 1339, 1333, 1335})
      DLGSETSUB(dlg, id, DlgCallback(&checkWeightBoxes));
    if (DLGMODAL(dlg) == 2) return;
    int chosen = 0;
    for (int i = 0; i < 4 && chosen == 0; ++i) {
      bool on = false;
      DLGGETLOG(dlg, kWeightBoxes[i].box, on);
      if (on) chosen = i + 1;
    }
    if (chosen == 0) continue;
    if (chosen == 2) w.WEIGHTMODE = 2;
    if (chosen > 1) {
      const auto v = weightValue(dlg, kWeightBoxes[chosen - 1].edit);
      if (!v) continue;
      double WeightMode::*value[] = {nullptr, &WeightMode::WCONST, &WeightMode::WSIGMA,
                                     &WeightMode::WPERCENT};
      w.*value[chosen - 1] = *v;
    }
    w.WEIGHTMODE = chosen;
    sessionCodes({43});
    return;
  }
}

void SUBWBINARY(bool) {
  menuCommand(&SUBWBINARY, false, Bracket::Menus, [] {
    defaultBinaryName();
    if (chooseBinaryFile()) sessionCodes({42});
  });
}

void SUBZORAPPJ(bool) { menuCommand(&SUBZORAPPJ, true, Bracket::None, smoothing); }

void SUBCAL(bool) {
  menuCommand(&SUBCAL, false, Bracket::Menus, [] {
    const bool was = calibrationInForce();
    if (!editCalibration()) return;
    XCalibration& c = records().xcal;
    c.XCALON = calibrationInForce();
    if (was || c.XCALON) menuHooks().CLEAR02(2);
  });
}

}  // namespace vexa
