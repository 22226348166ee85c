#pragma once

// The reduction of an image to a spectrum: a band of rows summed column by column, an
// optional background (the third-lowest intensity) and the weights.

#include <vector>

#include "common/matrix1.h"

namespace vexa {

// The band the row dialog offers for a new image of H rows.
struct RowBand {
  int first = 1;
  int last = 1;
};
RowBand defaultRows(int IFORM, int H);

struct ReducedSpectrum {
  std::vector<double> X, I, W;
  double BGVAR = 0.0;
};

// Steps 4 to 7 over the first NDATA columns: IREDMODE 0 row 1, 1 rows IROW1..IROW2;
// bgSubtracted: the file says its background is already subtracted (INFO(5) = 1); then none
// is subtracted whatever IBGCORR says.
ReducedSpectrum reduceImage(const Matrix1<float>& IMGDATA, int NDATA, int IREDMODE, int IROW1, int IROW2,
                            bool IBGCORR, bool bgSubtracted);

}  // namespace vexa
