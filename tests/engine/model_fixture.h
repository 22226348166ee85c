#pragma once

#include "common/records.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vexa::test {

// Fresh records with the background and peak count a model call reads.
inline void setModel(int nbcg, int npf, double bcgx0 = 0.0) {
  resetRecords();
  records().fitstate.NBCG = nbcg;
  records().fitstate.BCGX0 = bcgx0;
  records().fixsep.NPF = npf;
}

// FWHM-parametrised Gauss written independently of the engine's constants.
inline double refGauss(double x, double p, double h, double w) {
  const double d = (x - p) / w;
  return h * std::exp(-4.0 * std::log(2.0) * d * d);
}

}  // namespace vexa::test
