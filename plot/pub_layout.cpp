#include "plot/pub_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "common/text_code.h"
#include "common/edit_format.h"
#include "common/records.h"
#include "platform/menus.h"
#include "platform/msgbox.h"
#include "plot/axis_format.h"
#include "plot/dlg_read.h"
#include "plot/pub_session.h"
#include "plot/screen_font.h"
#include "plot/zorce.h"

namespace vexa {

namespace {

constexpr int kPlotScreen = 1, kCancel = 2, kPostScript = 1353;
constexpr int kAxes = 1453, kXLength = 1060, kAspect = 1061, kFrame = 1062, kLongTick = 1064,
              kShortTick = 1066, kXTicks = 1072, kXEvery = 1077, kYTicks = 1073, kYEvery = 1078,
              kXDec = 1080, kYDec = 1081, kXExp = 1093, kYExp = 1094, kNumFont = 1382,
              kNumSize = 1383, kLabFont = 1384, kLabSize = 1385, kXLabel = 1086, kYLabel = 1088,
              kYLabCorr = 1092;

const char* const kFonts[4] = {"Times", "Courier", "Times Italic", "Courier Italic"};
const int kSizes[10] = {6, 7, 8, 10, 12, 14, 16, 18, 20, 24};

int nint(double v) { return static_cast<int>(std::lround(v)); }

std::string i4(int v, const char* d = "I4") { return editWrite(d, std::int64_t{v}); }

void fillFonts(DLGREC& dlg, int id, int selected) {
  DLGSETINT(dlg, id, 4, DX_NITEMS);
  for (int k = 0; k < 4; ++k) DLGSETCHAR(dlg, id, kFonts[k], k + 1);
  if (selected >= 1 && selected <= 4) DLGSETINT(dlg, id, selected, DX_SELECTED);
}

void fillSizes(DLGREC& dlg, int id, int size) {
  DLGSETINT(dlg, id, 10, DX_NITEMS);
  for (int k = 0; k < 10; ++k) {
    DLGSETCHAR(dlg, id, i4(kSizes[k], "I3"), k + 1);
    if (kSizes[k] == size) DLGSETINT(dlg, id, k + 1, DX_SELECTED);
  }
}

int fontOf(DLGREC& dlg, int id) {
  const std::string name = std::string(trimRight(dlgText(dlg, id)));
  for (int k = 0; k < 4; ++k)
    if (name == kFonts[k]) return k + 1;
  return 2;
}

// The size item read as an integer, through CHECK_FONTW; nothing when unreadable.
bool sizeOf(DLGREC& dlg, int id, int& size) {
  int v = 0;
  if (!dlgRead(dlg, id, v)) return false;
  size = static_cast<int>(CHECK_FONTW(v));
  return true;
}

bool stacked() {
  const SETSTATE& s = records().setstate;
  return s.MULTISET && std::fabs(s.SETOFFSET) > 1e-20;
}

bool smallOrLarge(double high, double low) {
  const double a = std::fabs(low);
  return std::fabs(high) > 999999.0 || (a > 1e-15 && a < 0.0001);
}

void nonLinearNote() {
  Records& r = records();
  if (r.xcal.XCALDEG < 2 || r.publayout.NLCALNOTE) return;
  r.publayout.NLCALNOTE = true;
  messageBox("Non-linear calibration of X-scale",
             "You may get a nicer X-scale in the plot if you change the actual X-values\n"
             "rather than using a non-linear calibration.\n"
             "Note the option Main/Data Transforms/X-values/",
             Buttons::Ok, Icon::Information);
}

WorkingArea workingArea() {
  const Records& r = records();
  const PUBLAYOUT& p = r.publayout;
  return {p.INORMW, p.INORMH, p.INORMX0, p.INORMY0, r.boxtable.FRAMEOFF};
}

void initialise(DLGREC& dlg) {
  Records& r = records();
  PUBLAYOUT& p = r.publayout;
  const PLOTSCALE& ps = r.plotscale;
  PLOTFRAME& f = r.plotframe;
  const WorkingArea w = workingArea();
  f.IX0 = w.INORMX0 - w.FRAMEOFF;
  f.IY0 = w.INORMY0 - w.FRAMEOFF;
  f.IPLOTW = w.INORMW + 2 * w.FRAMEOFF;
  f.IPLOTH = w.INORMH + 2 * w.FRAMEOFF;
  const bool entering = p.IPUBSCREEN != 1;

  DLGSETCHAR(dlg, kAxes, i4(p.NAXES, "I3"));
  DLGSETCHAR(dlg, kXLength, i4(entering ? f.IPLOTW : pubSession().IPUBXLEN, "I6"));
  const double aspect = entering ? static_cast<double>(f.IPLOTH) / f.IPLOTW : p.PUBASPECT;
  DLGSETCHAR(dlg, kAspect, editWrite("F7.3", aspect));
  DLGSETCHAR(dlg, kFrame, i4(p.IPUBFRAME));
  DLGSETCHAR(dlg, kLongTick, i4(p.IPUBLONGTIC));
  DLGSETCHAR(dlg, kShortTick, i4(p.IPUBSHORTTIC));
  DLGSETCHAR(dlg, kXTicks, i4(p.NXTICKS));
  DLGSETCHAR(dlg, kXEvery, i4(p.NXNUMEVERY));
  const bool stack = stacked();
  DLGSETCHAR(dlg, kYTicks, stack ? i4(0) : i4(p.NYTICKS));
  DLGSETCHAR(dlg, kYEvery, stack ? i4(0) : i4(p.NYNUMEVERY));
  if (entering) {
    p.IXEFMT = smallOrLarge(ZORCE(ps.XHIGH), ZORCE(ps.XLOW)) ? 1 : 0;
    p.IYEFMT = smallOrLarge(ps.YHIGH, ps.YLOW) ? 1 : 0;
  }
  const int least = entering ? 3 : 1;
  if (p.IXEFMT == 1) p.NXDEC = std::max(p.NXDEC, least);
  if (p.IYEFMT == 1) p.NYDEC = std::max(p.NYDEC, least);
  DLGSETLOG(dlg, kXExp, p.IXEFMT == 1);
  DLGSETLOG(dlg, kYExp, p.IYEFMT == 1);
  DLGSETCHAR(dlg, kXDec, i4(p.NXDEC));
  DLGSETCHAR(dlg, kYDec, i4(p.NYDEC));
  fillFonts(dlg, kNumFont, p.IPUBNUMFONT);
  fillSizes(dlg, kNumSize, p.IPUBNUMSIZE);
  fillFonts(dlg, kLabFont, p.IPUBLABFONT);
  fillSizes(dlg, kLabSize, p.IPUBLABSIZE);
  if (!std::string(trimRight(p.XLABEL)).empty()) DLGSETCHAR(dlg, kXLabel, std::string(trimRight(p.XLABEL)));
  if (stack) DLGSETCHAR(dlg, kYLabel, "  ");
  else if (!std::string(trimRight(p.YLABEL)).empty()) DLGSETCHAR(dlg, kYLabel, std::string(trimRight(p.YLABEL)));
  DLGSETCHAR(dlg, kYLabCorr, i4(p.IYLABCORR));
}

// Ticks, numerals, decimals and E-format of one axis; decimals are kept to 0..9.
bool readAxis(DLGREC& dlg, int ticksId, int everyId, int decId, int expId, int& ticks, int& every,
              int& dec, int& efmt) {
  int t = 0;
  if (!dlgRead(dlg, ticksId, t)) return false;
  if (t < 1) {
    ticks = every = -1;
    return true;
  }
  ticks = t;
  int e = 0;
  if (!dlgRead(dlg, everyId, e)) return false;
  if (e < 1) {
    every = -1;
    return true;
  }
  every = e;
  int d = 0;
  if (!dlgRead(dlg, decId, d)) return false;
  dec = std::clamp(d, 0, 9);
  bool exp = false;
  DLGGETLOG(dlg, expId, exp);
  efmt = exp ? 1 : 0;
  if (exp) dec = std::max(dec, 1);
  return true;
}

std::string label(DLGREC& dlg, int id, int& flag) {
  std::string s(trimRight(dlgText(dlg, id)));
  flag = decodeText(s).size() >= 2 ? 1 : 0;
  if (flag == 0) return std::string();
  return s.substr(0, wholeCharacters(s, PUBLAYOUT::kLabelLength));
}

// Steps 6.1 to 6.12; false where a value cannot be read.
bool readBack(DLGREC& dlg) {
  Records& r = records();
  PUBLAYOUT& p = r.publayout;
  PLOTFRAME& f = r.plotframe;
  const WorkingArea w = workingArea();
  PubSession& s = pubSession();

  int xlen = 0;
  if (!dlgRead(dlg, kXLength, xlen)) return false;
  s.IPUBXLEN = std::max(std::min(xlen, w.INORMW + 2 * w.FRAMEOFF), 50);
  f.IPLOTW = s.IPUBXLEN;
  double aspect = 0.0;
  // A ratio of zero or below, or not a number, cannot lay out a plot.
  if (!dlgRead(dlg, kAspect, aspect) || !std::isfinite(aspect) || aspect <= 0.0) return false;
  p.PUBASPECT = aspect;
  int frame = 0;
  if (!dlgRead(dlg, kFrame, frame)) return false;
  p.IPUBFRAME = frame;
  const PubArea a = pubArea(w, xlen, aspect, frame);
  f.IX0 = a.IX0;
  f.IY0 = a.IY0;
  f.IPLOTW = a.IPLOTW;
  f.IPLOTH = a.IPLOTH;
  if (!dlgRead(dlg, kLongTick, p.IPUBLONGTIC)) return false;
  if (!dlgRead(dlg, kShortTick, p.IPUBSHORTTIC)) return false;
  int axes = 0;
  if (dlgRead(dlg, kAxes, axes) && axes < 5 && axes >= 0) p.NAXES = axes;
  if (!readAxis(dlg, kXTicks, kXEvery, kXDec, kXExp, p.NXTICKS, p.NXNUMEVERY, p.NXDEC, p.IXEFMT))
    return false;
  if (!readAxis(dlg, kYTicks, kYEvery, kYDec, kYExp, p.NYTICKS, p.NYNUMEVERY, p.NYDEC, p.IYEFMT))
    return false;
  p.IPUBNUMFONT = fontOf(dlg, kNumFont);
  if (!sizeOf(dlg, kNumSize, p.IPUBNUMSIZE)) return false;
  if (p.NXNUMEVERY >= 1 && p.NXTICKS % p.NXNUMEVERY == 0) {
    std::string t;
    int first = 0, length = 0;
    TNUMERAL(t, first, length, r.plotscale.XHIGH, p.NXDEC, p.IXEFMT);
    f.IX0 -= lastNumeralRoom(length, p.IPUBNUMSIZE, p.IPUBFRAME);
  }
  p.XLABEL = label(dlg, kXLabel, p.NXLABEL);
  p.YLABEL = label(dlg, kYLabel, p.NYLABEL);
  if (p.NXLABEL != 0 || p.NYLABEL != 0) {
    p.IPUBLABFONT = fontOf(dlg, kLabFont);
    if (!sizeOf(dlg, kLabSize, p.IPUBLABSIZE)) return false;
  }
  if (p.NYLABEL != 0 && !dlgRead(dlg, kYLabCorr, p.IYLABCORR)) return false;
  return true;
}

}  // namespace

double CHECK_FONTW(int size) {
  if (size <= 6) return 6.0;
  if (size <= 8) return size;
  for (int k : {10, 12, 14, 16, 18, 20})
    if (size <= k) return k;
  return 24.0;
}

PubArea pubArea(const WorkingArea& w, int xlen, double aspect, int frame) {
  const int outerW = w.INORMW + 2 * w.FRAMEOFF, outerH = w.INORMH + 2 * w.FRAMEOFF;
  PubArea a;
  a.IPUBXLEN = std::max(std::min(xlen, outerW), 50);
  int W = a.IPUBXLEN, H = nint(W * aspect);
  if (H > outerH) {
    H = outerH;
    W = nint(H / aspect);
  }
  a.IPLOTW = W - 2 * frame;
  a.IPLOTH = H - 2 * frame;
  a.IX0 = (outerW - W) / 2 + w.INORMX0 - w.FRAMEOFF + frame;
  a.IY0 = (outerH - H) / 2 + w.INORMY0 - w.FRAMEOFF + frame;
  return a;
}

int lastNumeralRoom(int length, int numSize, int frame) {
  const int s = (length / 2 + 2) * numSize - frame;
  return std::max(s, 0);
}

int SPUBPLOT() {
  nonLinearNote();
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(114, dlg)) return 1;
    DlgScope scope(dlg);
    initialise(dlg);
    const int button = DLGMODAL(dlg);
    if (button == kCancel || button < 0) return 1;
    if (button != kPlotScreen && button != kPostScript) continue;
    records().publayout.IPUBSCREEN = 1;
    for (int item : {8, 9, 10}) modifyMenuState(3, item, MenuState::Enabled);
    if (readBack(dlg)) return button == kPostScript ? 2 : 0;
  }
}

}  // namespace vexa
