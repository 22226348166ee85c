#include "plot/plot_func.h"

#include "common/fitmodel.h"
#include "common/records.h"
#include "dialogs/dialog_layer.h"

#include <cmath>
#include <vector>

namespace vexa {

namespace {

double linear(double y) { return records().plotscale.LOGPLOT ? std::exp(y) : y; }

void plotSelected(DLGREC& dlg, const PlotFuncCalls& calls) {
  const Records& r = records();
  const int model = r.fitstate.IMODEL;
  if (model >= MINMODEL && model <= -2) {
    calls.DRAWF2(model);
    return;
  }
  const int items = r.fitstate.NPEAK + 2;
  std::vector<int> chosen;
  for (int i = 1; i <= items; ++i) {
    int item = 0;
    DLGGETINT(dlg, kPlotFuncList, item, i);
    if (item == 0) break;
    chosen.push_back(item);
  }
  for (int item : chosen) calls.DRAWF2(item == 1 ? 0 : item == 2 ? -1 : item - 2);
  for (int i = 1; i <= items; ++i) DLGSETINT(dlg, kPlotFuncList, 0, i);
}

}  // namespace

void pushZoom(int first, int last) {
  FZSTACK& z = records().fzstack;
  if (z.NFZ == FZSTACK::kDepth) {
    for (int i = 1; i < z.NFZ; ++i) {
      z.FZFIRST(i) = z.FZFIRST(i + 1);
      z.FZLAST(i) = z.FZLAST(i + 1);
    }
    --z.NFZ;
  }
  ++z.NFZ;
  z.FZFIRST(z.NFZ) = first;
  z.FZLAST(z.NFZ) = last;
}

void SUBPLOTALL(DLGREC& dlg, int id, int, const PlotFuncCalls& calls) {
  Records& r = records();
  FZSTACK& z = r.fzstack;
  PLOTSCALE& p = r.plotscale;
  const bool idle = id == kResidues || (id == kUnzoom && z.NFZ == 0);
  if (!idle && z.RESIDOPEN == 1) {
    calls.closeResiduals();
    z.RESIDOPEN = 0;
  }
  switch (id) {
    case kPlotAll:
      for (int k = -1; k <= r.fitstate.NPEAK; ++k) calls.DRAWF2(k);
      break;
    case kResidues:
      if (z.RESIDOPEN != 1) {
        z.RESIDOPEN = 1;
        calls.fitCommand(600);
      }
      break;
    case kClearPlot: calls.ZORHIS(); break;
    case kDoubleYmax:
      p.YMAXREQ = 2.0 * linear(p.YHIGH);
      calls.CLEAR02(2);
      break;
    case kHalfYmax: {
      // Compared as linear values: halving a logarithm could ask for a top under the bottom.
      const double half = 0.5 * linear(p.YHIGH);
      if (half > linear(p.YLOW)) {
        p.YMAXREQ = half;
        calls.CLEAR02(2);
      }
      break;
    }
    case 1: plotSelected(dlg, calls); break;
    case kUnzoom:
      if (z.NFZ != 0) {
        p.RCH1 = z.FZFIRST(z.NFZ);
        p.RCH2 = z.FZLAST(z.NFZ);
        --z.NFZ;
        calls.ZORNIK(40);
      }
      break;
    default: break;
  }
}

}  // namespace vexa
