#include "input/image_reduce.h"

#include <algorithm>
#include <cmath>

#include "common/numerics.h"
#include "common/sp.h"
#include "input/image_pixels.h"

namespace vexa {

RowBand defaultRows(int IFORM, int H) {
  if (IFORM == kSpeFormat && H == 256) return {86, 170};
  if (IFORM == kLynxFormat && H == kLynxHeight) return {76, 88};
  const int first = static_cast<int>(0.4f * static_cast<float>(H));
  const int last = static_cast<int>(0.6f * static_cast<float>(H));
  return {std::max(first, 1), std::max(last, 1)};
}

ReducedSpectrum reduceImage(const Matrix1<float>& IMGDATA, int NDATA, int IREDMODE, int IROW1, int IROW2,
                            bool IBGCORR, bool bgSubtracted) {
  ReducedSpectrum s;
  const auto n = static_cast<std::size_t>(NDATA);
  s.I.assign(n, 0.0);
  if (IREDMODE == 0) {
    IROW1 = IROW2 = 1;
    s.BGVAR = bgSubtracted ? 18.0 : 9.0;
  } else {
    s.BGVAR = 9.0 * (IROW2 - IROW1 + 1);
  }
  // Four rows a pass: each sum is loaded and stored once per four pixels, still added row by row.
  double* __restrict sum = s.I.data();
  int r = IROW1;
  for (; r + 3 <= IROW2; r += 4) {
    const float* __restrict r0 = &IMGDATA(1, r);
    const float* __restrict r1 = &IMGDATA(1, r + 1);
    const float* __restrict r2 = &IMGDATA(1, r + 2);
    const float* __restrict r3 = &IMGDATA(1, r + 3);
    for (std::size_t i = 0; i < n; ++i)
      sum[i] = sum[i] + static_cast<double>(r0[i]) + static_cast<double>(r1[i]) + static_cast<double>(r2[i]) +
               static_cast<double>(r3[i]);
  }
  for (; r <= IROW2; ++r) {
    const float* __restrict row = &IMGDATA(1, r);
    for (std::size_t i = 0; i < n; ++i) sum[i] += static_cast<double>(row[i]);
  }
  // A file whose background is already subtracted gets none subtracted again.
  if (IBGCORR && !bgSubtracted && NDATA >= 11) {
    const double b = kthSmallest(s.I, 3);
    for (double& v : s.I) v -= b;
  }
  s.X.resize(n);
  s.W.resize(n);
  for (std::size_t i = 0; i < n; ++i) {
    s.W[i] = 1.0 / (std::fabs(s.I[i]) + s.BGVAR);
    s.X[i] = static_cast<double>(i + 1);
  }
  return s;
}

}  // namespace vexa
