#include "plot/colors.h"

#include <array>

#include "common/colscheme.h"
#include "common/records.h"
#include "plot/canvas.h"
#include "plot/hooks.h"

namespace vexa {

namespace {

// COLORTAB indices of colour numbers 1..11; 12 and above take the foreground.
constexpr std::array<int, 11> kScheme1 = {6, 5, 8, 7, 4, 9, 12, 11, 14, 13, 10};
constexpr std::array<int, 11> kScheme2 = {3, 4, 13, 11, 10, 9, 12, 5, 14, 7, 8};

float fraction(int component) {
  if (component == 255) return 1.0f;
  if (component == 176) return 0.6875f;
  if (component == 128) return 0.5f;
  return 0.0f;
}

bool severalSets(const SETSTATE& s) { return s.MULTISET || s.ONLYACTIVE; }

}  // namespace

std::optional<int> setColourIndex(int icol, int scheme) {
  if (icol < 1 || (scheme != 1 && scheme != 2)) return std::nullopt;
  if (icol >= 12) return scheme == 1 ? 1 : 2;
  const auto& t = scheme == 1 ? kScheme1 : kScheme2;
  return t[static_cast<std::size_t>(icol - 1)];
}

std::optional<int> setColour(int icol) {
  const auto k = setColourIndex(icol, records().colscheme.ISCHEME);
  if (!k) return std::nullopt;
  return COLORTAB(*k);
}

std::optional<PsColour> psSetColour(int icol, int scheme) {
  const auto k = setColourIndex(icol, scheme);
  if (!k) return std::nullopt;
  if (icol >= 12) return PsColour{};
  const int c = COLORTAB(*k);
  return PsColour{fraction(c & 0xFF), fraction((c >> 8) & 0xFF), fraction((c >> 16) & 0xFF)};
}

void QSETCOLOR(int icol, int target) {
  const int scheme = records().colscheme.ISCHEME;
  switch (target) {
    case 1:
      if (auto c = setColour(icol)) plotCanvas().setTextColor(*c);
      break;
    case 2:
      if (auto c = setColour(icol)) plotCanvas().setColor(*c);
      break;
    case 3:
      if (auto p = psSetColour(icol, scheme)) plotHooks().SETCOLR(p->r, p->g, p->b);
      break;
    default:
      break;
  }
}

int QSETCOLOR2() {
  const Records& r = records();
  if (severalSets(r.setstate)) {
    if (auto c = setColour(r.setstate.IACTSET)) return *c;
  }
  return r.colscheme.ISCHEME == 2 ? COLORTAB(2) : COLORTAB(1);
}

int QSETCOLOR1() {
  const Records& r = records();
  if (r.colscheme.PLOTBW) return COLORTAB(2);
  if (severalSets(r.setstate)) {
    if (auto c = setColour(r.setstate.IACTSET)) return *c;
  }
  return r.colscheme.ISCHEME == 2 ? COLORTAB(3) : COLORTAB(6);
}

}  // namespace vexa
