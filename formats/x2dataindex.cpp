#include "formats/x2dataindex.h"

#include <algorithm>
#include <cmath>

#include "common/records.h"

namespace vexa {

int X2DATAINDEX(double X) {
  const Records& r = records();
  const Vector1<double>& x = r.dataset.XDATA;
  int i1 = r.plotscale.IPLOT1;
  int i2 = r.plotscale.IPLOT2;
  if (r.setstate.MULTISET) {
    const int k = r.setstate.IACTSET;
    if (k >= 1 && k <= r.setdata.SETFIRST.size() && k <= r.setdata.SETLAST.size()) {
      i1 = r.setdata.SETFIRST(k);
      i2 = r.setdata.SETLAST(k);
    }
  }
  // A range outside the points (no shown range yet) is narrowed to them rather
  // than read past the array.
  const int n = std::min(r.dataset.NDATA, x.size());
  i1 = std::max(i1, 1);
  i2 = std::min(i2, n);
  if (i1 > i2) return std::min(i1, std::max(n, 1));

  if (X <= x(i1)) return i1;
  if (X >= x(i2)) return i2;
  double previous = std::abs(x(i1) - X);
  for (int j = i1 + 1; j <= i2; ++j) {
    const double d = std::abs(x(j) - X);
    if (d > previous) return j - 1;
    previous = d;
  }
  return i2;
}

}  // namespace vexa
