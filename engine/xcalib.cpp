#include "engine/xcalib.h"

#include "common/atomic_file.h"
#include "engine/polydatafit.h"

namespace vexa {
namespace {

using namespace std::string_literals;

// The peak file's lines, or nullopt when the user cancelled (menus already enabled).
std::optional<PeakFileText> findPeakFile(Records& r, XCalUi& ui) {
  PEAKFILESTATE& pfs = r.peakfilestate;
  if (pfs.PEAKFILEOPEN) {
    PeakFileText text = readPeakFile(pfs.PEAKFILE);
    if (!text.error.empty()) {
      ui.messageBox("Error Opening Peak File", text.error);
      ui.enableMenus();
      return std::nullopt;
    }
    return text;
  }
  for (;;) {
    const std::optional<bool> remainOpen = ui.noPeakFileDialog();
    if (!remainOpen) {
      ui.enableMenus();
      return std::nullopt;
    }
    FILEDLG& dlg = r.filedlg;
    dlg.FDTITLE = "Open Old Peak List File";
    dlg.FDDIR.clear();
    dlg.FDNAME = ".peak";
    dlg.FDFILTER = "Peak Files\0*.peak\0All Files\0*.*\0\0"s;
    const auto path = ui.fileOpen(dlg);
    if (!path) continue;
    PeakFileText text = readPeakFile(*path);
    if (!text.error.empty()) continue;
    // Kept only once it could be read, so the session never holds an unreadable peak file.
    if (*remainOpen) {
      pfs.PEAKFILE = *path;
      pfs.PEAKFILEOPEN = true;
      ui.setPeakFileItem(kClosePeakFileItem);
    }
    ui.setDefDir(r.inputchoice.DATAFILE);
    return text;
  }
}

void forgetPeakFile(Records& r, XCalUi& ui) {
  r.peakfilestate.PEAKFILEOPEN = false;
  ui.setPeakFileItem(kOpenPeakFileItem);
}

// False when the user cancelled the save dialog or the file could not be written.
bool writeCalibratedFile(Records& r, const REFLINES& ref, const PeakFileText& text, XCalUi& ui) {
  FILEDLG& dlg = r.filedlg;
  dlg.FDTITLE = "Save as Calibrated Peak File";
  dlg.FDDIR.clear();
  dlg.FDNAME.clear();
  dlg.FDFILTER = "All Files\0*.*\0\0"s;
  const auto path = ui.fileSave(dlg);
  if (!path) return false;
  ui.setDefDir(r.inputchoice.DATAFILE);
  if (const auto error = writeFileAtomically(*path, calibratedPeakList(text.lines, r.polyfit, ref.REFDEG))) {
    ui.messageBox("Error Writing Calibrated Peak File", *error);
    return false;
  }
  return true;
}

}  // namespace

void SUBPOLYREF(Records& r, REFLINES& ref, XCalUi& ui) {
  ui.grayMenus();
  const std::optional<PeakFileText> text = findPeakFile(r, ui);
  if (!text) return;

  const RefReadResult read = readReferenceLines(text->lines, ref);
  switch (read.status) {
    case RefReadResult::Status::NoReference:
    case RefReadResult::Status::OneReference:
      ui.messageBox("Too few reference lines",
                    read.status == RefReadResult::Status::NoReference
                        ? "No reference lines found - terminate and close Peak File"
                        : "Only one reference line found - terminate and close Peak File");
      ui.enableMenus();
      forgetPeakFile(r, ui);
      return;
    case RefReadResult::Status::TooMany:
      ui.messageBox("Too many reference lines", "Sorry, max 100 references");
      forgetPeakFile(r, ui);
      ui.enableMenus();
      return;
    case RefReadResult::Status::LineError:
      ui.readErrorDialog(readErrorText(read.errorLine));
      ui.enableMenus();
      return;
    case RefReadResult::Status::Ok:
      break;
  }

  CalDialogState state;
  state.countText = referenceCountText(read.nref, read.nlines);
  state.enable2 = read.nref >= 3;
  state.enable3 = read.nref >= 4;
  const auto degree = [&](int id) -> std::optional<CalFitTexts> {
    auto texts = SUBLSQBUTT(ref, r.polyfit, id);
    if (!texts) ui.messageBox(kPolyFitErrorCaption, kPolyFitErrorText);
    return texts;
  };
  for (;;) {
    if (!ui.calibrationDialog(state, degree)) break;
    if (!state.fitted) break;
    if (state.useChecked) {
      applyCalibration(r.xcal, r.polyfit, ref.REFDEG);
      ui.redrawWithPanel();
    }
    if (state.writeChecked && !writeCalibratedFile(r, ref, *text, ui)) continue;
    break;
  }
  ui.enableMenus();
}

}  // namespace vexa
