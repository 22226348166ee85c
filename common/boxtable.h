#pragma once

// The clickable boxes and the text panel's scroll bar, in window pixels
// (y from the top); each box is x1, y1, x2, y2.

#include "common/array1.h"

namespace vexa {

struct BOXTABLE {
  bool operator==(const BOXTABLE&) const = default;
  bool SCBARSHOWN = false;
  Array1<int, 4> IBOXUP, IBOXDOWN, IBOXTHUMB;
  int ITRACKTOP = 0, ITRACKBOT = 0;  // highest and lowest top of the thumb
  double TRACKPERLINE = 0.0;         // track pixels per panel line
  bool BOXESSHOWN = false;           // boxes A and B
  Array1<int, 4> IBOXA;              // halve the Y maximum
  bool BOXCSHOWN = false;
  Array1<int, 4> IBOXC;              // move the X range left
  bool BOXDSHOWN = false;
  Array1<int, 4> IBOXD;              // move the X range right
  bool BOXESHOWN = false;
  Array1<int, 4> IBOXE;              // undo the last X-range change
  Array1<int, 4> IBOXB;              // double the Y maximum
  int FRAMEOFF = 16;  // band between the plot area and its frame
  int TICKLEN = 10;
};

}  // namespace vexa
