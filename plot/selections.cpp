#include "plot/selections.h"

#include <algorithm>
#include <string>
#include <vector>

#include <QPoint>

#include "common/colscheme.h"
#include "common/records.h"
#include "platform/menus.h"
#include "platform/mouse.h"
#include "platform/statusbar.h"
#include "platform/surface.h"
#include "plot/hooks.h"
#include "plot/mouse_callback.h"

namespace vexa {

namespace {

constexpr int kGraphics = 0;
constexpr int kFileMenu = 1;
const std::string kBlankPrompt(256, ' ');

int clampTo(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }

// The pixels under a drawn outline, to be put back before the next one.
struct Outline {
  std::vector<QPoint> points;
  std::vector<ColorRef> colours;
  void restore(Surface& s) {
    if (!points.empty()) s.setPixels(points, colours);
    points.clear();
    colours.clear();
  }
  void save(Surface& s, int x0, int y0, int x1, int y1) {
    const int xa = std::min(x0, x1), xb = std::max(x0, x1);
    const int ya = std::min(y0, y1), yb = std::max(y0, y1);
    for (int x = xa; x <= xb; ++x) {
      points.emplace_back(x, ya);
      points.emplace_back(x, yb);
    }
    for (int y = ya; y <= yb; ++y) {
      points.emplace_back(xa, y);
      points.emplace_back(xb, y);
    }
    colours = s.getPixels(points);
  }
};

bool outlineColour(int c) {
  for (int k : {8, 7, 6, 5, 4, 3, 1, 2})
    if (COLORTAB(k) == c) return true;
  return false;
}

}  // namespace

bool GRAPHSELECT() {
  SELRECT& sel = records().selrect;
  Surface& s = surface(kGraphics);
  const int x1 = sel.ISELAREA(1), y1 = sel.ISELAREA(2), x2 = sel.ISELAREA(3), y2 = sel.ISELAREA(4);
  setStatusText(StatusText::MouseWait, "Draw a rectangle with the left mouse down");
  if (!outlineColour(sel.ISELCOLOR)) sel.ISELCOLOR = COLORTAB(4);
  const ColorRef previous = s.setColorRGB(static_cast<ColorRef>(sel.ISELCOLOR));
  const MouseHit press = waitMouseEvent(kLeftDown, kGraphics);
  if (!press.ok()) {
    s.setColorRGB(previous);
    return false;
  }
  const int X0 = clampTo(press.x, x1, x2);
  const int Y0 = clampTo(press.y, y1, y2);
  setStatusText(StatusText::MouseWait, kBlankPrompt);
  Outline outline;
  MouseHit hit;
  for (;;) {
    hit = waitMouseEvent(kLeftUp | kMove, kGraphics);
    if (!hit.ok()) {
      outline.restore(s);
      s.setColorRGB(previous);
      return false;
    }
    if (hit.event == kLeftUp || hit.keystate != kKeyLeft) break;
    const int X1 = clampTo(hit.x, x1, x2);
    const int Y1 = clampTo(hit.y, y1, y2);
    outline.restore(s);
    outline.save(s, X0, Y0, X1, Y1);
    s.moveTo(X0, Y0);
    s.lineTo(X1, Y0);
    s.lineTo(X1, Y1);
    s.lineTo(X0, Y1);
    s.lineTo(X0, Y0);
  }
  sel.ISELRES(1) = std::max(X0, 1);
  sel.ISELRES(2) = std::max(Y0, 1);
  sel.ISELRES(3) = std::min(hit.x, x2);
  sel.ISELRES(4) = std::min(hit.y, y2);
  s.setColorRGB(previous);
  return true;
}

bool LINESELECT() {
  SELRECT& sel = records().selrect;
  Surface& s = surface(kGraphics);
  const int x1 = sel.ISELAREA(1), y1 = sel.ISELAREA(2), x2 = sel.ISELAREA(3), y2 = sel.ISELAREA(4);
  // The first input runs with the menus grayed: leave them so.
  const bool wasGrayed = records().menustate.MENUSBUSY || menuState(kFileMenu, 0) == MenuState::Disabled;
  if (!wasGrayed) plotHooks().GRAYMENUS();
  unregisterMouseEvent(kGraphics, kLeftDown | kLeftDouble);
  captureMouse(kGraphics);
  auto giveBack = [&] {
    releaseMouseCapture();
    registerMOUSECB1();
    if (!wasGrayed) plotHooks().ENABLEMENUS();
  };
  setStatusText(StatusText::MouseWait,
                "Press left mouse at the start of the interesting region, move vertically with mouse down");
  MouseHit press;
  do {
    press = waitMouseEvent(kLeftDown, kGraphics);
    if (!press.ok()) {
      giveBack();
      return false;
    }
  } while (press.y < y1 || press.y > y2);
  const int R0 = press.y;
  setStatusText(StatusText::MouseWait, kBlankPrompt);
  const QImage fixedRow = s.getImage(x1, R0, x2, R0);
  const ColorRef previous = s.setColorRGB(255);
  s.moveTo(x1, R0);
  s.lineTo(x2, R0);
  QImage under;
  int Y = R0;
  bool moved = false;
  int last = R0;
  for (;;) {
    const MouseHit hit = waitMouseEvent(kLeftUp | kMove, kGraphics);
    if (!hit.ok()) {
      if (moved) s.putImage(x1, Y, under);
      s.putImage(x1, R0, fixedRow);
      s.setColorRGB(previous);
      giveBack();
      return false;
    }
    last = clampTo(hit.y, y1, y2);
    if (hit.event == kLeftUp || hit.keystate != kKeyLeft) break;
    if (moved) s.putImage(x1, Y, under);
    Y = last;
    under = s.getImage(x1, Y, x2, Y);
    s.moveTo(x1, Y);
    s.lineTo(x2, Y);
    moved = true;
  }
  sel.ISELRES(1) = x1;
  sel.ISELRES(2) = std::max(R0, 1);
  sel.ISELRES(3) = x2;
  sel.ISELRES(4) = last;
  s.setColorRGB(previous);
  giveBack();
  return true;
}

}  // namespace vexa
