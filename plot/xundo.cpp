#include "plot/xundo.h"

#include <algorithm>

#include "common/records.h"

namespace vexa {

void pushXUndo(bool resetMoves) {
  Records& r = records();
  XUNDOSTACK& u = r.xundostack;
  if (u.NXUNDO >= XUNDOSTACK::kDepth) {
    std::copy(u.IXUFIRST.v.begin() + 1, u.IXUFIRST.v.end(), u.IXUFIRST.v.begin());
    std::copy(u.IXULAST.v.begin() + 1, u.IXULAST.v.end(), u.IXULAST.v.begin());
    u.NXUNDO = XUNDOSTACK::kDepth - 1;
  }
  ++u.NXUNDO;
  u.IXUFIRST(u.NXUNDO) = r.plotscale.IPLOT1;
  u.IXULAST(u.NXUNDO) = r.plotscale.IPLOT2;
  if (resetMoves) u.NXMOVES = 0;
}

}  // namespace vexa
