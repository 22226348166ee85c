#include "fit/reset.h"

#include <cmath>

#include "common/records.h"
#include "platform/menus.h"
#include "plot/curves.h"

namespace vexa {

void RESET2() {
  Records& r = records();
  FILESERIES& fs = r.fileseries;
  if (fs.AUTOMENU == 3000) {
    fs.AUTOMENU = 2000;
    fs.AUTOFIT = 0;
    // "Continue with Auto&matic Fits" exists only while the file series menu is built.
    if (menuItemCount(1) >= 17) modifyMenuState(1, 17, MenuState::Grayed);
  }
  CLEARVIS();
  FITSTATE& st = r.fitstate;
  st.NPEAK = 0;
  r.peaktab.PKRESULTS = false;
  st.IMODEL = 0;
  st.BCG.fill(0.0);
  for (int j = 1; j <= 301; ++j) r.fixsep.FIX(j) = 1.0;
  st.BCG(1) = r.peaktab.BCGCONST;
  st.NBCG = 1;
  modifyMenuState(10, 0, MenuState::Grayed);
  r.cmdword.FITREADY = false;
}

void RESET() {
  Records& r = records();
  FITSTATE& st = r.fitstate;
  const SETSTATE& ss = r.setstate;
  if (ss.MULTISET && ss.IACTSET >= 1 && ss.IACTSET <= r.setdata.SETFIRST.size()) {
    st.IFIRST = r.setdata.SETFIRST(ss.IACTSET);
    st.ILAST = r.setdata.SETLAST(ss.IACTSET);
  } else {
    st.IFIRST = r.plotscale.IPLOT1;
    st.ILAST = r.plotscale.IPLOT2;
  }
  RESET2();
}

void AREA(int K, double& A, double& DA) {
  const Records& r = records();
  const PEAKTAB& pt = r.peaktab;
  const PLOTSCALE& ps = r.plotscale;
  const SETSTATE& ss = r.setstate;
  const int model = r.fitstate.IMODEL;
  if (model > 13) return;

  int n = ps.IPLOT2 - ps.IPLOT1;
  int first = ps.IPLOT1;
  if (ss.MULTISET) {
    n = r.setdata.SETLAST(ss.IACTSET) - r.setdata.SETFIRST(ss.IACTSET);
    first = r.setdata.SETFIRST(ss.IACTSET);
  }
  double dx;
  if (n != 0) {
    dx = (ps.XHIGH - ps.XLOW) / n;
  } else {
    // A single shown channel has no mean step: take the data step there.
    const DATASET& d = r.dataset;
    const int i = first < d.NDATA ? first : d.NDATA - 1;
    dx = i >= 1 ? d.XDATA(i + 1) - d.XDATA(i) : 1.0;
  }

  // Models 6 and 7 take the width their result lines show: common in 6, per peak in 7.
  const bool own = model == 5 || model == 7 || model == 9 || model == 11 || model == 13;
  const double w0 = own ? pt.PKFWHM(K) : pt.FWHMC;
  const double R = own ? pt.PKDFWHM(K) / pt.PKFWHM(K) : pt.DFWHMC / pt.FWHMC;
  const double W = w0 / dx;

  if (model < 8)
    A = W * 1.0645 * pt.PKINT(K);
  else if (model <= 9)
    A = pt.PKINT(K) * 1.570796327 * W;
  else
    A = W * 1.064467 * pt.PKINT(K) / pt.PKVOIGT0(K);
  const double q = pt.PKDINT(K) / pt.PKINT(K);
  DA = A * std::sqrt(q * q + R * R);
}

}  // namespace vexa
