#include "input/image_input.h"

#include <cstdint>
#include <optional>
#include <string>

#include "common/blanks.h"
#include "common/edit_format.h"
#include "common/free_read.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"
#include "input/image_pixels.h"
#include "input/image_reduce.h"
#include "input/image_window.h"
#include "input/input_dialogs.h"
#include "input/input_hooks.h"
#include "input/set_store.h"
#include "platform/msgbox.h"

namespace vexa {

namespace {

constexpr int kFitsPlanesDialog = 180;
constexpr int kBackgroundDialog = 172;
constexpr int kSizeLine = 1120;
constexpr int kShowImage = 1296;
constexpr int kRow1 = 1274;
constexpr int kRow2 = 1275;
constexpr int kEightBands = 1276;
constexpr int kFullBinning = 1278;
constexpr int kBackground = 1300;
constexpr int kBackgroundNote = 1442;
constexpr int kPlane = 1285;
constexpr int kCountLine = 1286;
constexpr int kSpectrum = 1288;
constexpr int kNewFile = 1154;
constexpr int kYes = 1234;

void showMessage(std::string_view caption, std::string_view text) { messageBox(caption, text); }

std::optional<int> readInt(const std::string& text) {
  int v = 0;
  const ReadResult r = readList(text, v);
  if (!r.ok() || r.count != 1) return std::nullopt;
  return v;
}

std::string i6(int v) { return editWrite("(I6)", std::int64_t{v}); }

int captionCode(const ImageHeader& h, const IMGINFO& INFO) {
  switch (h.IFORM) {
    case kSpeFormat: return 90 + h.speType;
    case kLynxFormat: return 10;
    case kFitsFormat:
      switch (h.bitpix) {
        case 8: return 111;
        case 16: return 112;
        case 17: return 113;
        case 32: return 114;
        case -32: return 115;
        default: return 116;
      }
    default:
      switch (INFO(1)) {
        case 8: return 131;
        case 24: return 132;
        case 32: return 133;
        default: return 134;
      }
  }
}

using Step = ImageStep;

ReadExit exitOf(Step s) {
  switch (s) {
    case Step::ReadError: return ReadExit::ReadError;
    case Step::NewFile: return ReadExit::NewFile;
    default: return ReadExit::Abandon;
  }
}

class ImageInput {
 public:
  explicit ImageInput(InputUnit& unit) : r_(records()), st_(r_.imgstate), INFO_(r_.imginfo), src_(unit.stream()) {}

  TextReadResult run() {
    TextReadResult out;
    renewTitle();
    Step s = readImageHeader(src_, r_.inputchoice.IFORM, h_, INFO_, showMessage);
    if (s == Step::Next) s = r_.fileseries.FSMODE > 0 ? laterSeriesFile() : withDialogs();
    if (s == Step::Next) s = pixels();
    if (s == Step::Next) return reduce();
    out.exit = exitOf(s);
    return out;
  }

 private:
  void renewTitle() {
    InputChoice& in = r_.inputchoice;
    const std::string saved = in.DATANAME;
    in.DATANAME = std::string(trimRight(in.DATAFILE));
    inputHooks().CHILDWINTITLE();
    in.DATANAME = saved;
  }

  bool laterSet() const { return r_.setstate.MULTISET && r_.setstate.ISET != 1; }
  bool cube() const { return h_.IFORM == kFitsFormat && h_.planes >= 2; }

  // The first file's choices; a file they do not fit is unreadable.
  Step laterSeriesFile() {
    st_.width = h_.W;
    st_.height = h_.H;
    if (st_.IREDMODE == 1 && st_.IROW2 > h_.H) return Step::ReadError;
    if (st_.IPLANEREQ > 1 && st_.IPLANEREQ > h_.planes) return Step::ReadError;
    return Step::Next;
  }

  Step withDialogs() {
    r_.imagedlg.IDLGCAP = captionCode(h_, INFO_);
    st_.IREDMODE = 0;
    st_.IPLANEREQ = 0;
    st_.width = h_.W;
    st_.height = h_.H;
    held_ = false;
    if (!laterSet()) {
      st_.IPLANE = 1;
      const RowBand b = defaultRows(h_.IFORM, h_.H);
      st_.IROW1 = b.first;
      st_.IROW2 = b.last;
    }
    for (;;) {
      st_.SHOWIMG = false;
      st_.LOGDISP = false;
      if (h_.H == 1) return cube() ? planesDialog() : Step::Next;
      const Step s = rowDialog();
      if (s != Step::Next || !st_.SHOWIMG) return s;
      const Step p = pixels();
      if (p != Step::Next) return p;
      held_ = true;
      if (!imageWindow()) return Step::Abandon;
    }
  }

  // "FITS input": which spectrum of a one-row file with several planes.
  Step planesDialog() {
    for (;;) {
      DialogRecord d(kFitsPlanesDialog);
      d.setText(kCountLine, trimRight(editWrite("('FITS input file containes',I3,' fully binned spectra')",
                                                std::int64_t{h_.planes})));
      d.setText(kSpectrum, " 1");
      d.setCheck(kBackground, false);
      const int button = d.modal();
      if (button == kNewFile) return Step::NewFile;
      if (button != 1) return Step::Abandon;
      const std::optional<int> k = readInt(d.text(kSpectrum));
      if (!k || *k < 1 || *k > h_.planes) continue;
      st_.IPLANEREQ = *k;
      st_.IBGCORR = d.checked(kBackground) ? 1 : 0;
      return Step::Next;
    }
  }

  // The row dialog once; Next with SHOWIMG for the image window, else for the reduction.
  Step rowDialog() {
    const bool shortForm = r_.fileseries.FSMODE == 0 || r_.setstate.MULTISET;
    const int id = cube() ? (shortForm ? 186 : 179) : (shortForm ? 182 : 170);
    const bool eightOffered = !shortForm;
    const bool bgSubtracted = INFO_(5) == 1;
    for (;;) {
      DialogRecord d(id);
      const DlgCallback& title = cube() ? imageDialogHooks().CBTITLE3D : imageDialogHooks().CBTITLE;
      if (title) DLGSETSUB(*d, id, title);
      if (cube())
        d.setText(kSizeLine, editWrite("('You have read a ',I5,' x ',I5,' image',' repeated',I3,' times')",
                                       std::int64_t{h_.W}, std::int64_t{h_.H}, std::int64_t{h_.planes}));
      else
        d.setText(kSizeLine, editWrite("('You have read a ',I5,' x ',I5,' image.')", std::int64_t{h_.W},
                                       std::int64_t{h_.H}));
      if (cube()) d.setText(kPlane, i6(st_.IPLANE));
      d.setText(kRow1, i6(st_.IROW1));
      d.setText(kRow2, i6(st_.IROW2));
      d.setCheck(kFullBinning, false);
      if (eightOffered) {
        d.setCheck(kEightBands, false);
        d.setEnabled(kEightBands, h_.H >= 40);
      }
      d.setEnabled(kBackground, !bgSubtracted);
      d.setEnabled(kBackgroundNote, !bgSubtracted);
      if (!bgSubtracted) d.setCheck(kBackground, false);
      const int button = d.modal();
      if (button == kNewFile) return Step::NewFile;
      if (button != 1 && button != kShowImage) return Step::Abandon;
      if (cube()) {
        const std::optional<int> k = readInt(d.text(kPlane));
        if (!k || *k < 1 || *k > h_.planes) continue;
        if (*k != st_.IPLANE && held_) {
          held_ = false;
          st_.IPLANE = *k;
          st_.IPLANEREQ = *k;
          if (!src_.seek(0)) return Step::ReadError;
          const Step s = readFitsHeader(src_, h_, INFO_, showMessage);
          if (s != Step::Next) return s;
        }
        st_.IPLANE = *k;
        st_.IPLANEREQ = *k;
      }
      if (button == kShowImage) {
        if (!readRows(d)) continue;
        st_.SHOWIMG = true;
        st_.IREDMODE = 1;
        return Step::Next;
      }
      if (!bgSubtracted) st_.IBGCORR = d.checked(kBackground) ? 1 : 0;
      if (eightOffered && h_.H >= 40 && d.checked(kEightBands)) {
        st_.IREDMODE = 2;
        return Step::Next;
      }
      if (d.checked(kFullBinning)) {
        st_.IROW1 = 1;
        st_.IROW2 = h_.H;
      } else if (!readRows(d)) {
        continue;
      }
      st_.IREDMODE = 1;
      return Step::Next;
    }
  }

  // Step 9: a row that cannot be read or lies outside the image shows the dialog again.
  bool readRows(DialogRecord& d) {
    const std::optional<int> a = readInt(d.text(kRow1));
    if (!a || *a < 1 || *a > h_.H) return false;
    st_.IROW1 = *a;
    const std::optional<int> b = readInt(d.text(kRow2));
    if (!b || *b < st_.IROW1 || *b > h_.H) return false;
    st_.IROW2 = *b;
    return true;
  }

  Step pixels() {
    if (held_) return Step::Next;
    const ReadStatus s = readPixels(src_, h_, st_.IPLANEREQ, r_.imgdata.IMGDATA);
    if (s != ReadStatus::Ok) return Step::ReadError;
    return Step::Next;
  }

  TextReadResult reduce() {
    TextReadResult out;
    const bool bgSubtracted = INFO_(5) == 1;
    if (r_.fileseries.FSMODE <= 0 && h_.H == 1 && st_.IREDMODE != 2) {
      if (bgSubtracted) {
        st_.IBGCORR = 0;
      } else {
        DialogRecord d(kBackgroundDialog);
        st_.IBGCORR = d.modal() == kYes ? 1 : 0;
      }
    }
    TextReadContext ctx;
    ctx.laterSet = laterSet();
    ctx.NPTS1 = r_.setstate.NPTS1;
    TextReaderHooks hooks;
    hooks.message = [](std::string_view text, std::string_view caption) { messageBox(caption, text); };
    const int NDATA = limitToFirstSet(h_.W, ctx, hooks);
    Matrix1<float>& img = r_.imgdata.IMGDATA;
    if (st_.IREDMODE == 2) {
      ImageBands bands;
      bands.width = NDATA;
      bands.height = INFO_(6);
      bands.backgroundCorrection = st_.IBGCORR == 1 && !bgSubtracted;
      bands.pixels = img.v;
      binEightBands(r_, bands);
      img.release();
      out.exit = ReadExit::Done;
      out.inputEnded = true;
      return out;
    }
    ReducedSpectrum s = reduceImage(img, NDATA, st_.IREDMODE, st_.IROW1, st_.IROW2, st_.IBGCORR == 1, bgSubtracted);
    st_.BGVAR = s.BGVAR;
    img.release();
    out.XDATA = std::move(s.X);
    out.IDATA = std::move(s.I);
    out.WDATA = std::move(s.W);
    out.NDATA = NDATA;
    out.exit = ReadExit::Done;
    return out;
  }

  Records& r_;
  IMGSTATE& st_;
  IMGINFO& INFO_;
  FileSource src_;
  ImageHeader h_;
  bool held_ = false;  // IMGHELD: IMGDATA holds this file's plane
};

}  // namespace

TextReadResult readImage(InputUnit& unit) { return ImageInput(unit).run(); }

}  // namespace vexa
