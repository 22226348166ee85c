#include "fit/text_export.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/atomic_file.h"
#include "common/blanks.h"
#include "common/edit_format.h"
#include "common/paths.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "formats/file_dialogs.h"
#include "input/set_store.h"
#include "platform/msgbox.h"
#include "plot/curves.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

constexpr int kDialog = 118;
constexpr int kOk = 1;
constexpr int kWriteData = 1241;
constexpr int kWithout = 1344;
constexpr int kWriteFunctions = 1242;
constexpr int kWriteCalc = 1243;
constexpr int kCalibrated = 1429;
constexpr int kLimitsNote = 1104;
constexpr int kSetNote = 1438;
constexpr int kRed = 255;
constexpr int kMaxCalcSteps = 20000;

struct Choices {
  bool data = true;
  bool functions = false;
  bool calc = false;
  bool calibrated = false;
  bool without = true;
};

bool checked(DLGREC& dlg, int id) {
  bool v = false;
  DLGGETLOG(dlg, id, v);
  return v;
}

// Dialog 118; false on Cancel.
bool exportDialog(Choices& c) {
  const Records& r = records();
  DLGREC dlg;
  if (!DLGINIT(kDialog, dlg)) return false;
  DlgScope scope(dlg);
  DLGSETLOG(dlg, kWriteData, true);
  DLGSETLOG(dlg, kWithout, true);
  DLGSETLOG(dlg, kWriteFunctions, false);
  DLGSETLOG(dlg, kWriteFunctions, r.peaktab.PKRESULTS && r.curvevis.CURVESON, DX_ENABLED);
  const CALCSPEC& cs = r.calcspec;
  const bool calcShown = cs.ICSPTYPE != -1 && cs.ICSPMODE > 1 && r.cspderiv.ICSPFIRST != -1;
  DLGSETLOG(dlg, kWriteCalc, false);
  DLGSETLOG(dlg, kWriteCalc, calcShown, DX_ENABLED);
  DLGSETLOG(dlg, kCalibrated, false);
  DLGSETLOG(dlg, kCalibrated, r.xcal.XCALON, DX_ENABLED);
  DLGSETINT(dlg, kLimitsNote, kRed, DX_TEXTCOLOR);
  if (r.setstate.MULTISET) {
    DLGSETCHAR(dlg, kSetNote, "Only the active set will be exported.");
    DLGSETINT(dlg, kSetNote, kRed, DX_TEXTCOLOR);
  } else {
    DLGSETCHAR(dlg, kSetNote, " ");
  }
  if (DLGMODAL(dlg) != kOk) return false;
  c.data = checked(dlg, kWriteData);
  c.functions = checked(dlg, kWriteFunctions);
  c.calc = checked(dlg, kWriteCalc);
  c.calibrated = checked(dlg, kCalibrated);
  c.without = checked(dlg, kWithout);
  return true;
}

// The curve sections go straight into the file; the first failure stops the writing.
class ExportSink final : public CurveDumpSink {
 public:
  explicit ExportSink(AtomicFile& file) : file_(file) {}
  void header(int which) override { write(dumpLabel(which)); }
  void point(double x, double y) override { write(editWrite("(2E17.8)", x, y)); }
  void write(const std::string& line) {
    if (ok_) ok_ = file_.write(line + '\n');
  }
  bool ok() const { return ok_; }

 private:
  AtomicFile& file_;
  bool ok_ = true;
};

// The calibration stands replaced by the identity while it lives, on every path.
class IdentityCalibration {
 public:
  explicit IdentityCalibration(bool replace) : saved_(records().xcal), replaced_(replace) {
    if (!replace) return;
    XCalibration& c = records().xcal;
    c.XCAL(1) = 0.0;
    c.XCAL(2) = 1.0;
    c.XCAL(3) = 0.0;
    c.XCAL(4) = 0.0;
    c.XCALDEG = 1;
  }
  ~IdentityCalibration() {
    if (!replaced_) return;
    XCalibration& c = records().xcal;
    c.XCAL = saved_.XCAL;
    c.XCALDEG = saved_.XCALDEG;
  }
  IdentityCalibration(const IdentityCalibration&) = delete;
  IdentityCalibration& operator=(const IdentityCalibration&) = delete;

 private:
  XCalibration saved_;
  bool replaced_;
};

class DumpMode {
 public:
  DumpMode() { records().plotcontrol.CURVEDUMP = true; }
  ~DumpMode() { records().plotcontrol.CURVEDUMP = false; }
  DumpMode(const DumpMode&) = delete;
  DumpMode& operator=(const DumpMode&) = delete;
};

struct Range {
  int first, last;
};

// The shown channels, within the data.
Range exportedRange() {
  const Records& r = records();
  const SETSTATE& st = r.setstate;
  Range range{r.plotscale.IPLOT1, r.plotscale.IPLOT2};
  if (st.MULTISET) range = {r.setdata.SETFIRST(st.IACTSET), r.setdata.SETLAST(st.IACTSET)};
  range.first = std::max(range.first, 1);
  range.last = std::min(range.last, r.dataset.NDATA);
  return range;
}

void writeData(ExportSink& out, const Choices& c, Range range) {
  const DATASET& d = records().dataset;
  for (int i = range.first; i <= range.last && out.ok(); ++i) {
    const double x = c.calibrated ? ZORCE(d.XDATA(i)) : d.XDATA(i);
    if (c.without)
      out.write(editWrite("(1P,E17.8,E17.8)", x, d.IDATA(i)));
    else
      out.write(editWrite("(1P,E17.8,2E17.8)", x, d.IDATA(i), 1.0 / std::sqrt(d.WDATA(i))));
  }
}

void writeFunctions(ExportSink& out, const Choices& c) {
  const Records& r = records();
  IdentityCalibration identity(r.xcal.XCALON && !c.calibrated);
  DumpMode dump;
  const int IMODEL = r.fitstate.IMODEL;
  const CURVEVIS& cv = r.curvevis;
  if (IMODEL < -1) {
    for (int k = MINMODEL; k <= -2; ++k)
      if (k == IMODEL && cv.ICURVIS(k) != 0) DRAWF2(k, &out);
  } else if (IMODEL >= 1) {
    for (int k = -1; k <= CURVEVIS::kMaxCode && out.ok(); ++k)
      if (cv.ICURVIS(k) != 0) DRAWF2(k, &out);
  }
}

void writeCalculated(ExportSink& out, const Choices& c, Range range) {
  const Records& r = records();
  out.write(dumpLabel(-100));
  if (range.first > range.last) return;
  const double x0 = r.dataset.XDATA(range.first);
  const double x1 = r.dataset.XDATA(range.last);
  const double step = 0.5 / r.plotscale.XSCALE;
  const bool calibrate = c.calibrated && r.xcal.XCALON;
  for (int k = 0; k <= kMaxCalcSteps && out.ok(); ++k) {
    const double x = x0 + k * step;
    if (x > x1) break;
    double y = CSPFUNC()(x);
    if (r.absorption.ABSORPTION) y = r.plotscale.YHIGH - y;
    out.write(editWrite("(2E17.8)", calibrate ? ZORCE(x) : x, y));
  }
}

// One export into `name`; false after its message when the file could not be made.
bool writeExport(const std::string& name, const Choices& c) {
  AtomicFile file;
  if (!file.begin(name)) {
    messageBox("Open Error", "Could not Open Requested File (" + file.error() + ")");
    return false;
  }
  ExportSink out(file);
  const Range range = exportedRange();
  if (c.data) writeData(out, c, range);
  if (c.functions && out.ok()) writeFunctions(out, c);
  if (c.calc && out.ok()) writeCalculated(out, c, range);
  if (out.ok() && file.commit()) return true;
  file.discard();
  messageBox("Write Error", "Could not write " + name + " (" + file.error() + ")");
  return false;
}

bool sameFile(const std::string& a, const std::string& b) {
  if (a == b) return true;
  std::error_code ec;
  return std::filesystem::equivalent(a, b, ec);
}

bool taken(const std::string& name) {
  std::error_code ec;
  return std::filesystem::symlink_status(name, ec).type() != std::filesystem::file_type::not_found;
}

// Of several sets loaded the shown one came from a file of its own, known only by its label.
bool shownSetFile(const Records& r, const std::string& name) {
  const SETSTATE& st = r.setstate;
  if (st.NSETS < 2 || st.IACTSET < 1 || st.IACTSET > st.NSETS || !taken(name)) return false;
  return trimRight(setLabel(name).name) == trimRight(r.setnames.SETNAME(st.IACTSET));
}

// The data file with ".dat"; when that is the open data file itself (or the file of the set
// shown), one Enter and one "Yes" would replace the raw spectrum, so a name that is still free
// beside it is proposed.
std::string defaultName() {
  const Records& r = records();
  if (r.setstate.MULTISET) return {};
  const std::string data(trimRight(r.inputchoice.DATAFILE));
  const std::string name = withExtension(data, "dat");
  if (!sameFile(name, data) && !shownSetFile(r, name)) return name;
  const std::string stem = name.substr(0, name.size() - 4);
  std::string candidate = stem + "-export.dat";
  for (int k = 2; taken(candidate) && k < 10000; ++k)
    candidate = stem + "-export-" + std::to_string(k) + ".dat";
  return taken(candidate) ? std::string() : candidate;
}

}  // namespace

std::string dumpLabel(int which) {
  if (which == -1) return " Dump of fitted function";
  if (which == 0) return " Dump of fitted background";
  if (which >= 1) return " Dump of component " + editWrite("(I3)", std::int64_t{which});
  if (which == -2) return " Dump of fitted polynomial";
  if (which == -100) return " Dump of calculated spectrum";
  return " Dump of non-spectral function";
}

void textExport() {
  for (;;) {
    const std::string name = defaultName();
    Choices c;
    if (!exportDialog(c)) return;
    if (!c.data && !c.functions && !c.calc) return;
    FILEDLG& fd = records().filedlg;
    fd.FDNAME = name;
    fd.FDDIR.clear();
    fd.FDTITLE = std::string("Save to ascii file") + '\0';
    fd.FDFILTER = std::string("All Files\0*.*\0\0", 15);
    const FileChoice choice = FILESAVE();
    if (choice.ISTAT != 0) return;
    if (writeExport(std::string(trimRight(choice.NAME)), c)) return;
  }
}

}  // namespace vexa
