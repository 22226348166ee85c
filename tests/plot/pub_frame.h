#pragma once

// The normal plot that "Publication Quality Plot" lays out: a 700 x 400 frame at (80, 60)
// over X 400..440 and Y 0..1000.

#include "common/records.h"
#include "plot/pub_session.h"

namespace vexa::test {

inline void setPublicationFrame() {
  resetPubSession();
  PUBLAYOUT& p = records().publayout;
  p.INORMW = 700;
  p.INORMH = 400;
  p.INORMX0 = 80;
  p.INORMY0 = 60;
  p.PUBASPECT = 400.0 / 700.0;
  records().boxtable.FRAMEOFF = 16;
  PLOTSCALE& s = records().plotscale;
  s.XLOW = 400.0;
  s.XHIGH = 440.0;
  s.YLOW = 0.0;
  s.YHIGH = 1000.0;
}

}  // namespace vexa::test
