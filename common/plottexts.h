#pragma once

// Texts placed on the publication plot.

#include <string>

#include "common/array1.h"

namespace vexa {

struct PLOTTEXTS {
  bool operator==(const PLOTTEXTS&) const = default;
  static constexpr int kMaxTexts = 40;
  static constexpr int kTextLength = 80;

  Array1<double, kMaxTexts> TXTX;  // anchor X in stored X units
  Array1<double, kMaxTexts> TXTY;  // anchor Y in plotted units (ln Y on a log plot)
  Array1<int, kMaxTexts> TXTSIZE;  // points
  Array1<std::string, kMaxTexts> TXTSTR;  // with markup
  Array1<int, kMaxTexts> TXTJUST;  // -1 left, 0 centre, 1 right, 2 rotated
  Array1<int, kMaxTexts> TXTCOL;   // one of the COLORTAB colours
  int NTXT = 0;
  std::string TXTCUR;              // the text being added
  int TXTSIZECUR = 0;
  int NRECENTTXT = 0;
};

}  // namespace vexa
