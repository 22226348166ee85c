#include "fit/peak_file.h"

#include <cmath>
#include <cstdio>

#include "common/blanks.h"
#include "common/file_open.h"
#include "common/paths.h"
#include "common/records.h"
#include "common/text_code.h"
#include "engine/reflines.h"
#include "engine/result_format.h"
#include "fit/output_format.h"
#include "fit/reset.h"
#include "fit/setfix_command.h"
#include "formats/history.h"
#include "formats/openutfil.h"
#include "platform/menus.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

constexpr int kFileMenu = 1;
constexpr int kPeakFileItem = 4;
constexpr int kShow = -89;

void cannotOpen(const std::string& reason) {
  messageBox("Error Opening Peak File", reason);
}

// Steps 2.1-2.3: the name, and the file created when missing (never truncated). False when
// the user cancelled or the file cannot be made.
bool choosePeakFile() {
  Records& r = records();
  PEAKFILESTATE& p = r.peakfilestate;
  p.PEAKFILE = withExtension(r.inputchoice.DATAFILE, "peak");
  int KIND = kPeakListKind;
  OPENUTFIL(kPeakUnit, p.PEAKFILE, KIND);
  if (KIND < 0) return false;
  const std::string name(trimRight(p.PEAKFILE));
  OpenResult o = openFile(name, OpenMode::Append);
  if (!o.file) {
    cannotOpen(o.message);
    return false;
  }
  std::fclose(o.file);
  p.PEAKFILEOPEN = true;
  HISTOUPDATE(2, name);
  modifyMenuText(kFileMenu, kPeakFileItem, "Close Current Peak File");
  return true;
}

void forgetPeakFile() {
  records().peakfilestate.PEAKFILEOPEN = false;
  modifyMenuText(kFileMenu, kPeakFileItem, "Open an Old Peak File");
}

}  // namespace

std::string peakFileLine(int I) {
  const Records& r = records();
  const PEAKTAB& t = r.peaktab;
  const ResultFormat rf =
      chooseResultFormat(r.outformats, r.plotscale.YHIGH, r.plotscale.LOGPLOT, outputFormatSmallBound());
  double value = std::abs(t.PKINT(I));
  const int IMODEL = r.fitstate.IMODEL;
  if (r.outformats.AREAMODE != 0 && IMODEL != 20 && IMODEL != -1) {
    double A = 0.0, DA = 0.0;
    AREA(I, A, DA);
    value = std::abs(A);
  }
  return padded(resultText(rf, t.PKPOS(I), value), kPeakFileLineLength);
}

void peakFileCommand(int code) {
  Records& r = records();
  const int NPEAK = r.fitstate.NPEAK;
  if (!r.peaktab.PKRESULTS || NPEAK == 0) code = kShow;
  if (!r.peakfilestate.PEAKFILEOPEN && !choosePeakFile()) return;

  const std::string name(trimRight(r.peakfilestate.PEAKFILE));
  PeakFileText old = readPeakFile(name);
  if (!old.error.empty()) {
    cannotOpen(old.error);
    return;
  }
  const int NOLDLINES = static_cast<int>(old.lines.size());
  std::vector<std::string> PEAKLINES;
  PEAKLINES.reserve(old.lines.size() + (code == kShow ? 0 : NPEAK));
  for (const std::string& line : old.lines) PEAKLINES.push_back(paddedCells(line, kPeakFileLineLength));
  EditorWords& ed = r.editorwords;
  if (code == kShow) {
    if (NOLDLINES < 1) {
      messageBox("Empty peak file", "Sorry, but there are no lines in the peak file");
      forgetPeakFile();
      return;
    }
    ed.EDSTARTLINE = 0;
  } else {
    for (int i = 1; i <= NPEAK; ++i) PEAKLINES.push_back(peakFileLine(i));
    ed.EDSTARTLINE = NOLDLINES;
  }
  ed.NEDLINES = static_cast<int>(PEAKLINES.size());
  ed.EDFILEUNIT = kPeakUnit;
  editorStartHooks().peakList(std::move(PEAKLINES));
}

}  // namespace vexa
