#include "input/maps_input.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/blanks.h"
#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "common/sp.h"
#include "formats/history.h"
#include "formats/maps_file.h"
#include "input/maps_dialog.h"
#include "input/set_store.h"
#include "input/zornik_state.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

constexpr int kOkButton = 1;
constexpr int kNewFileButton = 1154;
constexpr int kExposureMode = 3;  // " exposure"
constexpr int kBiasHistory = 4;

using Points = std::vector<double>;

void showMessage(std::string_view caption, std::string_view text) { messageBox(caption, text); }

TextReadResult exitWith(ReadExit e) {
  TextReadResult r;
  r.exit = e;
  return r;
}

std::optional<int> readInt(const std::string& text) {
  int v = 0;
  const ReadResult r = readList(text, v);
  if (!r.ok() || r.count != 1) return std::nullopt;
  return v;
}

// The exposure number typed: 1..NEXP taken, another number 1, empty or unreadable 0 (the sum).
int exposureNumber(const std::string& text, int NEXP) {
  const std::optional<int> k = readInt(text);
  if (!k) return 0;
  return *k >= 1 && *k <= NEXP ? *k : 1;
}

double weightOf(double v) { return 1.0 / std::max(v, 2.0); }

class MapsInput {
 public:
  explicit MapsInput(InputUnit& unit) : r_(records()), z_(zornikState()), m_(z_.maps), src_(unit.stream()) {}

  TextReadResult run() {
    IMGINFO& INFO = r_.imginfo;
    MapsText TEXT;
    int NPTS = 0;
    GETMAPS1(src_, NPTS, INFO, TEXT, r_.mapsgrating, showMessage);
    if (NPTS == -1) return exitWith(ReadExit::ReadError);
    if (NPTS < -1) return exitWith(ReadExit::Abandon);
    NDATA_ = NPTS;
    r_.logstate.MAPSFOIL = sp(static_cast<float>(INFO(12)) / 10000.0f);
    const int FSMODE = r_.fileseries.FSMODE;
    if (FSMODE <= 0) m_.NEXP = INFO(3);
    if (m_.NEXP < 1) return exitWith(ReadExit::ReadError);
    mode_ = z_.MAPSMODE;
    if (FSMODE <= 0) {
      if (z_.DLGSKIP == 1) {
        z_.DLGSKIP = 0;
        m_.BIASON = false;
      } else {
        const std::optional<ReadExit> e = dialog(TEXT);
        if (e) return exitWith(*e);
        // A bias is subtracted only when its file was read.
        if (!(m_.BIASON && (FSMODE == -1 || INFO(10) < 10) && readBiasFile())) {
          m_.BIASON = false;
          m_.freeBias();
        }
      }
    }
    return m_.NEXP == 1 ? oneExposure() : severalExposures();
  }

 private:
  // Some exit ends the input; none: OK with the choices stored.
  std::optional<ReadExit> dialog(const MapsText& TEXT) {
    const IMGINFO& INFO = r_.imginfo;
    const int FSMODE = r_.fileseries.FSMODE;
    MapsDialogShown s;
    s.templateId = FSMODE == 0 || m_.NEXP == 1 ? kMapsNoOptions
                   : r_.setstate.MULTISET      ? kMapsTwoOptions
                                               : kMapsThreeOptions;
    s.TEXT = TEXT;
    s.DATAFILE = r_.inputchoice.DATAFILE;
    const int grooves = INFO(14);
    if (grooves == 600 || grooves == 1200 || grooves == 2400)
      s.positionLine = "Foil Position in mm:  " + editWrite("F8.4", r_.logstate.MAPSFOIL) +
                       "  Spectrometer Position in Å:  " + editWrite("F8.3", INFO(13) / 1000.0);
    const HistoryLists& h = r_.history;
    for (int k = 1; k <= h.NHISTBIAS; ++k) s.recentBias.push_back(std::string(trimRight(h.HISTBIAS(k))));
    for (;;) {
      const MapsDialogAnswer a = mapsInputDialog(s);
      if (a.button == kNewFileButton) return ReadExit::NewFile;
      if (a.button != kOkButton) return ReadExit::Abandon;
      m_.BIASON = a.bias;
      if (a.bias) m_.BIASFILE = a.openDialog ? std::string() : std::string(trimRight(a.biasFile));
      if (s.templateId == kMapsNoOptions) return std::nullopt;
      int mode = 0;
      if (s.templateId == kMapsThreeOptions && (a.sumAndAll || a.allExposures || a.sum))
        mode = a.sumAndAll ? -2 : a.allExposures ? -1 : 0;
      else if (!a.sum)
        mode = exposureNumber(a.number, m_.NEXP);
      const int sets = mode == -2 ? m_.NEXP + 1 : m_.NEXP;
      if (mode < 0 && sets > kMaxSets) {
        messageBox("Multiple Data Input", "Sorry, at most 150 data sets can be read together!");
        continue;
      }
      z_.MAPSMODE = mode_ = mode;
      return std::nullopt;
    }
  }

  // The bias spectrum of NDATA points; false (no bias) when cancelled or not readable.
  bool readBiasFile() {
    std::string& DATAFILE = r_.inputchoice.DATAFILE;
    const std::string kept = DATAFILE;
    DATAFILE = m_.BIASFILE;
    int unit = kBiasUnit;
    InputUnit file;
    OPENINFIL(unit, file);
    const std::string opened = DATAFILE;
    DATAFILE = kept;
    if (unit == -1) return false;
    m_.BIASFILE = opened;
    if (const int bad = readMapsBias(lineSource(file.text()), NDATA_, m_.BIAS, m_.BIASVAR)) {
      messageBox("MAPS Bias File", "Record" + editWrite("I6", std::int64_t{bad}) + " of the bias file " +
                                       std::string(trimRight(opened)) +
                                       " cannot be read: the data are read without bias subtraction");
      return false;
    }
    file.close();
    HISTOUPDATE(kBiasHistory, m_.BIASFILE);
    return true;
  }

  double gain() const { return r_.imginfo(5) == 1 ? 0.25 : 1.0; }

  // The points kept: a later series file or set never holds more than the first, for which the
  // bias (and the set tables) were made.
  int keptPoints(TextReadResult& out) {
    int n = NDATA_;
    if (m_.BIASON && !m_.BIAS.empty() && n > static_cast<int>(m_.BIAS.size())) {
      n = static_cast<int>(m_.BIAS.size());
      out.STATUSTEXT = seriesCutNote(n);
    }
    TextReadContext ctx;
    ctx.laterSet = r_.setstate.MULTISET && r_.setstate.ISET > 1;
    ctx.NPTS1 = r_.setstate.NPTS1;
    TextReaderHooks hooks;
    hooks.message = [](std::string_view text, std::string_view caption) { messageBox(caption, text); };
    return limitToFirstSet(n, ctx, hooks);
  }

  bool frame(Points& X, Points& I, Points& W, int MODE) {
    return GETMAPS2(src_, X, I, W, NDATA_, MODE, r_.imginfo);
  }

  // A bias for the first n points (a series keeps the first file's).
  bool biasFor(int n) const { return m_.BIASON && static_cast<int>(m_.BIAS.size()) >= n; }

  // Bias subtracted NEXP times (or once) with its weight; without bias 1/max(I, 2).
  void subtract(Points& I, Points& W, int n, double times) const {
    const bool bias = biasFor(n);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
      if (bias) {
        I[i] -= times * m_.BIAS[i];
        W[i] = weightOf(gain() * std::fabs(I[i]) + times * m_.BIASVAR[i]);
      } else {
        W[i] = weightOf(I[i]);
      }
    }
  }

  void freeSingleFileBias() {
    if (r_.fileseries.FSMODE < 0 && m_.BIASON) m_.freeBias();
  }

  TextReadResult done(Points& X, Points& I, Points& W, int n, TextReadResult out, ReadExit e) {
    for (Points* v : {&X, &I, &W}) v->resize(static_cast<std::size_t>(n));
    out.XDATA = std::move(X);
    out.IDATA = std::move(I);
    out.WDATA = std::move(W);
    out.NDATA = n;
    out.exit = e;
    return out;
  }

  TextReadResult oneExposure() {
    const auto N = static_cast<std::size_t>(NDATA_);
    Points X(N), I(N), W(N);
    if (!frame(X, I, W, -1) || !frame(X, I, W, 0)) return exitWith(ReadExit::ReadError);
    TextReadResult out;
    const int n = keptPoints(out);
    const IMGINFO& INFO = r_.imginfo;
    const double m = *std::min_element(I.begin(), I.end());
    const bool bias = biasFor(n);
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
      if (INFO(1) == kExposureMode && bias) {
        I[i] -= m_.BIAS[i];
        W[i] = weightOf(gain() * std::fabs(I[i]) + m_.BIASVAR[i]);
      } else if (INFO(1) == kExposureMode) {
        W[i] = weightOf(I[i] - m);
      } else if (INFO(5) == 4) {
        W[i] = weightOf(std::fabs(I[i]) + sp(90.24f));
      } else {
        W[i] = weightOf(0.25 * std::fabs(I[i]) + sp(12.690001f));
      }
    }
    freeSingleFileBias();
    return done(X, I, W, n, std::move(out), ReadExit::EndEarly);
  }

  TextReadResult severalExposures() {
    const int mode = r_.fileseries.FSMODE >= 0 ? 0 : mode_;
    const auto N = static_cast<std::size_t>(NDATA_);
    Points X(N), I(N), W(N);
    if (!frame(X, I, W, -1) || !frame(X, I, W, 0)) return exitWith(ReadExit::ReadError);
    if (mode < 0) return allExposures(X, I, W, mode);
    TextReadResult out;
    const int n = keptPoints(out);
    if (mode == 0) {
      if (r_.imginfo(10) != 0) {
        for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) W[i] = 1.0 / std::max(W[i] * W[i], 1.0);
      } else {
        subtract(I, W, n, m_.NEXP);
      }
    } else {
      for (int k = 1; k <= mode; ++k)
        if (!frame(X, I, W, 1)) return exitWith(ReadExit::ReadError);
      subtract(I, W, n, 1.0);
    }
    freeSingleFileBias();
    return done(X, I, W, n, std::move(out), ReadExit::Done);
  }

  // Every exposure (after the sum, with -2) as a data set of its own.
  TextReadResult allExposures(Points& X, Points& sumI, Points& sumW, int mode) {
    const auto N = static_cast<std::size_t>(NDATA_);
    std::vector<Points> I, W;
    if (mode == -2) {
      if (r_.imginfo(10) != 0) {
        for (double& w : sumW) w = 1.0 / std::max(w * w, 1.0);
      } else {
        subtract(sumI, sumW, NDATA_, m_.NEXP);
      }
      I.push_back(sumI);
      W.push_back(sumW);
    }
    const int sets = mode == -2 ? m_.NEXP + 1 : m_.NEXP;
    if (sets > kMaxSets) {
      messageBox("Multiple Data Input", "Sorry, at most 150 data sets can be read together!");
      return exitWith(ReadExit::Abandon);
    }
    for (int k = 1; k <= m_.NEXP; ++k) {
      Points e(N), w(N);
      if (!frame(X, e, w, 1)) return exitWith(ReadExit::ReadError);
      subtract(e, w, NDATA_, 1.0);
      I.push_back(std::move(e));
      W.push_back(std::move(w));
    }
    if (!storeSetsOfOneFile(r_, X, I, W)) return exitWith(ReadExit::Abandon);
    if (m_.BIASON) m_.freeBias();
    TextReadResult out;
    out.exit = ReadExit::Done;
    out.inputEnded = true;
    return out;
  }

  Records& r_;
  ZornikState& z_;
  MapsSession& m_;
  FileSource src_;
  int NDATA_ = 0;
  int mode_ = 0;
};

}  // namespace

TextReadResult readMaps(InputUnit& unit) { return MapsInput(unit).run(); }

}  // namespace vexa
