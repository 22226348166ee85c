#include "input/weights_command.h"

#include "common/records.h"
#include "input/weights.h"

#include <vector>

namespace vexa {

namespace {
bool hasErrorBars(int plotType) {
  switch (plotType) {
    case 5: case 6: case 9: case 10: case 13: case 14: return true;
    default: return false;
  }
}
}  // namespace

void weightsCommand(Records& r, const WeightsCommandHooks& hooks) {
  const WeightMode& mode = r.weightmode;
  // An unknown rule, or a zero or negative sigma or percentage (infinite weights),
  // leaves everything as it is.
  if (mode.WEIGHTMODE < 1 || mode.WEIGHTMODE > 4) return;
  if (mode.WEIGHTMODE == 3 && !(mode.WSIGMA > 0.0)) return;
  if (mode.WEIGHTMODE == 4 && !(mode.WPERCENT > 0.0)) return;

  const bool several = r.setstate.MULTISET || r.setstate.ONLYACTIVE;
  const int set = r.setstate.IACTSET;
  const int plotType = r.plottypes.IPLOTTYPE(several ? set : 1);
  const bool errorBars = hasErrorBars(plotType);
  if (r.smoothing.SMOOTHED) {
    r.cmdword.ICMD = errorBars ? -74 : 74;
    if (hooks.unsmooth) hooks.unsmooth();
  }
  const int n = several ? r.setdata.SETNPTS(set) : r.dataset.NDATA;
  std::span<const double> I(r.dataset.IDATA.data(), static_cast<std::size_t>(n));
  std::span<double> W(r.dataset.WDATA.data(), static_cast<std::size_t>(n));
  recomputeWeights(mode, I, W);
  if (several)
    for (int j = 1; j <= n; ++j) r.setdata.SETW(set, j) = r.dataset.WDATA(j);
  if (errorBars && hooks.clear02) hooks.clear02();
}

}  // namespace vexa
