#include "plot/plot_texts.h"

#include <algorithm>
#include <any>
#include <array>
#include <cstdint>

#include "common/edit_format.h"
#include "common/records.h"
#include "common/text_code.h"
#include "platform/exit.h"
#include "platform/frame.h"
#include "platform/mouse.h"
#include "platform/msgbox.h"
#include "platform/statusbar.h"
#include "plot/canvas.h"
#include "plot/dlg_read.h"
#include "plot/hooks.h"
#include "plot/markup.h"
#include "plot/mouse_callback.h"
#include "plot/pen.h"
#include "plot/pub_layout.h"
#include "plot/pub_session.h"
#include "plot/screen_font.h"

namespace vexa {

namespace {

constexpr int kAdd = 1;  // Cancel (2) and Done (1025) end the dialog like any button but Add
constexpr int kFont = 1386, kText = 1404, kSize = 1387, kColour = 1410, kUp = 1475, kDown = 1476,
              kUpStatic = 1471, kDownStatic = 1473, kClearAll = 1024, kClearLast = 1026;
constexpr int kLeft = 1376, kCentre = 1378, kRight = 1377, kTurned = 1183;
constexpr std::array<std::pair<int, const char*>, 6> kTags = {
    {{1398, "<U>"}, {1401, "</U>"}, {1399, "<D>"}, {1402, "</D>"}, {1400, "<G>"}, {1403, "</G>"}}};
const char* const kFonts[6] = {"Times", "Courier", "Times Italic", "Courier Italic", "Symbol", "Symbol Italic"};
const char* const kColours[14] = {"White",     "Black",      "Blue",        "Red",           "Green",
                                  "Yellow",    "Purple",     "Turquoise",   "Gray",          "Dark Red",
                                  "Dark Green", "Dark Yellow", "Dark Purple", "Dark Turquoise"};
constexpr int kLadder[10] = {6, 7, 8, 10, 12, 14, 16, 18, 20, 24};


void redraw() { plotHooks().CLEAR02(2); }

// The number of the font named by the list, 0 when it names none.
int fontNumber(DLGREC& dlg) {
  const std::string name(trimRight(dlgText(dlg, kFont)));
  for (int k = 0; k < 6; ++k)
    if (name == kFonts[k]) return k + 1;
  return 0;
}

void fontError(DLGREC& dlg) {
  messageBox("Font Error", "You may not edit the font names!");
  DLGSETINT(dlg, kFont, records().publayout.ITXTFONT, DX_SELECTED);
}

void resize(int step) {
  PLOTTEXTS& t = records().plottexts;
  if (t.NTXT < 1) return;
  int extreme = t.TXTSIZE(1);
  for (int k = 2; k <= t.NTXT; ++k)
    extreme = step > 0 ? std::max(extreme, t.TXTSIZE(k)) : std::min(extreme, t.TXTSIZE(k));
  if (extreme == (step > 0 ? 24 : 6)) {
    PubSession& s = pubSession();
    s.TXTMSGBUSY = true;
    if (step > 0) messageBox("Increase Size Error", "Sorry you already have the maximum size!");
    else messageBox("Decrease Size Error", "Sorry you already have the minimum size!");
    s.TXTMSGBUSY = false;
    return;
  }
  for (int k = 1; k <= t.NTXT; ++k) t.TXTSIZE(k) = stepSize(t.TXTSIZE(k), step);
  redraw();
}

void PS_BUTTONS(DLGREC& dlg, int id, int) {
  if (pubSession().TXTMSGBUSY) return;
  PLOTTEXTS& t = records().plottexts;
  for (const auto& [button, tag] : kTags) {
    if (id != button) continue;
    std::string s = std::string(trimRight(dlgText(dlg, kText))) + tag;
    s.resize(wholeCharacters(s, PLOTTEXTS::kTextLength));
    DLGSETCHAR(dlg, kText, s);
    return;
  }
  switch (id) {
    case kClearLast:
      if (t.NTXT >= 1) {
        --t.NTXT;
        redraw();
      }
      break;
    case kClearAll:
      if (t.NTXT >= 1 && messageBox("Delete All", "Are You really Sure ?", Buttons::YesNo, Icon::Question) == Button::Yes) {
        t.NTXT = 0;
        redraw();
      }
      break;
    case kFont: {
      if (t.NTXT < 1) break;
      const int f = fontNumber(dlg);
      if (f == 0) {
        fontError(dlg);
      } else if (f != records().publayout.ITXTFONT) {
        records().publayout.ITXTFONT = f;
        redraw();
      }
      break;
    }
    case kUp: resize(1); break;
    case kDown: resize(-1); break;
    default: break;
  }
}

void setUp(DLGREC& dlg, bool refused) {
  const Records& r = records();
  const PLOTTEXTS& t = r.plottexts;
  const PubSession& s = pubSession();
  for (const auto& [button, tag] : kTags) DLGSETSUB(dlg, button, PS_BUTTONS);
  for (int id : {kClearLast, kClearAll, kFont, kUp, kDown}) DLGSETSUB(dlg, id, PS_BUTTONS);
  int size = 14;
  const bool any = t.NTXT >= 1;
  for (int id : {kUp, kDown, kUpStatic, kDownStatic}) dlgEnable(dlg, id, any);
  if (any) {
    const int just = t.TXTJUST(t.NTXT);
    DLGSETLOG(dlg, just == -1 ? kLeft : just == 1 ? kRight : just == 2 ? kTurned : kCentre, true);
    size = t.TXTSIZE(t.NTXT);
  } else {
    DLGSETLOG(dlg, kCentre, true);
  }
  DLGSETINT(dlg, kFont, 6, DX_NITEMS);
  for (int k = 0; k < 6; ++k) DLGSETCHAR(dlg, kFont, kFonts[k], k + 1);
  DLGSETINT(dlg, kFont, r.publayout.ITXTFONT, DX_SELECTED);
  DLGSETINT(dlg, kSize, 10, DX_NITEMS);
  for (int k = 0; k < 10; ++k) {
    DLGSETCHAR(dlg, kSize, editWrite("I3", std::int64_t{kLadder[k]}), k + 1);
    if (kLadder[k] == size) DLGSETINT(dlg, kSize, k + 1, DX_SELECTED);
  }
  DLGSETINT(dlg, kColour, 14, DX_NITEMS);
  for (int k = 0; k < 14; ++k) DLGSETCHAR(dlg, kColour, kColours[k], k + 1);
  const COLSCHEME& cs = r.colscheme;
  const std::string colour = !s.RECENTTXT.empty() && !s.TXTCOLNAME.empty() ? s.TXTCOLNAME
                             : cs.PLOTBW || cs.ISCHEME == 2             ? "Black"
                                                                         : "White";
  DLGSETCHAR(dlg, kColour, colour);
  const int n = static_cast<int>(s.RECENTTXT.size());
  DLGSETINT(dlg, kText, n, DX_NITEMS);
  for (int k = 0; k < n; ++k) DLGSETCHAR(dlg, kText, s.RECENTTXT[static_cast<std::size_t>(n - 1 - k)], k + 1);
  DLGSETCHAR(dlg, kText, refused ? std::string(trimRight(t.TXTCUR)) : std::string());
}

// Step 3: the text to place, or false to show the dialog again.
bool readText(DLGREC& dlg, bool& refused) {
  Records& r = records();
  PLOTTEXTS& t = r.plottexts;
  PubSession& s = pubSession();
  const int f = fontNumber(dlg);
  if (f == 0) {
    fontError(dlg);
    return false;
  }
  r.publayout.ITXTFONT = f;
  int size = 0;
  if (!dlgRead(dlg, kSize, size)) return false;
  t.TXTSIZECUR = static_cast<int>(CHECK_FONTW(size));
  const std::string colour = dlgText(dlg, kColour).substr(0, 15);
  s.TXTCOLNAME = std::string(trimRight(colour));
  for (int k = 0; k < 14; ++k)
    if (s.TXTCOLNAME == kColours[k]) s.TXTCOLCUR = COLORTAB(k + 1);
  std::string typed = dlgText(dlg, kText);
  typed.resize(wholeCharacters(typed, PLOTTEXTS::kTextLength));
  t.TXTCUR = std::string(trimRight(typed));
  if (t.TXTCUR.empty()) {
    messageBox("Add Text to Plot", "You Must Give a Text String !!");
    return false;
  }
  refused = CHECK_STRING(t.TXTCUR) != 0;
  if (refused) return false;
  addRecentText(s.RECENTTXT, t.TXTCUR);
  t.NRECENTTXT = static_cast<int>(s.RECENTTXT.size());
  const std::pair<int, int> radios[] = {{kLeft, -1}, {kCentre, 0}, {kRight, 1}, {kTurned, 2}};
  for (const auto& [id, just] : radios) {
    bool on = false;
    DLGGETLOG(dlg, id, on);
    if (on) {
      s.TXTJUSTCUR = just;
      break;
    }
  }
  return true;
}

// The text's box widened by 10 pixels, in window pixels.
std::any saveBox(int just, int qx, int qy, int W, int HB) {
  const bool turned = just == 2;
  const int x1 = qx - 10, x2 = turned ? qx + HB + 10 : qx + W + 10;
  const int top = turned ? qy + W + 10 : qy + 10, bottom = turned ? qy - 10 : qy - HB - 10;
  return plotCanvas().saveRect(x1, windowY(top), x2, windowY(bottom));
}

void drawCurrent(int qx, int qy, const TextMeasure& m) {
  const Records& r = records();
  const PLOTTEXTS& t = r.plottexts;
  plotCanvas().setColor(r.colscheme.PLOTBW ? COLORTAB(2) : pubSession().TXTCOLCUR);
  drawTextAt(qx, qy, t.TXTCUR, m.NTAGS, pubSession().TXTJUSTCUR == 2, t.TXTSIZECUR, r.publayout.ITXTFONT);
}

const char* prompt(int just) {
  if (just == -1) return "Drag text with left mouse down. Adjust LOW LEFT corner of text,";
  if (just == 0) return "Drag text with left mouse down. Adjust LOW CENTER corner of text,";
  return "Drag text with left mouse down. Adjust LOW RIGHT corner of text,";
}

// Step 4: the mouse places the text; false when it was refused or the wait ended.
void place() {
  Records& r = records();
  PLOTTEXTS& t = r.plottexts;
  const PLOTFRAME& f = r.plotframe;
  const int just = pubSession().TXTJUSTCUR, font = r.publayout.ITXTFONT;
  PlotCanvas& c = plotCanvas();
  SET_SCREEN_FONT(t.TXTSIZECUR, font);
  const int A = c.fontInfo().ascent;
  setStatusText(StatusText::MouseWait, prompt(just));
  unregisterMouseEvent(0, kLeftDown | kLeftDouble);
  const TextMeasure m = SCREEN_OUTTEXT(1, 0, 0, t.TXTCUR, 0, t.TXTSIZECUR, font);
  const int W = m.WIDTH;
  const MouseHit press = waitMouseEvent(kLeftDown, 0);
  if (!press.ok()) {
    registerMOUSECB1();
    return;
  }
  const bool turned = just == 2;
  if (W > (turned ? f.IPLOTH : f.IPLOTW)) {
    if (turned) messageBox("Too High", "Sorry, text string is longer than current graph!");
    else messageBox("Too Wide", "Sorry, text string is wider than current graph!");
    registerMOUSECB1();
    return;
  }
  TextPlace at = placeText(just, press.x, f.IWINH - press.y, W, A);
  const int HB = m.NTAGS >= 1 ? m.HEIGHT : A;
  std::any saved = saveBox(just, at.qx, at.qy, W, HB);
  drawCurrent(at.qx, at.qy, m);
  setStatusText(StatusText::MouseWait, "");
  int drawnX = at.qx, drawnY = at.qy;
  for (;;) {
    const MouseHit h = waitMouseEvent(kMove | kLeftUp, 0);
    if (!h.ok() || h.event == kLeftUp || h.keystate != kKeyLeft) break;
    at = placeText(just, h.x, f.IWINH - h.y, W, A);
    if (std::abs(at.qx - drawnX) < 2 && std::abs(at.qy - drawnY) < 2) continue;
    c.restoreRect(saved);
    saved = saveBox(just, at.qx, at.qy, W, HB);
    drawCurrent(at.qx, at.qy, m);
    drawnX = at.qx;
    drawnY = at.qy;
    sleepMs(20);
  }
  t.NTXT = std::min(t.NTXT + 1, PLOTTEXTS::kMaxTexts);
  const int k = t.NTXT;
  t.TXTX(k) = at.x;
  t.TXTY(k) = at.y;
  t.TXTSTR(k) = t.TXTCUR;
  t.TXTJUST(k) = just;
  t.TXTSIZE(k) = t.TXTSIZECUR;
  t.TXTCOL(k) = pubSession().TXTCOLCUR;
  registerMOUSECB1();
  c.restoreRect(saved);
  plotHooks().CLEAR02(-3);
}

}  // namespace

std::pair<double, double> textDrawingPoint(int just, double px, double py, int W, int A) {
  switch (just) {
    case 0: return {px - W / 2, py + A};
    case 1: return {px - W, py + A};
    case 2: return {px - A, py};
    default: return {px, py + A};
  }
}

void drawTextAt(int x, int y, const std::string& s, int ntags, bool turned, int size, int font) {
  if (ntags > 0) {
    SCREEN_OUTTEXT(2, x, y, s, turned ? 2 : 0, size, font);
    return;
  }
  PlotCanvas& c = plotCanvas();
  if (turned) c.setTextRotation(900);
  MOVABS(x, y);
  c.outGText(trimRight(s));
  if (turned) c.setTextRotation(0);
}

TextPlace placeText(int just, int px, int py, int W, int A) {
  const Records& r = records();
  const PLOTFRAME& f = r.plotframe;
  const PLOTSCALE& ps = r.plotscale;
  const SETSTATE& st = r.setstate;
  const double ytop = st.MULTISET ? ((st.NSETS - 1) * st.SETOFFSET + 1) * ps.YHIGH : ps.YHIGH;
  const double wX = (W + 1) / ps.XSCALE, wY = (W + 1) / ps.YSCALE;
  const double aX = (A + 1) / ps.XSCALE, aY = (A + 1) / ps.YSCALE;
  TextPlace p;
  p.x = (px - f.IX0) / ps.XSCALE + ps.XLOW;
  p.y = (py - f.IY0) / ps.YSCALE + ps.YLOW;
  double xlo = ps.XLOW, xhi = ps.XHIGH - wX, yhi = ytop - aY;
  if (just == 0) xlo = ps.XLOW + wX / 2, xhi = ps.XHIGH - wX / 2;
  else if (just == 1) xlo = ps.XLOW + wX, xhi = ps.XHIGH;
  else if (just == 2) xlo = ps.XLOW + aX, xhi = ps.XHIGH, yhi = ytop - wY;
  p.x = std::min(std::max(p.x, xlo), xhi);
  p.y = std::min(std::max(p.y, ps.YLOW), yhi);
  const auto [qx, qy] = textDrawingPoint(just, px, py, W, A);
  p.qx = static_cast<int>(qx);
  p.qy = static_cast<int>(qy);
  const int XR = f.IX0 + f.IPLOTW, YT = f.IY0 + f.IPLOTH;
  p.qx = std::max(p.qx, f.IX0);
  if (just != 2) {
    if (p.qx + W > XR) p.qx = XR - W;
    if (p.qy - A < f.IY0) p.qy = f.IY0 + A;
    p.qy = std::min(p.qy, YT);
  } else {
    if (p.qx + A > XR) p.qx = XR - A;
    p.qy = std::max(p.qy, f.IY0);
    if (p.qy + W > YT) p.qy = YT - W;
  }
  return p;
}

void addRecentText(std::vector<std::string>& recent, const std::string& text) {
  if (std::find(recent.begin(), recent.end(), text) != recent.end()) return;
  if (static_cast<int>(recent.size()) >= PubSession::kRecentTexts) recent.erase(recent.begin());
  recent.push_back(text);
}

int stepSize(int size, int step) {
  const int* at = std::find(std::begin(kLadder), std::end(kLadder), size);
  if (at == std::end(kLadder)) return size;
  const auto i = at - std::begin(kLadder) + step;
  return i < 0 || i >= 10 ? size : kLadder[i];
}

void plotTextCommand() {
  Records& r = records();
  if (r.publayout.IPUBSCREEN != 1) return;
  focusUnit(0);
  plotHooks().GRAYMENUS();
  pubSession().TXTMSGBUSY = false;
  bool refused = false;
  for (;;) {
    DLGREC dlg;
    if (!DLGINIT(109, dlg)) break;
    int button = 0;
    bool placing = false;
    {
      DlgScope scope(dlg);
      setUp(dlg, refused);
      button = DLGMODAL(dlg);
      if (button == kAdd) {
        refused = false;
        placing = readText(dlg, refused);
      }
    }
    // "Cancel", "Done", or a dialog that could not be shown.
    if (button != kAdd) break;
    if (placing) place();
  }
  plotHooks().ENABLEMENUS();
}

}  // namespace vexa
