#include "engine/sort.h"

#include "common/numerics.h"
#include "common/records.h"
#include "common/sp.h"
#include "engine/layout.h"

#include <cmath>
#include <numeric>
#include <vector>

namespace vexa {

void SORT(int FLAG, FitHooks& hooks) {
  PEAKTAB& t = records().peaktab;
  const FITSTATE& st = records().fitstate;
  FIXSEP& fs = records().fixsep;
  const int N = st.NPEAK;
  if (N <= 1) return;
  bool inOrder = true;
  for (int k = 2; k <= N; ++k)
    if (t.PKPOS(k - 1) > t.PKPOS(k)) inOrder = false;
  if (inOrder) return;

  const int model = decodeModel(st.IMODEL);
  if (model != 3 && model != 4) {
    const IndexRange r = perPeakRange(model, st.NBCG, N, NGROUPof(fs.SEP(200)));
    bool wasFixed = false;
    for (int j = r.first; j <= r.last; ++j) {
      if (std::fabs(fs.FIX(j)) < sp(1e-6f)) wasFixed = true;
      fs.FIX(j) = 1.0;
    }
    if (wasFixed) hooks.showNotice();
  }

  const auto n = static_cast<std::size_t>(N);
  std::vector<double> xs(t.PKPOS.data(), t.PKPOS.data() + n);
  std::vector<int> perm(n);
  std::iota(perm.begin(), perm.end(), 1);
  sortWithPermutation(xs, perm);
  std::copy(xs.begin(), xs.end(), t.PKPOS.data());

  std::vector<double> tmp(n);
  auto permute = [&](Array1<double, kMaxPeaks>& q) {
    for (std::size_t k = 0; k < n; ++k) tmp[k] = q(perm[k]);
    std::copy(tmp.begin(), tmp.end(), q.data());
  };
  permute(t.PKINT);
  permute(t.PKFWHM);
  if (FLAG == 2) {
    permute(t.PKFWHML);
    permute(t.PKVOIGT0);
  }
  permute(t.PKDINT);
  permute(t.PKDPOS);
  permute(t.PKDFWHM);
  if (FLAG == 2) permute(t.PKDFWHML);
}

}  // namespace vexa
