#pragma once

// What FUNCTN and FDERIV read from the records once per call, with the
// layout check that keeps every index they use inside A(1..NTERMS).

#include "common/records.h"
#include "engine/fatal.h"
#include "engine/layout.h"

#include <cstddef>
#include <span>
#include <string>

namespace vexa {

template <class T>
struct View1 {
  T* p;
  T& operator()(int i) const { return p[i - 1]; }
};

struct ModelContext {
  int model, B, N, G;
  double X0;
  const FIXSEP& fs;
  const FITCONTROL& fc;

  ModelContext(int mode, int nterms, std::size_t aSize, const char* who)
      : model(decodeModel(mode)), B(0), N(0), G(0), X0(0.0),
        fs(records().fixsep), fc(records().fitcontrol) {
    const FITSTATE& st = records().fitstate;
    B = st.NBCG;
    X0 = st.BCGX0;
    N = fs.NPF;
    int need = 5;
    if (!isGenericModel(model)) {
      if (B < 1 || B > kMaxBcg || N < 0 || N > kMaxPeaks)
        fail(who, "NBCG " + std::to_string(B) + ", NPF " + std::to_string(N));
      if (model == 6) {
        G = NGROUPof(fs.SEP(200));
        if (N > 0 && (G < 1 || G > N))
          fail(who, "NGROUP " + std::to_string(G) + " with NPF " + std::to_string(N));
      }
      need = (N == 0 || model == 2) ? B : layoutNTERMS(model, B, N, G);
    }
    if (nterms < need || nterms > kMaxTerms || aSize < static_cast<std::size_t>(nterms))
      fail(who, "model " + std::to_string(model) + " needs " + std::to_string(need) +
                    " parameters, NTERMS is " + std::to_string(nterms));
  }

  bool free(int j) const { return fs.FIX(j) > sp(0.1f); }

  [[noreturn]] static void fail(const char* who, const std::string& what) {
    engineFatal(std::string(who) + ": parameter layout out of range (" + what + ")");
  }
};

}  // namespace vexa
