#include "fit/log_lines.h"

#include <cmath>
#include <cstdint>

#include "common/blanks.h"
#include "common/edit_format.h"
#include "fit/reset.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

constexpr const char* kPosition = "1X,F13.5,' +-',F10.5,2X,F10.2,' +- ',F6.2";
constexpr const char* kGauss = "2X,F10.5,' +-',F9.5";
constexpr const char* kLorentz = "F10.5,' +-',F9.5";
constexpr const char* kTail = "1X,F8.2,' +-',F8.2,1X,1PE9.2,2X,A4,A";

enum class Widths { None, Gauss, Lorentz, Both };

std::string fmt(std::initializer_list<std::string_view> parts) {
  std::string f = "(";
  for (std::string_view p : parts) {
    if (f.size() > 1) f += ',';
    f += p;
  }
  return f + ")";
}

// An integer field keeps the truncated value while 64 bits hold it; beyond, the real value
// fills the field with asterisks.
EditValue truncated(double v) {
  if (std::isfinite(v) && std::abs(v) < 9.2e18) return static_cast<std::int64_t>(std::trunc(v));
  return v;
}

struct Pair {
  double value, error;
};

Pair valuePair(const Records& r, int i, bool areas) {
  const PEAKTAB& t = r.peaktab;
  if (!areas) return {std::abs(t.PKINT(i)), std::abs(t.PKDINT(i))};
  double A = 0.0, DA = 0.0;
  AREA(i, A, DA);
  return {std::abs(A), std::abs(DA)};
}

Widths firstWidths(int IMODEL) {
  if (IMODEL >= 10 && IMODEL <= 13) return Widths::Both;
  if (IMODEL == 8 || IMODEL == 9) return Widths::Lorentz;
  return Widths::Gauss;
}

Widths furtherWidths(int IMODEL) {
  switch (IMODEL) {
    case 5: case 7: return Widths::Gauss;
    case 9: return Widths::Lorentz;
    case 11: case 12: case 13: return Widths::Both;
    default: return Widths::None;
  }
}

// The position group of peak i with the widths of `w`; the widths are G, dG, L, dL.
std::string peakRecord(const Records& r, int i, double di, const Pair& p, Widths w,
                       const double (&widths)[4]) {
  const PEAKTAB& t = r.peaktab;
  const double pos = ZORCE(t.PKPOS(i));
  const double dpos = di * t.PKDPOS(i);
  switch (w) {
    case Widths::None: return editWrite(fmt({kPosition}), pos, dpos, p.value, p.error);
    case Widths::Gauss:
      return editWrite(fmt({kPosition, kGauss}), pos, dpos, p.value, p.error, widths[0], widths[1]);
    case Widths::Lorentz:
      return editWrite(fmt({kPosition, "24X", kLorentz}), pos, dpos, p.value, p.error, widths[0], widths[1]);
    case Widths::Both:
      return editWrite(fmt({kPosition, kGauss, kLorentz}), pos, dpos, p.value, p.error, widths[0],
                       widths[1], widths[2], widths[3]);
  }
  return {};
}

std::string tail(const Records& r, double FITCHI2, const std::string& type, const std::string& label) {
  const PEAKTAB& t = r.peaktab;
  return editWrite(fmt({kTail}), t.BCGCONST, t.DBCGCONST, FITCHI2, type, " " + label);
}

std::vector<std::string> singleFileBlock(Records& r, double FITCHI2, const std::string& type,
                                         const std::string& label) {
  const PEAKTAB& t = r.peaktab;
  const int IMODEL = r.fitstate.IMODEL;
  const int NPEAK = r.fitstate.NPEAK;
  const bool areas = r.outformats.AREAMODE != 0;
  std::vector<std::string> lines;
  auto heights = [&](int i) { return Pair{std::abs(t.PKINT(i)), std::abs(t.PKDINT(i))}; };
  if (IMODEL == 20) {
    const Pair p = heights(1);
    lines.push_back(editWrite(fmt({kPosition, "51X,F8.2,19X,A4,A"}), ZORCE(t.PKPOS(1)), t.PKDPOS(1),
                              p.value, p.error, t.BCGCONST, type, " " + label));
  } else if (IMODEL == -1) {
    for (int i = 1; i <= NPEAK; ++i) {
      const Pair p = heights(i);
      const double pos = ZORCE(t.PKPOS(i));
      lines.push_back(i == 1 ? editWrite(fmt({kPosition, "78X,A4,A"}), pos, t.PKDPOS(i), p.value,
                                         p.error, type, " " + label)
                             : editWrite(fmt({kPosition}), pos, t.PKDPOS(i), p.value, p.error));
    }
  } else {
    const double d1 = DZORCE(t.PKPOS(1));
    const double first[4] = {d1 * t.FWHMC, d1 * t.DFWHMC, d1 * t.FWHMLC, d1 * t.DFWHMLC};
    const Widths w = firstWidths(IMODEL);
    std::string line = peakRecord(r, 1, d1, valuePair(r, 1, areas), w, first);
    // The Lorentz group stands blank; the blank after it opens the tail.
    if (w == Widths::Gauss) line += std::string(22, ' ');
    lines.push_back(line + tail(r, FITCHI2, type, label));
    for (int i = 2; i <= NPEAK; ++i) {
      const double di = DZORCE(t.PKPOS(i));
      const double own[4] = {di * t.PKFWHM(i), di * t.PKDFWHM(i), di * t.PKFWHML(i), di * t.PKDFWHML(i)};
      lines.push_back(peakRecord(r, i, di, valuePair(r, i, areas), furtherWidths(IMODEL), own));
    }
  }
  lines.emplace_back(" ");
  return lines;
}

bool ownGaussWidths(int IMODEL) {
  return IMODEL == 5 || IMODEL == 7 || IMODEL == 9 || (IMODEL >= 11 && IMODEL <= 13);
}

constexpr int kPeaksPerRecord = 100;

// The series record. Its areas are taken before FWHMC becomes the first peak's width: model 12
// takes its areas from the common width. Peaks past the hundredth continue on further records
// whose leading fields stand blank, so every peak stays in the columns of its place.
std::vector<std::string> seriesRecords(Records& r, const std::string& type) {
  PEAKTAB& t = r.peaktab;
  const int NPEAK = r.fitstate.NPEAK;
  const bool areas = r.outformats.AREAMODE != 0;
  std::vector<Pair> pairs;  // LOGVAL, LOGERR
  for (int i = 1; i <= NPEAK; ++i) pairs.push_back(valuePair(r, i, areas));
  if (ownGaussWidths(r.fitstate.IMODEL)) t.FWHMC = t.PKFWHM(1);
  std::string line = editWrite("(I4)", std::int64_t{r.fileseries.FILENUM});
  if (r.inputchoice.IFORM == 8) line += editWrite("(F10.4)", r.logstate.MAPSFOIL);
  line += editWrite("(A6,F9.2,F7.2)", "  " + type, t.BCGCONST, t.FWHMC);
  const std::size_t lead = line.size();
  std::vector<std::string> lines;
  for (int i = 1; i <= NPEAK; ++i) {
    if (i > 1 && (i - 1) % kPeaksPerRecord == 0) {
      lines.push_back(line);
      line.assign(lead, ' ');
    } else if (i > 1) {
      line += "  ";  // the 2X between peaks; none ends a record
    }
    const Pair& p = pairs[static_cast<std::size_t>(i - 1)];
    line += editWrite("(F8.2,F9.1,' +-',I5)", t.PKPOS(i), p.value, truncated(p.error));
  }
  lines.push_back(line);
  return lines;
}

}  // namespace

std::string LOGTYPE(int IMODEL, bool areas) {
  const char* code = nullptr;
  switch (IMODEL) {
    case 1: code = "1"; break;
    case 3: code = "2"; break;
    case 4: code = "3"; break;
    case 6: code = "4"; break;
    case 5: code = "5"; break;
    case 7: code = "6"; break;
    case 8: code = "7"; break;
    case 9: code = "8"; break;
    case 10: code = "9"; break;
    case 11: code = "10"; break;
    case 12: code = "11"; break;
    case 13: code = "12"; break;
    case 20: code = "CG"; break;
    case -1: return "  -1";
    default: return "    ";
  }
  std::string s = areas ? std::string("A") + code : std::string(code);
  return std::string(4 - s.size(), ' ') + s;
}

std::string LOGSETLABEL(const SETSTATE& sets) {
  if (!sets.MULTISET) return "     ";
  return "SET " + editWrite("(I1)", std::int64_t{sets.IACTSET});
}

std::vector<std::string> logHeader(const Records& r) {
  if (r.fileseries.FSMODE < 0) {
    return {"",
            " INPUT DATA FILE: " + std::string(trimRight(r.inputchoice.DATAFILE)),
            "",
            std::string(11, ' ') + "WAVELENGTH" + std::string(12, ' ') + "INTENSITY" + std::string(15, ' ') +
                "FWHM-G " + std::string(18, ' ') + "FWHM-L" + std::string(13, ' ') + "BCG-CONST" +
                std::string(7, ' ') + "RED.XI2" + "   FIT TYPE",
            " " + std::string(134, '='),
            ""};
  }
  const bool maps = r.inputchoice.IFORM == 8;
  return {maps ? " READING CONSEQUTIVE FILES - MAPS" : " READING CONSEQUTIVE FILES",
          " CORE FILE NAME: " + std::string(trimRight(r.fileseries.FSCORE)),
          "",
          " Columns have the following meaning.",
          std::string(" File number,") + (maps ? " Foil Pos./mm, Fit Type," : " Fit Type,") +
              " Bcg, FWHM, (peak, area/intensity, uncertainty,i=1,npeak)",
          ""};
}

std::vector<std::string> logBlock(Records& r, double FITCHI2) {
  PEAKTAB& t = r.peaktab;
  const int IMODEL = r.fitstate.IMODEL;
  const std::string type = LOGTYPE(IMODEL, r.outformats.AREAMODE != 0);
  const std::string label = LOGSETLABEL(r.setstate);
  if (IMODEL == 5 || IMODEL == 7 || IMODEL == 9) {
    t.FWHMC = t.PKFWHM(1);
    t.DFWHMC = t.PKDFWHM(1);
  } else if (IMODEL >= 11 && IMODEL <= 13) {
    t.FWHMLC = t.PKFWHML(1);
    t.DFWHMLC = t.PKDFWHML(1);
  }
  if (r.fileseries.FSMODE < 0) return singleFileBlock(r, FITCHI2, type, label);
  return seriesRecords(r, type);
}

}  // namespace vexa
