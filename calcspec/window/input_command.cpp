#include <cmath>
#include <numeric>
#include <optional>
#include <string>
#include <vector>

#include "calcspec/readers.h"
#include "calcspec/window/calcspec_window.h"
#include "common/blanks.h"
#include "common/numerics.h"
#include "common/records.h"
#include "common/text_file.h"
#include "dialogs/dialog_layer.h"
#include "formats/file_dialogs.h"
#include "formats/history.h"
#include "platform/exit.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

constexpr int kInputDialog = 152;
constexpr int kFreeFormat = 1173;
constexpr int kCowan = 1174;
constexpr int kHtrans = 1176;
constexpr int kFileName = 1502;
constexpr int kOpenDialog = 1142;

struct Choice {
  int type = 1;
  std::string file;
};

// Dialog 152; nothing when it ends other than by OK.
std::optional<Choice> inputDialog(int preselect) {
  DLGREC d;
  if (!DLGINIT(kInputDialog, d)) return std::nullopt;
  DlgScope scope(d);
  // Only the button to check: unchecking a radio button would check its group's first.
  DLGSETLOG(d, preselect == 2 ? kCowan : preselect == 3 ? kHtrans : kFreeFormat, true);
  const HistoryLists& h = records().history;
  DLGSETINT(d, kFileName, h.NHISTCALC, DX_NITEMS);
  for (int k = 1; k <= h.NHISTCALC; ++k) DLGSETCHAR(d, kFileName, trimRight(h.HISTCALC(k)), k);
  DLGSETCHAR(d, kFileName, h.NHISTCALC > 0 ? trimRight(h.HISTCALC(1)) : std::string_view());
  DLGSETLOG(d, kOpenDialog, h.NHISTCALC == 0);
  if (DLGMODAL(d) != 1 || shuttingDown()) return std::nullopt;
  Choice c;
  c.type = dlgChecked(d, kFreeFormat) ? 1 : dlgChecked(d, kCowan) ? 2 : 3;
  DLGGETCHAR(d, kFileName, c.file, DX_SELECTED);
  c.file = dlgChecked(d, kOpenDialog) ? std::string() : std::string(trimRight(c.file));
  return c;
}

// The system's Open dialog for the type; nothing when cancelled.
std::optional<std::string> chooseFile(int type) {
  FILEDLG& f = records().filedlg;
  f.FDTITLE = type == 1   ? "Open Input File in Free Format"
              : type == 2 ? "Open Cowan Input File"
                          : "Open HTRANS Input File";
  f.FDDIR.clear();
  f.FDNAME.clear();
  f.FDFILTER = std::string("All Files\0*.*\0\0", 15);
  const FileChoice c = FILEOPEN();
  if (c.ISTAT != 0 || c.NAME.empty()) return std::nullopt;
  return c.NAME;
}

RewindableLines fileLines(TextReader& file) {
  RewindableLines r;
  r.next = [&file](std::string& line) {
    switch (file.readLine(line)) {
      case LineStatus::Ok:
      case LineStatus::Cut: return ReadStatus::Ok;
      case LineStatus::EndOfFile: return ReadStatus::End;
      case LineStatus::Error: break;
    }
    return ReadStatus::Error;
  };
  r.rewind = [&file] { return file.rewind(); };
  return r;
}

void freeArrays(CALCSPEC& cs) {
  cs.CSPX.release();
  cs.CSPI.release();
  cs.CSPCURVE.release();
}

// Ascending positions, the intensities following; only when a neighbour descends, and stable.
void sortLines(CALCSPEC& cs) {
  const int n = cs.NCSPPEAK;
  bool descends = false;
  for (int i = 1; i < n && !descends; ++i) descends = cs.CSPX(i + 1) < cs.CSPX(i);
  if (!descends) return;
  std::vector<double> keys(cs.CSPX.v.begin(), cs.CSPX.v.begin() + n);
  std::vector<int> perm(static_cast<std::size_t>(n));
  std::iota(perm.begin(), perm.end(), 1);
  sortWithPermutation(keys, perm);
  std::vector<double> inten(static_cast<std::size_t>(n));
  for (int k = 0; k < n; ++k) inten[static_cast<std::size_t>(k)] = cs.CSPI(perm[static_cast<std::size_t>(k)]);
  std::copy(keys.begin(), keys.end(), cs.CSPX.v.begin());
  std::copy(inten.begin(), inten.end(), cs.CSPI.v.begin());
}

}  // namespace

void cspInput() {
  Records& r = records();
  CALCSPEC& cs = r.calcspec;
  int preselect = cs.ICSPTYPE;
  if (cs.ICSPTYPE == -1) {
    const XCalibration& c = r.xcal;
    if (c.XCALON && c.XCAL(2) != 0.0) {
      cs.CSPA = -c.XCAL(1) / c.XCAL(2);
      cs.CSPB = 1.0 / c.XCAL(2);
    } else {
      cs.CSPA = 0.0;
      cs.CSPB = 1.0;
    }
  } else {
    discardCalcSpectrum(true);
  }
  int type = 1;
  for (;;) {
    const std::optional<Choice> choice = inputDialog(preselect);
    if (!choice) return;
    type = choice->type;
    cs.CSPFILE = choice->file;
    if (cs.CSPFILE.empty()) {
      const std::optional<std::string> name = chooseFile(type);
      if (!name) continue;
      cs.CSPFILE = *name;
    }
    TextReader file;
    if (!file.open(cs.CSPFILE)) {
      messageBox("Open Error", "Please Select A New File");
      continue;
    }
    HISTOUPDATE(3, cs.CSPFILE);
    const RewindableLines lines = fileLines(file);
    const int status = type == 1 ? CSPFREEINP(lines) : type == 2 ? CSPCOWAN(lines) : CSPHTRANS(lines);
    file.close();
    if (status == 0) break;
    freeArrays(cs);
    cs.ICSPTYPE = -1;
    cs.ICSPMODE = 0;
    preselect = type;
    if (shuttingDown()) return;
  }
  cs.ICSPTYPE = type;
  if (!cs.CSPCURVE.allocated()) cs.CSPCURVE.allocate(std::max(r.winmetrics.IWINWPX, 1));
  sortLines(cs);
  cs.ICSPERASE = 0;
  cs.CSPDEFNORM = true;
  cs.ICSPMODE = 1;
  cs.ICSPQUAL = 0;
  CSPPLOT();
  calcSpecHooks().menuItems();
  cs.CSPFWHMG = cs.CSPFWHML = r.peaktab.FWHMC;
  cs.CSPBCG = 0.0;
  cspManipulate();
}

}  // namespace vexa
