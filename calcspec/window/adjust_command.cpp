#include <chrono>
#include <cmath>
#include <string>
#include <thread>

#include "calcspec/overlay.h"
#include "calcspec/readers.h"
#include "calcspec/window/calcspec_window.h"
#include "common/edit_format.h"
#include "common/records.h"
#include "common/sp.h"
#include "dialogs/dialog_layer.h"
#include "platform/exit.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "plot/hooks.h"
#include "plot/mouse_callback.h"

namespace vexa {

namespace {

constexpr int kBar = 1464;
constexpr int kGauss = 1216;
constexpr int kLorentz = 1217;
constexpr int kVoigt = 1457;
constexpr int kFwhmG = 1210;
constexpr int kFwhmL = 1220;
constexpr int kBcg = 1211;
constexpr int kNorm = 1212;
constexpr int kDefault = 1461;
constexpr int kNormButton = 1462;
constexpr int kA = 1214;
constexpr int kB = 1215;
constexpr int kMoveButton = 1456;
constexpr int kNormal = 1465;
constexpr int kBest = 1466;
constexpr int kDontErase = 1218;
constexpr int kPlot = 1458;
constexpr int kClear = 1418;
constexpr int kNoPlot = 1459;
constexpr double kTiny = 1e-15;
constexpr auto kDragPause = std::chrono::milliseconds(50);

// A value through its descriptor, or, when it would not fit there and could not be read
// back, in exponent form.
std::string shown(std::string_view format, double v) {
  std::string s = editWrite(format, v);
  if (s.find('*') != std::string::npos) s = editWrite("1P,E11.4", v);
  return s;
}

// Set while the dialog writes the norm itself, which is no typing of the user's.
bool writingNorm = false;

void setNormText(DLGREC& d, double v) {
  writingNorm = true;
  DLGSETCHAR(d, kNorm, shown("F10.2", v));
  writingNorm = false;
}

void erase() {
  records().calcspec.ICSPERASE = 1;
  CSPPLOT();
  plotHooks().CLEAR02(-2);
}

void draw() {
  records().calcspec.ICSPERASE = 0;
  CSPPLOT();
}

void initialise(DLGREC& d) {
  CALCSPEC& cs = records().calcspec;
  const int mode = cs.ICSPMODE;
  DLGSETLOG(d, kBar, mode == 0 || mode == 1 || mode == 3);
  const bool profile = mode == 2 || mode == 3;
  DLGSETLOG(d, kGauss, profile && cs.ICSPPROF == 0);
  DLGSETLOG(d, kLorentz, profile && cs.ICSPPROF == 1);
  DLGSETLOG(d, kVoigt, profile && cs.ICSPPROF == 2);
  DLGSETCHAR(d, kFwhmG, shown("F10.4", cs.CSPFWHMG / cs.CSPB));
  DLGSETCHAR(d, kFwhmL, shown("F10.4", cs.CSPFWHML / cs.CSPB));
  DLGSETCHAR(d, kBcg, shown(std::fabs(cs.CSPBCG) >= 10 ? "F6.1" : "F9.4", cs.CSPBCG));
  setNormText(d, cs.CSPNORM);
  DLGSETLOG(d, kDefault, cs.CSPDEFNORM);
  DLGSETCHAR(d, kA, editWrite("1P,E11.4", cs.CSPA));
  DLGSETCHAR(d, kB, editWrite("1P,E11.4", cs.CSPB));
  DLGSETLOG(d, cs.ICSPQUAL == 1 ? kBest : kNormal, true);
  DLGSETLOG(d, kDontErase, false);
  for (int id : {kNormButton, kMoveButton, kDontErase}) DLGSETLOG(d, id, mode != 0, DX_ENABLED);
  for (int id : {kBar, kGauss, kLorentz, kVoigt, kNorm, kDefault, kNormal, kBest, kPlot, kClear})
    DLGSETSUB(d, id, CKGAUS);
}

void plotStep(DLGREC& d) {
  CALCSPEC& cs = records().calcspec;
  if (cs.ICSPMODE != 0 && !dlgChecked(d, kDontErase)) erase();
  const bool bar = dlgChecked(d, kBar);
  const bool g = dlgChecked(d, kGauss), l = dlgChecked(d, kLorentz), v = dlgChecked(d, kVoigt);
  if (!g && !l && !v) {
    cs.ICSPMODE = 1;
  } else {
    cs.ICSPPROF = g ? 0 : l ? 1 : 2;
    cs.ICSPMODE = bar ? 3 : 2;
  }
  const bool profile = cs.ICSPMODE != 1;
  double fwhmG = 0.0, fwhmL = 0.0, bcg = 0.0, norm = 0.0, a = 0.0, b = 0.0;
  bool read = true;
  if (profile)
    read = readField(dlgText(d, kFwhmG), fwhmG) && readField(dlgText(d, kFwhmL), fwhmL) &&
           readField(dlgText(d, kBcg), bcg);
  read = read && readField(dlgText(d, kNorm), norm) && readField(dlgText(d, kA), a) &&
         readField(dlgText(d, kB), b);
  if (!read) {
    messageBox("ERROR", "Edit box read error - Please fix");
    return;
  }
  if (norm < kTiny) {
    messageBox("Normalization Error", "Normalization cannot be zero or negative!");
    return;
  }
  if (std::fabs(b) < kTiny) {
    messageBox("Error Transformation", "Linear factor cannot be zero!");
    return;
  }
  cs.ICSPQUAL = dlgChecked(d, kNormal) ? 0 : 1;
  if (profile) {
    cs.CSPBCG = bcg;
    cs.CSPFWHMG = fwhmG * b;
    cs.CSPFWHML = fwhmL * b;
  }
  cs.CSPNORM = norm;
  cs.CSPA = a;
  cs.CSPB = b;
  draw();
  for (int id : {kMoveButton, kDontErase, kNormButton}) DLGSETLOG(d, id, true, DX_ENABLED);
}

// The graphics window's own mouse routine is off while a mode waits for the mouse.
class MouseMode {
 public:
  explicit MouseMode(std::string_view prompt) {
    unregisterMouseEvent(0, kLeftDown | kLeftDouble);
    setStatusText(StatusText::MouseWait, prompt);
  }
  ~MouseMode() {
    setStatusText(StatusText::MouseWait, "");
    registerMOUSECB1();
  }
  MouseMode(const MouseMode&) = delete;
  MouseMode& operator=(const MouseMode&) = delete;
};

// The next step of a drag; nothing when it ends (release, another key, a failed wait).
std::optional<MouseHit> dragStep() {
  std::this_thread::sleep_for(kDragPause);
  const MouseHit h = waitMouseEvent(kLeftUp | kMove, 0);
  if (!h.ok() || h.event == kLeftUp || h.keystate != kKeyLeft) return std::nullopt;
  return h;
}

void moveMode() {
  Records& r = records();
  CALCSPEC& cs = r.calcspec;
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& s = r.plotscale;
  const bool best = cs.ICSPQUAL == 1;
  {
    MouseMode mode("Drag spectrum with the left mouse down!");
    captureMouse(0);
    auto inside = [&](int x) { return x >= f.IX0 && x <= f.IX0 + f.IPLOTW; };
    MouseHit press;
    do press = waitMouseEvent(kLeftDown, 0);
    while (press.ok() && !inside(press.x));
    if (press.ok()) {
      setStatusText(StatusText::MouseWait, "");
      double X0 = (press.x - f.IX0) / s.XSCALE + s.XLOW;
      int xLast = press.x;
      while (const std::optional<MouseHit> h = dragStep()) {
        if (std::abs(h->x - xLast) < 2 || !inside(h->x)) continue;
        const double X = (h->x - f.IX0) / s.XSCALE + s.XLOW;
        const double a = cs.CSPA + X - X0;
        if (a + cs.CSPB * cs.CSPX(1) > s.XHIGH - r.cspderiv.CSPHALF ||
            a + cs.CSPB * cs.CSPX(cs.NCSPPEAK) < s.XLOW)
          continue;
        erase();
        if (best) cs.ICSPQUAL = 0;
        cs.CSPA = a;
        draw();
        X0 = X;
        xLast = h->x;
      }
    }
    releaseMouseCapture();
  }
  if (best) {
    erase();
    cs.ICSPQUAL = 1;
    draw();
  }
}

// The line nearest X: the later of two at the same distance.
int nearestLine(const CALCSPEC& cs, const CSPDERIV& cd, double X) {
  int i = cd.ICSPFIRST;
  auto dist = [&](int k) { return std::fabs(X - (cs.CSPA + cs.CSPB * cs.CSPX(k))); };
  while (i < cd.ICSPLAST && dist(i + 1) <= dist(i)) ++i;
  return i;
}

void normMode() {
  Records& r = records();
  CALCSPEC& cs = r.calcspec;
  const CSPDERIV& cd = r.cspderiv;
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& s = r.plotscale;
  const bool absorption = r.absorption.ABSORPTION;
  const std::string prompt = "Select a point on the spectrum and move vertically with the left mouse down!";
  MouseMode mode(prompt);
  const double F = s.LOGPLOT ? sp(0.01f) * (std::exp(s.YHIGH) - std::exp(s.YLOW)) : sp(0.01f) * (s.YHIGH - s.YLOW);
  auto inside = [&](const MouseHit& h) {
    const int yp = f.IWINH - h.y;
    return h.x >= f.IX0 && h.x <= f.IX0 + f.IPLOTW && yp >= f.IY0 && yp <= f.IY0 + f.IPLOTH;
  };
  MouseHit press;
  double X = 0.0;
  int ref = 0;
  for (;;) {
    do press = waitMouseEvent(kLeftDown, 0);
    while (press.ok() && !inside(press));
    if (!press.ok()) return;
    setStatusText(StatusText::MouseWait, "");
    X = (press.x - f.IX0) / s.XSCALE + s.XLOW - cd.CSPHALF;
    if (cs.ICSPMODE == 1) {
      ref = nearestLine(cs, cd, X);
      break;
    }
    if (std::fabs(CSPFUNC(X) - cs.CSPBCG) >= F / 10) break;
    messageBox("Warning",
               "The calculated intensity is < 1 % of range at this point\nPlease select a different point");
    setStatusText(StatusText::MouseWait, prompt);
  }
  cs.CSPDEFNORM = false;
  int yLast = press.y;
  while (const std::optional<MouseHit> h = dragStep()) {
    if (std::abs(h->y - yLast) < 2) continue;
    int yp = f.IWINH - h->y;
    if (yp > f.IY0 + f.IPLOTH) continue;
    yLast = h->y;
    if (yp < f.IY0) yp = f.IY0 + 2;
    if (r.setstate.MULTISET) yp -= cspBand(r).offset;
    double Y = (yp - f.IY0) / s.YSCALE + s.YLOW;
    if (absorption)
      Y = s.LOGPLOT ? std::exp(s.YHIGH) - std::exp(Y) : s.YHIGH - Y;
    else if (s.LOGPLOT)
      Y = std::exp(Y);
    double N;
    if (cs.ICSPMODE == 1) {
      // A bar of intensity 0 cannot be pulled to any height.
      if (cs.CSPI(ref) == 0.0) continue;
      N = Y * cd.CSPIMAX / cs.CSPI(ref);
    } else {
      const double at = CSPFUNC(X) - cs.CSPBCG;
      if (at == 0.0) continue;
      N = (Y - cs.CSPBCG) * cs.CSPNORM / at;
    }
    if (N < F) N = F;
    erase();
    cs.CSPNORM = N;
    draw();
  }
}

}  // namespace

void CKGAUS(DLGREC& d, int id, int) {
  switch (id) {
    case kGauss:
    case kLorentz:
    case kVoigt:
      if (dlgChecked(d, id))
        for (int other : {kGauss, kLorentz, kVoigt})
          if (other != id) DLGSETLOG(d, other, false);
      break;
    case kDefault: {
      CALCSPEC& cs = records().calcspec;
      if (dlgChecked(d, kDefault)) {
        setNormText(d, cspDefaultNorm(records().plotscale, records().absorption.ABSORPTION));
        cs.CSPDEFNORM = true;
      } else {
        cs.CSPDEFNORM = false;
      }
      break;
    }
    case kNorm:
      if (writingNorm) break;
      DLGSETLOG(d, kDefault, false);
      records().calcspec.CSPDEFNORM = false;
      break;
    case kClear: plotHooks().CLEAR02(0); break;
    case kPlot: plotStep(d); break;
    case kNormal:
    case kBest:
      // Only the radio button being chosen redraws, not the one it clears.
      if (dlgChecked(d, id)) plotStep(d);
      break;
    default: break;
  }
}

void cspManipulate() {
  CALCSPEC& cs = records().calcspec;
  for (;;) {
    if (std::fabs(cs.CSPB) < kTiny) cs.CSPB = 1.0;
    if (cs.CSPDEFNORM) cs.CSPNORM = cspDefaultNorm(records().plotscale, records().absorption.ABSORPTION);
    DLGREC d;
    if (!DLGINIT(records().winmetrics.SMALLFONT == 1 ? 156 : 278, d)) return;
    int button = 0;
    {
      DlgScope scope(d);
      initialise(d);
      button = DLGMODAL(d);
    }
    if (shuttingDown()) return;
    if (button == kMoveButton || button == kNormButton) {
      if (records().cspderiv.ICSPFIRST < 0) {
        messageBox("No Peaks", "Sorry there are no peaks available in this X-range");
      } else if (button == kMoveButton) {
        moveMode();
      } else {
        normMode();
      }
      continue;
    }
    if (button == kNoPlot) {
      cs.ICSPMODE = 0;
      plotHooks().CLEAR02(2);
    }
    return;
  }
}

}  // namespace vexa
