#include "input/set_store.h"
#include "common/blanks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <new>
#include <vector>

#include "common/edit_format.h"
#include "common/sp.h"
#include "common/text_code.h"
#include "input/format_codes.h"
#include "input/input_dialogs.h"
#include "input/text_reader.h"
#include "dialogs/dialog_layer.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

constexpr int kNextSetTemplate = 900;
constexpr int kSetLine = 1120;
constexpr int kFile = 1502;
constexpr int kOpenDialog = 1142;
constexpr int kFormatList = 1283;

bool allocateSets(SETDATA& sd, int nsets, int npts) {
  try {
    sd.SETX.allocate(nsets, npts);
    sd.SETI.allocate(nsets, npts);
    sd.SETW.allocate(nsets, npts);
    sd.SETNPTS.v.assign(static_cast<std::size_t>(nsets), 0);
    sd.SETFIRST.v.assign(static_cast<std::size_t>(nsets), 1);
    sd.SETLAST.v.assign(static_cast<std::size_t>(nsets), npts);
  } catch (const std::bad_alloc&) {
    sd.release();
    return false;
  }
  return true;
}

void name(Records& r, int k, const SetLabel& l) {
  r.setnames.SETNAME(k) = l.name;
  r.setnames.SETNAMELEN(k) = l.length;
}

}  // namespace

SetLabel setLabel(std::string_view DATAFILE) {
  const std::string f(trimRight(DATAFILE));
  const std::size_t L = f.size();
  const std::size_t dot = f.rfind('.');
  const std::size_t e = dot == std::string::npos ? L : dot;  // one past the name's end
  const std::size_t slash = e == 0 ? std::string::npos : f.rfind('/', e - 1);
  const std::size_t s = slash == std::string::npos ? 0 : slash + 1;
  // The label is counted in the text cells the legend gives it, two for a wide letter.
  const std::string n(cellsHead(s < e ? std::string_view(f).substr(s, e - s) : std::string_view(),
                                SETNAMES::kNameLength - 2));
  return {n + "  ", static_cast<int>(textCells(n)) + 2};
}

bool sameX(const SETSTATE& st, const SETDATA& sd) {
  const double tol = sp(1.0e-4f);
  const int n1 = sd.SETNPTS(1);
  for (int k = 2; k <= st.NSETS; ++k) {
    if (sd.SETNPTS(k) != n1) return false;
    if (n1 < 1) continue;
    if (std::fabs(sd.SETX(k, 1) - sd.SETX(1, 1)) > tol) return false;
    if (std::fabs(sd.SETX(k, n1) - sd.SETX(1, n1)) > tol) return false;
  }
  return true;
}

void loadSet(Records& r, int k) {
  DATASET& d = r.dataset;
  const SETDATA& sd = r.setdata;
  r.setstate.IACTSET = k;
  const int n = sd.SETNPTS(k);
  d.NDATA = n;
  d.XDATA.v.resize(static_cast<std::size_t>(n));
  d.IDATA.v.resize(static_cast<std::size_t>(n));
  d.WDATA.v.resize(static_cast<std::size_t>(n));
  for (int i = 1; i <= n; ++i) {
    d.XDATA(i) = sd.SETX(k, i);
    d.IDATA(i) = sd.SETI(k, i);
    d.WDATA(i) = sd.SETW(k, i);
  }
}

SetStore storeSet(Records& r) {
  SETSTATE& st = r.setstate;
  SETDATA& sd = r.setdata;
  DATASET& d = r.dataset;
  const int k = st.ISET;
  name(r, k, setLabel(r.inputchoice.DATAFILE));
  if (k == 1) {
    st.NPTS1 = d.NDATA;
    if (!allocateSets(sd, st.NSETS, st.NPTS1)) {
      messageBox("Multiple Data Input", "Sorry, not enough memory for the data sets!");
      return SetStore::Failed;
    }
  }
  const auto holds = [&](const Matrix1<double>& m) { return m.n1 >= st.NSETS && m.n2 >= st.NPTS1; };
  if (!holds(sd.SETX) || !holds(sd.SETI) || !holds(sd.SETW) || sd.SETNPTS.size() < st.NSETS)
    return SetStore::Failed;
  if (d.NDATA > st.NPTS1) {
    // A reader that let a longer set through: keep what fits.
    messageBox(kMultipleInputCaption, kMoreThanFirstText);
    d.NDATA = st.NPTS1;
  }
  sd.SETNPTS(k) = d.NDATA;
  for (int i = 1; i <= d.NDATA; ++i) {
    sd.SETX(k, i) = d.XDATA(i);
    sd.SETI(k, i) = d.IDATA(i);
    sd.SETW(k, i) = d.WDATA(i);
  }
  if (k >= st.NSETS) {
    finishMultipleInput(r);
    return SetStore::Done;
  }
  st.ISET = k + 1;
  const NextSetChoice c = askNextSet(r);
  r.inputchoice.IFORM = c.IFORM;
  r.inputchoice.DATAFILE = c.DATAFILE;
  return SetStore::Next;
}

void finishMultipleInput(Records& r) {
  SETSTATE& st = r.setstate;
  st.SAMEX = sameX(st, r.setdata);
  loadSet(r, 1);
  st.SETOFFSET = 0.0;
}

NextSetChoice askNextSet(const Records& r) {
  const SETSTATE& st = r.setstate;
  const FMTNAMES& f = r.fmtnames;
  NextSetChoice c;
  c.IFORM = r.inputchoice.IFORM;
  DialogRecord dlg(kNextSetTemplate);
  dlg.setText(kSetLine, trimRight(editWrite("('Input Set',I3,'  Out of',I3)", std::int64_t{st.ISET},
                                            std::int64_t{st.NSETS})));
  std::vector<std::string> recent;
  for (int k = 1; k <= r.history.NHISTDATA; ++k) recent.push_back(std::string(trimRight(r.history.HISTDATA(k))));
  dlg.setItems(kFile, recent);
  dlg.setText(kFile, recent.empty() ? std::string() : recent.front());
  dlg.setCheck(kOpenDialog, recent.empty());
  std::vector<std::string> names;
  for (int k = 1; k <= f.NFMT; ++k) names.push_back(std::string(trimRight(f.FMTNAME(k))));
  dlg.setItems(kFormatList, names);
  const int position = IVAL_TO_NEW(c.IFORM);
  int shown = 1;
  for (int k = 1; k <= f.NFMT; ++k)
    if (f.FMTPOS(k) == position) shown = k;
  if (!names.empty())
    DLGSETCHAR(*dlg, kFormatList, names[static_cast<std::size_t>(shown - 1)], DX_SELECTED);
  dlg.modal();  // OK only: the values count however it ends
  // The format at the position chosen, whatever bytes VEXA.INI gave its name.
  if (const int k = dlg.selectedPosition(kFormatList); k >= 1 && k <= f.NFMT)
    c.IFORM = INEW_TO_IVAL(f.FMTPOS(k));
  c.DATAFILE = dlg.checked(kOpenDialog) ? std::string() : trimRight(dlg.text(kFile));
  return c;
}

void binEightBands(Records& r, const ImageBands& image) {
  SETSTATE& st = r.setstate;
  SETDATA& sd = r.setdata;
  const int n = image.width;
  const int b = image.height / 8;
  st.MULTISET = true;
  st.NPTS1 = n;
  st.NSETS = 8;
  st.ISET = 1;
  st.SAMEX = true;
  if (!allocateSets(sd, 8, n)) {
    messageBox("Multiple Data Input", "Sorry, not enough memory for the data sets!");
    st.MULTISET = false;
    st.NSETS = 1;
    st.NPTS1 = 1;
    return;
  }
  st.SETOFFSET = 1.0;
  std::vector<double> I(static_cast<std::size_t>(n));
  for (int k = 1; k <= 8; ++k) {
    std::fill(I.begin(), I.end(), 0.0);
    for (int row = (k - 1) * b + 1; row <= k * b; ++row)
      for (int i = 1; i <= n; ++i)
        I[static_cast<std::size_t>(i - 1)] +=
            static_cast<double>(image.pixels[static_cast<std::size_t>(row - 1) * static_cast<std::size_t>(n) +
                                             static_cast<std::size_t>(i - 1)]);
    if (image.backgroundCorrection && n > 10) {
      std::vector<double> sorted = I;
      std::nth_element(sorted.begin(), sorted.begin() + 2, sorted.end());
      const double bg = sorted[2];
      for (double& v : I) v -= bg;
    }
    sd.SETNPTS(k) = n;
    for (int i = 1; i <= n; ++i) {
      const double v = I[static_cast<std::size_t>(i - 1)];
      sd.SETI(k, i) = v;
      sd.SETW(k, i) = 1.0 / (std::fabs(v) + 9.0 * b);
      sd.SETX(k, i) = i;
    }
    const std::string label = "Row: " + std::to_string((k - 1) * b + 1) + "-" + std::to_string(k * b);
    name(r, k, {label + "  ", static_cast<int>(label.size()) + 2});
  }
  loadSet(r, 1);
}

bool storeSetsOfOneFile(Records& r, std::span<const double> X, const std::vector<std::vector<double>>& I,
                        const std::vector<std::vector<double>>& W) {
  SETSTATE& st = r.setstate;
  SETDATA& sd = r.setdata;
  const int nsets = static_cast<int>(I.size());
  const int n = static_cast<int>(X.size());
  if (!allocateSets(sd, nsets, n)) {
    messageBox("Multiple Data Input", "Sorry, not enough memory for the data sets!");
    return false;
  }
  st.NSETS = nsets;
  st.MULTISET = true;
  st.NPTS1 = n;
  st.SAMEX = true;
  st.ISET = 1;
  for (int k = 1; k <= nsets; ++k) {
    sd.SETNPTS(k) = n;
    for (int i = 1; i <= n; ++i) {
      const auto j = static_cast<std::size_t>(i - 1);
      sd.SETX(k, i) = X[j];
      sd.SETI(k, i) = I[static_cast<std::size_t>(k - 1)][j];
      sd.SETW(k, i) = W[static_cast<std::size_t>(k - 1)][j];
    }
  }
  loadSet(r, 1);
  st.SETOFFSET = 1.0;
  return true;
}

}  // namespace vexa
